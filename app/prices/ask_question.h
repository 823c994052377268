#pragma once
// The question box of the price functions and the backup: buttons with the
// icon "stop.ico", centred.
namespace qz4 {

// Asks; text is code page 850, lines broken at CR LF (or at ";"). captions
// are the buttons separated by ";" ("&Ja;&Nein;&Dateien anzeigen"), values
// their answers ("1;2;3"); default_button n gives the n-th the focus first.
// The chosen button's value, 0 when the box was closed.
int ask_choice(const char* title, const char* text, const char* captions, const char* values, int default_button);

// "&Ja;&Nein": 1 Ja, 2 Nein, 0 closed; default_button 1 gives "&Ja" the
// focus first, 2 "&Nein".
int ask_yes_no(const char* title, const char* text, int default_button);

} // namespace qz4
