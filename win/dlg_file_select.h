#pragma once
// File selection: the desktop's open and save dialogs and its folder
// browser, on a pseudo-level of the window stack.
#include "plat/dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Result codes of __win_file_select.
enum file_select_code {
    file_select_chosen = 1,      // a file or folder was chosen; result holds it
    file_select_cancelled = 0,   // the user cancelled (no error)
    file_select_no_room = -1,    // result has < 3 characters of room, less than the default
                                 // name needs, or less than the answer needs
    file_select_bad_filter = -2, // the filter list is not made of description/pattern pairs
    file_select_bad_name = -5,   // the chosen name has characters code page 850 lacks
    file_select_failed = -9,     // the dialog could not be shown (stack full)
};

// Lets the user choose a file (non-blank filter list) or a folder (blank
// filter list). All texts are code page 850, and so is the answer.
//
// result: its capacity bounds the answer; it is emptied first and holds
//   the answer only with code 1. An answer is never cut: one that does not
//   fit gives -1.
// code: receives a file_select_code.
// title, initial_dir, default_ext: trailing blanks are cut.
// filter_list: see __win_filter_list; checked before anything is shown.
// default_name: preset in the name box; needs room in result.
// filter_index: 1-based filter shown first.
// multi_select not 0 (open only): several files may be chosen; two or more
//   come back as the folder followed by the file names, separated by the
//   first character of separator (";" when separator is empty); a single
//   file comes back as its full path.
// save not 0: the save dialog instead of the open dialog.
// While the dialog is open the key bar shows layout 1 and a pseudo-level
// stands above the (top) level, whose window owns the dialog; afterwards
// that level is current again and the bar is refreshed. The working
// directory is unchanged. Always returns 1.
int __win_file_select(str_obj* result, double* code, const str_obj* title, const str_obj* filter_list,
                      const str_obj* initial_dir, const str_obj* default_name, const str_obj* default_ext,
                      double filter_index, double multi_select, const str_obj* separator, double save);

// Placement of the file dialog: 80 % of the main window's width (at least
// 350 pixels) and 60 % of its height (at least 200), centred horizontally
// on the main window and vertically on the main window moved down by 1/24
// of its height.
void __win_file_dialog_hook(plat::dialog_frame& frame);

// Placement of the folder browser: centred on the main window.
void __win_folder_callback(plat::dialog_frame& frame);

} // namespace wolm
