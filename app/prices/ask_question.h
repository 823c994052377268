#pragma once
// The question box of the price functions: "&Ja;&Nein" with the icon
// "stop.ico", centred.
namespace qz4 {

// Asks; text is code page 850, lines broken at CR LF. default_button 1
// gives "&Ja" the focus first, 2 "&Nein". 1 Ja, 2 Nein, 0 closed.
int ask_yes_no(const char* title, const char* text, int default_button);

} // namespace qz4
