#pragma once
// A text of the records as one cell of an export that a spreadsheet opens
// ("Abrechnung.csv", "abrp.csv": ";" between cells, each line printed
// through a text channel, which ends it with CR LF):
//   - a text that would begin a formula ("=", "+", "-", "@") is kept text
//     by a leading "'", so a name such as "=1+1" is never computed;
//   - a line break inside it is written as LF alone, which the channel
//     makes CR LF: one break in the cell, not a break and an empty line;
//   - a text holding ";", a double quote or a line break stands between
//     double quotes, its quotes doubled, so the columns stay in place.
// The exports' own formulas and numbers are written as they are.
#include <string>

namespace qz4 {

std::string spreadsheet_text_cell(const std::string& text);

} // namespace qz4
