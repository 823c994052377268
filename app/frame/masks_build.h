#pragma once
// Building masks: the builder dispatcher the mask engine calls, the slot of
// each mask index's builder, and the protocol every builder follows.
//
// A builder declares its mask (window, frames, labels, fields and their
// routines) and returns its after-build routine (0 = none). app_build_mask
// then sets up the tab order, draws the labels, creates the controls,
// installs the dialogue context for the level, shows the fields and runs the
// after-build routine. A mask index whose builder has not been registered
// is not available in this program: building it shows a message naming
// the mask and leaves it again (the caller's start screen comes back).
#include <span>

#include "mask/mask_dialog.h"
#include "mask/mask_tables.h"
#include "runtime/str_obj.h"

namespace qz4 {

using mask_builder = int (*)();

// Labels are drawn when a mask is built while this is 1 (its start value).
extern int label_switch;

// Per mask index: its own tab order is used when the flag is 1 (the list
// names the field numbers by position); every mask of this program uses
// the identity order (flag 0, list empty).
extern int tab_order_flag[56];
extern wolm::str_obj tab_order_list[56];

// Makes fn the builder of mask index i (1..55). 1; 0 for another index or
// a null builder.
int app_register_builder(int index, mask_builder fn);

// 1 when mask index i has a builder.
int app_mask_available(int index);

// The builder dispatcher handed to the mask engine. 0 after building, -1
// for an index outside 1..55.
int app_build_mask(int index, wolm::mask_dialog* context);

// The text shown for a mask that this program does not offer yet.
void app_unavailable_text(int index, char* out, int size);

// One frame, label or field as a builder declares it.
struct mask_frame_decl {
    const char* descriptor;
    const char* title;
    int red = -1, green = -1, blue = -1;  // fill colour; -1: the frame's own
};
struct mask_label_decl {
    const char* descriptor;
    const char* text;
};
struct mask_field_decl {
    const char* descriptor;          // the field descriptor text
    const char* option = nullptr;    // option text (controls), null = none
    wolm::field_var var;             // string variable or number cell
    const wolm::str_obj* caption = nullptr;  // check box / radio caption
};

struct mask_layout {
    int index = 0;
    const mask_frame_decl* frames = nullptr;
    int frame_count = 0;
    const mask_label_decl* labels = nullptr;
    int label_count = 0;
    const mask_field_decl* fields = nullptr;
    int field_count = 0;
    bool title_date = false;  // a full-screen mask shows today's date at the right of its title row
};

// The builder protocol for the mask of layout.index: window or screen,
// dialog style, current mask, init routine, frames, labels, the five
// tables filled from the declarations, the field counts and the table
// variables. Returns the mask's after-build routine. The tables stay in the
// mask's own storage until its next build.
int app_build_protocol(const mask_layout& layout);

// The builder protocol for mask `index` with these fields, labels and
// frames, each counted from its array. Returns the mask's after-build
// routine.
int app_build_declared(int index, std::span<const mask_field_decl> fields,
                       std::span<const mask_label_decl> labels = {}, std::span<const mask_frame_decl> frames = {},
                       bool title_date = false);

} // namespace qz4
