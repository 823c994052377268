#pragma once
// Setting a window's own scroll bar from a range of positions.
#include "plat/window.h"

namespace wolm {

// bar 0 the horizontal, 1 the vertical bar of window w. When minimum <
// maximum the bar is shown with positions minimum .. maximum, one page
// covering `page` positions (the bar's whole range is minimum .. maximum +
// page - 1), and moved to `position` (limited to minimum .. maximum) unless
// position is -1, which keeps the current position (limited to the new
// range). Otherwise the bar is hidden. Nothing happens for a window that does
// not exist or another bar number. 1.
int __win_set_scrollbar(plat::Window w, int bar, int page, int minimum, int maximum, int position);

} // namespace wolm
