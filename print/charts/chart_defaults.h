#pragma once
// The charts' default colours, the hatches of monochrome fills and the dash
// patterns of monochrome lines.
#include <array>
#include <string>

#include "plat/canvas.h"

namespace wolm {

constexpr int chart_palette_size = 21;
constexpr int chart_hatch_count = 7;
constexpr int chart_dash_count = 9;

// Entry e of a chart without a colour of its own takes palette entry
// e mod 21; a monochrome fill hatch e mod 7 (the last is white); a
// monochrome line dash pattern e mod 9 ("d" dash, "p" point; empty solid).
extern std::array<plat::colour, chart_palette_size> chart_palette;
extern std::array<plat::brush, chart_hatch_count> chart_hatches;
extern std::array<std::string, chart_dash_count> chart_dashes;

void __chart_defaults();
// Fills the tables unless they are filled already.
void __chart_defaults_once();

} // namespace wolm
