#pragma once
// The database browse list: the framework's pick list over a data file. It
// shows the records of one file in the order of one of its keys, one row per
// record and one column per chosen field or variable, pages, scrolls,
// searches as the user types, and hands the chosen record back in the
// file's record variables. Routines bound to its events act on the running
// list (__lst_db_reread_row, __lst_db_refresh_rows, list_command). Lists
// nest.
#include "mask/lst_db_state.h"
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Runs a browse list (modally: a call with modal 0 runs the same way).
//   nav_request     its value at the call is put back after every event
//                   routine and at the end
//   dispatcher, end_routine   the routine run after the list closed, with
//                   event_result the result (0: none)
//   highlight       1: a bar on the current row, Enter chooses; 0: no bar,
//                   Enter leaves with 0
//   file, vars, key the data file, its record variables, the key number
//                   (from 0) whose order the list shows
//   prefix          leading characters of the key, built from the variables,
//                   that every shown record shares (0: the whole file)
//   title           caption of the list's window; empty: the current window
//                   when one is open
//   header          ";"-titles of the columns, or one fixed text; empty: none
//   header_class, header_colours   the header's colours
//   normal_class, selection_class, marked_class, marking_field   row colours
//                   (a row whose marking field is not blank is marked)
//   decimal_char    first character: the decimal mark of number columns
//   picture_marker, picture_fit   kept (no picture cells are shown)
//   groups          the column groups, ending with field 0
// Result: 1 a record was chosen (in the variables, the file positioned on
// it), 0 cancelled (the variables as before the call), -1 nothing to show
// (no record in range, a key the dictionary cannot build, a file without
// key description).
int __lst_db_browse(int* nav_request, routine_dispatch_fn dispatcher, int modal, int end_routine, int unused5,
                    int highlight, int file, str_obj** vars, int key, int prefix, const str_obj* title,
                    const str_obj* header, int header_class, const str_obj* header_colours, int normal_class,
                    int selection_class, const str_obj* decimal_char, const str_obj* picture_marker, int picture_fit,
                    int marking_field, int marked_class, const browse_column_group* groups);

// Reads the record of the row the running event was given (the bar's row,
// or the clicked row) into the record variables without moving the file's
// position, and runs the file's after-read event (the int behind value keeps
// its value across it). 1 when read; 0 when no list runs, the row is a
// locked row or its record cannot be read (1051/0 for a locked record).
int __lst_db_reread_row(int* value);

// Builds row n again from the current record variables, or with 0 every
// filled row from its record, read by its key; rows whose text changed are
// drawn again. 1.
int __lst_db_refresh_rows(int row);

} // namespace wolm
