#pragma once
// The question dialog: title, text (";" separates lines), captions
// ("&Ja;&Nein"), their values ("1;2"), the stop icon (or another picture);
// `preselect` is the button that has the focus first. The chosen button's
// value, 0 when the box was closed.
#include <string>

namespace qz4 {

// Placed where the window position stands (a list or box placed before
// leaves it there).
int md_ask(const std::string& title, const std::string& text, const std::string& captions = "&Ja;&Nein",
           const std::string& values = "1;2", int preselect = 1, const std::string& picture = "stop.ico");

// The same with "&Ja;&Nein" and "&Nein" preselected: true for "&Ja".
bool md_ask_no_first(const std::string& title, const std::string& text, const std::string& picture = "stop.ico");

// Centred on the screen whatever position a list or box left.
int md_ask_centred(const std::string& title, const std::string& text, int preselect = 1,
                   const std::string& captions = "&Ja;&Nein", const std::string& values = "1;2");

} // namespace qz4
