#pragma once
// Seam for tests: a user action on a window's scroll bar, taking the same
// road as a real one (the bar's own action handling, then the message).
#include "plat/scrollbar.h"

namespace plat::test {

// action: msg::sb_line_up .. msg::sb_thumb_track. For sb_thumb_track the
// thumb is dragged to thumb_position (limited to the range); for
// sb_thumb_position the dragged thumb is let go where it stands (after
// moving it to thumb_position). false when the window does not exist, the
// bar is not shown or the action is unknown. Call pump_until_idle to have
// the message delivered.
bool scroll_action(Window w, scroll_bar bar, int action, int thumb_position = 0);

} // namespace plat::test
