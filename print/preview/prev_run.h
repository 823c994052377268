#pragma once
// The print preview: a recorder file shown page by page in a frame of its
// own on a window level of kind 3, with its own key loop, from which the
// user scrolls, pages through the documents, zooms, searches and prints
// onto any printer or into a PDF file (the replay of the recording). The
// caller goes on only when the user leaves it.
//
// Entered when a recorded print job closes (print_services.preview) and
// from the program (__prev_show_file). One preview at a time.
//
// Keys of the loop: Esc leaves; Home, End, PgUp, PgDn (with Ctrl to a page
// boundary), Up, Down, Left, Right scroll; the print key prints; F2 and
// Ctrl+F search; F3 and F4 go to the next and previous document (several
// documents only); Shift+F7 prints the screen while the screen-print key
// is on.
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

constexpr int prev_level_too_deep = 7602;
constexpr int prev_no_window = 7603;
// Application event: printing from the preview runs its handler instead.
constexpr int event_preview_print = 490;

// Shows the file with print key `kind` (1..24; 0: no printing; 2, 3, 4,
// and values outside 0..24 count as 1). 0 when left without a successful
// print, 1 after one; 7600 file missing, 7601 no page, 7602 the window
// stack is 63 levels deep (nothing read), 7603 no frame or page area.
int __prev_run(const std::string& file, int kind);

// The program's entry: the LPRINT printer back to the default, kind into
// preview_kind, then __prev_run.
int __prev_show_file(const str_obj* file, int kind);

// Frees what a preview holds: the function-key texts put back, a preview
// recording discarded, documents, fonts and the failed pictures freed.
// A second call does nothing.
void __prev_cleanup();

// The print action: event 490's handler when registered; else the replay
// of the shown document (one document) or, after asking, of the shown one
// or all; the function-key bar back in the preview layout.
void __prev_print();

// "Welche Dokumente wollen Sie drucken ?": 1 the document (index + 1 named
// on its button), 2 all documents, 3 cancel.
int __prev_ask_document(int index);

// The function-key bar in the preview layout (print key; F3/F4 with
// several documents). 1.
int __prev_fkey_mode();

// The print key's number, its key code, and the key texts the frame puts
// in place of the program's (kept for the cleanup).
int prev_kind();
int prev_print_key_code(int kind);
void prev_replace_key_texts(int kind);

// Makes the preview the printer layer's preview service and the menu's
// clean-up after an abandoned command. Called once at start.
void prev_install();

} // namespace wolm
