#pragma once
// The filter list of the file dialog.
#include <string_view>
#include <vector>

#include "plat/dialog.h"

namespace wolm {

// Converts a filter list "description|pattern|description|pattern..." (for
// example "CSV-Dateien|*.csv|Datendateien|*.txt" or "Alle Dateien|*.*|")
// into the dialog's filters. Trailing blanks and one final "|" are cut;
// the list must then consist of complete description and pattern pairs
// (an even number of parts). A pair with an empty pattern filters nothing
// and is left out. A description without "(" is shown with its pattern
// appended: "CSV-Dateien (*.csv)".
// Returns 0 with filters filled, or -2 (filters empty) when the list is not
// made of complete pairs or no pair has a pattern.
int __win_filter_list(std::string_view list, std::vector<plat::file_filter>& filters);

} // namespace wolm
