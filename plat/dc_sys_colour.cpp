// System colours from the application palette of the desktop style.
#include "plat/dc_sys_colour.h"

#include <QApplication>
#include <QPalette>

#include "plat/window_registry.h"

namespace plat {

// The window system must be up before the palette is asked for. The palette is read at each call,
// so a change of desktop colours shows in the next answer and callers needn't refresh anything.
colour system_colour(sys_colour element)
{
    detail::ensure_gui();
    const QPalette pal = QApplication::palette();
    QColor c;
    switch (element) {
    case sys_colour::window: c = pal.color(QPalette::Base); break;
    case sys_colour::window_text: c = pal.color(QPalette::Text); break;
    case sys_colour::window_frame: c = pal.color(QPalette::Shadow); break;
    case sys_colour::app_workspace: c = pal.color(QPalette::Mid); break;
    // The same palette role as button_shadow below, so these two elements always have equal
    // colours.
    case sys_colour::desktop: c = pal.color(QPalette::Dark); break;
    case sys_colour::highlight: c = pal.color(QPalette::Highlight); break;
    case sys_colour::highlight_text: c = pal.color(QPalette::HighlightedText); break;
    case sys_colour::button_face: c = pal.color(QPalette::Button); break;
    case sys_colour::button_shadow: c = pal.color(QPalette::Dark); break;
    case sys_colour::button_highlight: c = pal.color(QPalette::Light); break;
    case sys_colour::info_background: c = pal.color(QPalette::ToolTipBase); break;
    case sys_colour::info_text: c = pal.color(QPalette::ToolTipText); break;
    }
    // Only red, green and blue are kept. A value matching no case would leave c invalid, which Qt
    // reads as black.
    return make_rgb(c.red(), c.green(), c.blue());
}

} // namespace plat
