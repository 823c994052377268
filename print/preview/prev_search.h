#pragma once
// Searching the text records of the shown document from the preview: a
// small dialog (a run-time mask "Suchen" with the search text, the case
// option and the start option) steps from hit to hit; each hit is marked
// in the page area in the highlight colours and scrolled into view; when
// nothing more is found "'%s' nicht gefunden" is shown and the next step
// starts again at the first page.
#include "runtime/str_obj.h"

namespace wolm {

// The dialog's variables, made on the first search and kept for the next:
// the search text (30 characters), the case option (" " unticked, "X":
// case must match) and the start option ("X": a new search starts on the
// current page, else on the first).
extern str_obj prev_search_var, prev_case_var, prev_start_var;
// A new search starts from the start page (set when the dialog opens and
// when the text field is left).
extern int prev_new_search;
// The height (pixels) of the band marked for a hit.
extern int prev_mark_height;

// Opens the dialog and returns when it is closed; the hit is then cleared
// and the page area painted again without its mark.
void __prev_search_dialog();

// One search step from where the last hit ended: 0 when the search text
// is blank (nothing happens), else 1.
int __prev_search_text();

// The dialog's field routine (field number): 3 starts a new search, 4
// searches, 5 ends the dialog. 1.
int prev_search_routine(int field);

// Makes the dialog's variables when they do not exist yet.
void prev_search_vars();

} // namespace wolm
