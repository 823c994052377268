#pragma once
// Whether a text fits the text field it is to be stored in. A field keeps
// only as many characters as it is wide, so a longer text would lose its end
// without a word: whoever reads texts from a file (the restore of a backup
// set, the imports) refuses such a line instead, with the same words.
#include <cstddef>
#include <string>
#include <string_view>

namespace qz4 {

// "" when a text of length characters (code page 850) fits a field of width
// characters; otherwise "Text mit <length> Zeichen zu lang für das Feld" +
// (" " + field when given) + " (<width> Zeichen)" (code page 850).
std::string text_too_long(std::size_t length, int width, const std::string& field = "");

// The same for field (from 1) of data file file, the field named as
// "FILE.VAR" ("PREIS.BEZ$"). Trailing blanks are not counted: the field is
// blank-padded anyway. A file or field outside the dictionary takes nothing.
std::string field_text_too_long(int file, int field, std::string_view text);

} // namespace qz4
