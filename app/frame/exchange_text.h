#pragma once
// The character set of exchange files the program reads (the imports, the
// CSV files of a backup set): UTF-8, which a Linux user's editor writes,
// when the file begins with the UTF-8 byte-order mark or is well-formed
// UTF-8 holding bytes above 127; Windows-1252 otherwise, which the
// program's own exports and sets and the files of the Windows world are.
// Decided once for the whole file, so a line of plain ASCII does not
// change how the next is read.
#include <string>
#include <string_view>

namespace qz4 {

enum class exchange_charset { windows_1252, utf8 };

// The character set of a file's bytes.
exchange_charset exchange_charset_of(std::string_view whole_file);

// The length of a UTF-8 byte-order mark at the start of the bytes (3 or 0).
std::size_t exchange_bom_length(std::string_view bytes);

// Text of the file in the program's code page (850): characters the code
// page lacks take the look-alike the Windows-1252 conversion gives them, or
// '?'.
std::string exchange_to_cp850(std::string_view text, exchange_charset charset);

} // namespace qz4
