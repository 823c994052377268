// Screen metrics from the GUI's primary screen.
#include "plat/screen.h"

#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "plat/window_registry.h"

namespace plat {

screen_metrics screen()
{
    // Comes before the first Qt call, since both the screen and the style belong to the
    // application object.
    detail::ensure_gui();
    screen_metrics m;
    QScreen* s = QGuiApplication::primaryScreen();
    // With no screen the work area is the whole 640 by 480, and the fields not set here keep their
    // defaults, such as 96 dpi.
    if (!s) {
        m.width = 640;
        m.height = 480;
        m.work_right = 640;
        m.work_bottom = 480;
        return m;
    }
    const QRect g = s->geometry();
    const QRect a = s->availableGeometry();
    m.width = g.width();
    m.height = g.height();
    m.work_left = a.left();
    m.work_top = a.top();
    // QRect::right() is the last pixel inside, so the edge is computed: left 0 and width 1920 give
    // 1920, not 1919.
    m.work_right = a.left() + a.width();
    m.work_bottom = a.top() + a.height();
    // Adding 0.5 before the cut to int rounds to the nearest: 95.6 becomes 96.
    m.dpi_x = static_cast<int>(s->logicalDotsPerInchX() + 0.5);
    m.dpi_y = static_cast<int>(s->logicalDotsPerInchY() + 0.5);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.vscroll_width = bar;
    m.hscroll_height = bar;
    return m;
}

} // namespace plat
