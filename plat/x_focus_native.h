#pragma once
// The X server's own word on which window holds the keyboard focus (only
// plat/ includes this header).

namespace plat::detail {

// When the X server's input focus is on a shown window of the program,
// Qt is told so again (the FocusIn it would have had) and true is
// returned: Qt has counted the program inactive although it is not. false
// on another platform, or when the focus is elsewhere.
bool focus_still_ours();

// The X server's input focus is on a shown window of the program (the
// window system counts the program active, whatever Qt counts). false on
// another platform.
bool x_focus_on_program();

// Qt hears that the X window lost the focus, while the X server's focus
// stays where it is (a test's stand-in for a FocusOut that came with no
// FocusIn after it). false on another platform.
bool tell_qt_focus_lost(unsigned long window);
// The FocusIn events Qt has read since the first tell_qt_focus_lost.
int focus_ins_read();

} // namespace plat::detail
