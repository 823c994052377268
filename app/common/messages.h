#pragma once
// Messages on the status line: a text that waits for RETURN (with_beep
// sounds the beep first), a line shown without waiting, a beep.
#include <string>

namespace qz4 {

void md_wait(const std::string& text, bool with_beep = false);
void md_line(const std::string& text);
void md_beep();

} // namespace qz4
