#pragma once
// The database engine's yes/no question box: a window "Achtung" with the
// two lines of the question and the buttons "&Ja" and "&Nein", built as a
// run-time mask. The engine reaches it through its ask hook
// (db/isam_hooks.h).
namespace wolm {

// Width of the question window's text area for two lines: the larger of
// their widths (each the greater of its length and its width in cells),
// at least 35. The window is two columns wider.
int isam_ask_width(const char* line1, const char* line2);

// Asks the question in its window; 'J' when the yes button ended the
// dialogue, 'N' for every other ending (the no button, the abort key, a
// window that could not be opened).
int isam_ask_box(const char* line1, const char* line2);

// The two buttons on the current (question) window of `columns` columns,
// at columns columns / 2 - 11 and columns / 2 + 3 of row 5: 1 when the yes
// button ended the dialogue, else 0.
int __isam_ask_mask(int columns);

// Installs the question box as the engine's ask hook and the reset of the
// run-time mask registry as the menu selection's hook. Call once at start.
void msk_install_engine_questions();

} // namespace wolm
