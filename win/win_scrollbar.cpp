/*
 * Turns a range of positions into the platform's range and page for a window's own scroll bar, or
 * hides the bar when the range holds fewer than two positions.
 */
#include "win/win_scrollbar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "plat/scrollbar.h"

namespace wolm {

int __win_set_scrollbar(plat::Window w, int bar, int page, int minimum, int maximum, int position)
{
    if (bar != 0 && bar != 1)
        return 1;
    const auto which = bar == 1 ? plat::sb_vertical : plat::sb_horizontal;
    if (minimum >= maximum) {
        plat::scrollbar_show(w, which, false);
        return 1;
    }
    const int shown_page = std::max(page, 0);
    // The bar's range ends one page past the last position.
    const std::int64_t end = std::int64_t(maximum) + std::max(shown_page - 1, 0);
    // Positions 1 to 100 with page 25 end at 124; the 64-bit sum is capped so it cannot overflow
    // int.
    const int range_end = static_cast<int>(std::min<std::int64_t>(end, INT_MAX));
    if (!plat::scrollbar_set_range(w, which, minimum, range_end, shown_page))
        return 1;
    if (position != -1)
        plat::scrollbar_set_position(w, which, position);
    plat::scrollbar_show(w, which, true);
    return 1;
}

} // namespace wolm
