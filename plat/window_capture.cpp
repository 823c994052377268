// Window pictures composed from the widgets' own renderings, so they work
// on every platform plugin (also offscreen, where the screen has no pixels).
#include "plat/window_capture.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <cstring>

#include "plat/window_registry.h"

namespace plat {

bool capture_window(Window w, pixel_image& out)
{
    detail::ensure_gui();
    auto* base = static_cast<QWidget*>(detail::native_widget(w));
    if (!base)
        return false;
    QImage image(base->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, base->grab());
    const QPoint origin = base->mapToGlobal(QPoint(0, 0));
    // Every other visible top-level window of the program made after the
    // window's own (later windows lie above earlier ones), in that order.
    // Windows made before it lie below it: a window of the program's own
    // over the main window shows itself, not the main window.
    bool above = false;
    for (int i = 0; i < detail::window_count(); ++i) {
        const Window candidate = detail::window_at(i);
        auto* other = static_cast<QWidget*>(detail::native_widget(candidate));
        if (candidate == w)
            above = true;
        if (!above || !other || other == base || !other->isWindow() || !other->isVisible())
            continue;
        const QPoint at = other->mapToGlobal(QPoint(0, 0)) - origin;
        painter.drawPixmap(at, other->grab());
        painter.setPen(Qt::black);
        painter.drawRect(QRect(at, other->size()).adjusted(0, 0, -1, -1));
    }
    // Menus opened over the window (the bar's menus, popup menus).
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMenu*>(top) || !top->isVisible())
            continue;
        painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    }
    painter.end();
    out.width = image.width();
    out.height = image.height();
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width)],
                    image.constScanLine(y), static_cast<std::size_t>(out.width) * 4);
    return true;
}

} // namespace plat
