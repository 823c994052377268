/*
 * Remembers the strip height of each window and masks child widgets where they reach into it. A
 * change goes into the table first and then to the window's direct children, whose cutting reads
 * the height back from the table. A window without an entry has no strip.
 */
#include "plat/kept_band.h"

#include <QRegion>
#include <QWidget>
#include <map>

#include "plat/window_registry.h"
#include "plat/window_view.h"

namespace plat {
namespace {

std::map<Window, int>& bands()
{
    static std::map<Window, int> table;
    return table;
}

} // namespace

void keep_top_band(Window w, int height)
{
    if (!window_exists(w))
        return;
    const int kept = height > 0 ? height : 0;
    if (kept == kept_top_band(w))
        return;
    if (kept > 0)
        bands()[w] = kept;
    else
        bands().erase(w);
    for (int i = 0; i < detail::window_count(); ++i) {
        const Window child = detail::window_at(i);
        if (window_parent(child) == w && (window_style_bits(child) & ws_child))
            detail::cut_at_parent_band(child);
    }
}

int kept_top_band(Window w)
{
    auto it = bands().find(w);
    if (it == bands().end())
        return 0;
    // The entry of a window that no longer exists is dropped when it is next asked for.
    if (!window_exists(w)) {
        bands().erase(it);
        return 0;
    }
    return it->second;
}

void detail::cut_at_parent_band(Window child)
{
    auto* widget = static_cast<QWidget*>(native_widget(child));
    // A top-level widget's y() is not relative to a parent, so it is never cut.
    if (!widget || widget->isWindow())
        return;
    const int band = kept_top_band(window_parent(child));
    // The child's top in its parent's client places.
    int ox = 0, oy = 0;
    view_origin(window_parent(child), ox, oy);
    // Rows of the child under the strip: band 30, y 10 and oy 0 give 20, so the mask starts at the
    // child's row 20.
    const int hidden = band - (widget->y() + oy);
    if (hidden <= 0) {
        if (!widget->mask().isEmpty())
            widget->clearMask();
        return;
    }
    // Wholly within the strip: a mask outside the widget shows none of it
    // (an empty mask would show it all).
    widget->setMask(hidden >= widget->height() ? QRegion(-1, -1, 1, 1)
                                               : QRegion(0, hidden, widget->width(), widget->height() - hidden));
}

} // namespace plat
