#include "plat/focus_origin.h"

#include "plat/control.h"

namespace plat {

namespace {

Window asked = no_window;      // set_focus into a window not yet active
Window focus_in = no_window;   // the control of the last FocusIn
bool in_by_activation = false; // ... and whether it came with an activation
bool handling_back = false;    // the notification being handled is one

} // namespace

namespace detail {

void note_focus_asked(Window w, bool waits_for_activation)
{
    asked = waits_for_activation ? w : no_window;
}

void note_focus_in(Window w, bool by_activation)
{
    focus_in = w;
    in_by_activation = by_activation;
}

focus_notification::focus_notification(Window w) : outer_(handling_back)
{
    const bool came_in = focus_in == w && in_by_activation;
    focus_in = no_window;
    handling_back = came_in && w != asked;
    if (w == asked)
        asked = no_window;
}

focus_notification::~focus_notification() { handling_back = outer_; }

} // namespace detail

bool focus_back_with_activation() { return handling_back; }

} // namespace plat
