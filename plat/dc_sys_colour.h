#pragma once
// The desktop's colours for the elements the program draws in system
// colours (window, text, selection, button faces and edges, tool tips).
#include "plat/backing.h"

namespace plat {

enum class sys_colour {
    window,            // background of edit fields and lists
    window_text,
    window_frame,
    app_workspace,     // background behind documents
    desktop,           // the desktop background (used for marks)
    highlight,         // selection background
    highlight_text,
    button_face,
    button_shadow,
    button_highlight,
    info_background,   // tool tips
    info_text,
};

// The current colour of the element in the desktop's palette.
colour system_colour(sys_colour element);

} // namespace plat
