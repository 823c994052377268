#pragma once
// The routine dispatcher: the application's behaviour is cut into numbered
// routines 1..979, and nothing calls a routine except through its number.
// The mask engine receives app_dispatch as its routine callback; events,
// menu items, print fields and the tile control use it too.
//
//   numbers     what
//   1, 2        start-up before / after the data files are opened
//   3..482      mask routines, one consecutive block per mask
//   483..501    print-field routines of the report layouts
//   502..506    start-up procedures
//   507..514    global procedures
//   515..979    procedures of the masks and of the billing, price,
//               overview and backup functions
//
// Fourteen numbers are empty routines (only the pool marks are kept); 856
// runs the routine of 576.
#include "mask/mask_dialog.h"
#include "mask/mask_tables.h"

namespace qz4 {

constexpr int routine_first = 1;
constexpr int routine_last = 979;

// A routine works on the program variables and returns 1.
using routine_fn = int (*)();

// The variables through which routines and the mask engine talk: one
// object the engine refers to (app_dialog_refs), its members under the
// names the routines use (these and those of app/frame/masks_current.h).
extern wolm::dialog_vars app_dialog_vars;
extern int& current_mask;     // mask index to build or shown; 0 with nav_request 1 ends the dialogue
extern int& current_field;    // a field number written by a routine; a tab position while the walk runs
extern int& nav_request;      // 1 go to current_mask/current_field; -1 set by the dialogue; 0 otherwise
extern int& field_skip;       // 1: an entry routine passes over its field
extern int& cur_field_count;  // fields of the current mask
// The current mask's tables (descriptors, options, variables, tab order,
// tab positions), written by the mask engine when a mask becomes current.
extern wolm::mask_tables& cur_mask_tables;

// Runs routine n: clears a pending navigation request (for every n, also
// out of range), then for 1..979 runs the routine inside its own pool frame
// and the mask engine's pending-refresh step. The routine's own result is
// not used. Always 1.
int app_dispatch(int n);

// Makes fn the routine of number n. 1; 0 when n is outside 1..979, is one
// of the empty numbers or is 856 (which always runs 576's routine), or fn
// is null.
int app_register_routine(int n, routine_fn fn);

// 1 when n is one of the fourteen empty routine numbers.
int app_routine_is_empty(int n);

// 1 when routine n is a long action (the position query, a backup, the
// restore, an import, the billing run): app_dispatch runs it as one
// (runtime/busy_work.h).
int app_routine_is_long(int n);

// 1 when a routine has been registered for number n (856: for 576).
int app_routine_registered(int n);

// Forgets every registered routine (tests).
void app_clear_routines();

} // namespace qz4
