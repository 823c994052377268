#pragma once
// Where report lines go: a print file, or a printer job (on a printer
// through the driver each line is laid out on the page's raster, see
// rep_graphic_line.h; otherwise it goes out as text).
#include <string>
#include <string_view>

namespace wolm {

// The text with every byte that has an entry in the output translation
// table replaced by the entry's bytes (its explicit length, or its text's
// length; NUL bytes of the entry print as blanks).
std::string rep_translate(std::string_view text);

// Prints one line (template line number, or -1 for an empty line) with
// its font style. While a report runs it counts as a line of the page.
// 0, or -1 after an output error.
int __rep_output_line(int index, const std::string& text, int style);

// "Fehler <errno> bei Druckausgabe" with a beep; the output is disabled.
// -1.
int __rep_output_error();

// Opens the report's output: a print file (or printer) name, or the LPRINT
// job for a blank name. The channel handle, or -1 after
// "Fehler <errno> bei OPEN Druckdatei: <name>".
int __rep_open_output(const std::string& name);

// Whether the output is a printer job printing through the driver.
bool rep_output_on_printer();

} // namespace wolm
