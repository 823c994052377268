#pragma once
// The application's 55 masks: the dense mask index 1..55 that the mask
// engine and the routines use, the program number M1..M100 the user sees,
// and what a builder needs to know of each mask (screen or window, size,
// title, init and after-build routine, the routine block).
#include <cstdint>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int mask_count = 55;

// How a mask's title is given.
enum class mask_title_kind { none, fixed, variable };

struct mask_row {
    int m;                  // program number (M9 -> 9)
    bool screen;            // fills the main window; else a window level
    int rows, columns;      // window masks only
    mask_title_kind title_kind;
    const char* title;      // fixed titles, code page 850
    int init_routine;       // 0 = none
    int after_build;        // 0 = none
    int field_count;
    int label_count;
    int first_routine, last_routine;
};

// Element 0 holds the count 55, elements 1..55 the M number of each index
// (read with __str_list_item).
extern const int32_t mask_number_table[mask_count + 1];

// The row of mask index i (1..55); null for other indexes.
const mask_row* app_mask_row(int index);

// The M number of a mask index; 0 for indexes outside 1..55.
int app_mask_number(int index);

// The mask index of an M number; 0 when no mask has it.
int app_mask_index_of(int m);

// The title variable of a mask whose title the calling routine fills before
// opening it; null for masks with a fixed title or none.
wolm::str_obj* app_mask_title_var(int index);

// The title a mask shows now: a fixed title, the current text of its title
// variable, or the empty text. Never null.
const char* app_mask_title(int index);

} // namespace qz4
