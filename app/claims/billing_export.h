#pragma once
// The billing export "Abrechnung.csv" in the user's folder: a heading, one
// row per receipt of the billing ABRREC_KJ / ABRREC_ID with its amounts and
// refund shares, the spreadsheet's formulas for each receipt's rest and the
// column sums, the totals, and the PKV premium blocks of the year before
// and of the billing year. Lines end with CR LF; the heading and the
// receipt rows are in the Windows code page. The file is created
// owner-only and opened with the desktop's program for it.
//
// Texts from the records never break the layout nor start a formula
// (app/frame/spreadsheet_cell.h); the export's own formulas, the totals among
// them ("=I9"), are written as a spreadsheet computes them.
#include <string>

namespace qz4 {

// The billing of ABRREC_KJ / ABRREC_ID (person ABRREC.BHNR, name NAME$)
// written to `path`, its premium blocks by routine `premium_routine`.
// false when the file could not be opened (shown) or the billing has no
// receipt record to start from.
bool billing_export_write(const std::string& path, int premium_routine);

} // namespace qz4
