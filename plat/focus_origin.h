#pragma once
// Inside plat/ only: whether a control took the focus only because its
// window became active again. The window system gives an activated window's
// last focus back to the widget that held it; that is neither the user's
// choice of the control nor the program's, except when the program asked
// for that control while its window was not yet active (set_focus: the focus
// then arrives with the activation).
#include "plat/window.h"

namespace plat::detail {

// set_focus asked for w while w's window was not active; any set_focus
// clears it first.
void note_focus_asked(Window w, bool waits_for_activation);

// A control's widget took the focus; by_activation when it came with its
// window's activation.
void note_focus_in(Window w, bool by_activation);

// While it lives, focus_back_with_activation() answers for the set-focus
// notification of control w (the last focus_in noted).
class focus_notification {
public:
    explicit focus_notification(Window w);
    ~focus_notification();
    focus_notification(const focus_notification&) = delete;
    focus_notification& operator=(const focus_notification&) = delete;

private:
    bool outer_;
};

} // namespace plat::detail
