#pragma once
// How the configuration dialog declares its masks: descriptor texts in the
// fixed columns of field descriptors, frames, labels, and the builder steps
// every one of its masks goes through.
#include <string>
#include <vector>

#include "mask/mask_tables.h"
#include "runtime/str_obj.h"

namespace wolm {

// A page value set to the text, padded or cut to width (0: as it is).
void cfg_set_text(str_obj& v, const std::string& text, int width);
// The first character of a value (a check box's "X", a radio group's
// value), blank when empty; the whole text.
char cfg_first(const str_obj& v);
std::string cfg_text(const str_obj& v);

// A field descriptor: row, column, width, decimals, negative ("J", "N" or
// blank), kind letter, colour letter, enabled, columns 15-17 (case,
// character class, radio value), entry and exit routine, data type and
// picture.
std::string cfg_field_desc(int row, int column, int width, int decimals, char negative, char kind, char colour,
                             char enabled, const char* columns15, int entry, int exit, char type,
                             const std::string& picture);

// The kinds the dialog uses.
std::string cfg_text_field(int row, int column, int width, int entry);
std::string cfg_number_field(int row, int column, int width, int decimals, bool negative, int entry, int exit,
                               const std::string& picture);
std::string cfg_radio(int row, int column, char value, int exit);
std::string cfg_check(int row, int column, int exit);
std::string cfg_button(int row, int column, int width, int entry, int exit);
std::string cfg_styled_text(int row, int column, int width);
std::string cfg_combo(int row, int column, int width, int exit);

// Label descriptors: plain "rrccc", styled "SN" + font 0 + "0100" + "rrccc".
std::string cfg_label_at(int row, int column);
std::string cfg_styled_label_at(int row, int column);

struct cfg_field_decl {
    std::string desc;
    const char* option = nullptr;     // option text (controls); null none
    field_var var;
    const str_obj* caption = nullptr; // check boxes, radio buttons, combo items
};
struct cfg_label_decl {
    std::string desc, text;
};
struct cfg_frame_decl {
    std::string desc;
    const char* title = "";
};

struct cfg_layout {
    int index = 0;
    int rows = 17, columns = 74, colour = 2;
    const char* title = "";
    int init_routine = 0, after_build = 0;
    std::vector<cfg_frame_decl> frames;
    std::vector<cfg_label_decl> labels;
    std::vector<cfg_field_decl> fields;
};

// The builder steps of one mask: its window (unless it is built into the
// tab strip's page or rebuilt in place), title, the mask made current, its
// init routine, frames, labels, the five tables (kept in the mask's own
// storage until its next build), counts and table pointers in the dialog's
// mask state. Returns the after-build routine.
int cfg_build(const cfg_layout& layout);

} // namespace wolm
