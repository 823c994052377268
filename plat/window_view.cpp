// Windows that show a part of their client through a view with bars of
// their own.
#include "plat/window_view.h"

#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <map>

#include "plat/window_registry.h"

namespace plat {
namespace {

struct view_rec {
    int limit_w = 0, limit_h = 0;    // the most the window may take on the screen
    int client_w = 0, client_h = 0;  // the client's own size
    int x = 0, y = 0;                // the view's origin in the client
    QPointer<QScrollBar> bar[2];     // horizontal, vertical
};

std::map<Window, view_rec>& views()
{
    static std::map<Window, view_rec> table;
    return table;
}

QWidget* widget_of(Window w) { return static_cast<QWidget*>(detail::native_widget(w)); }

view_rec* view_of(Window w)
{
    auto it = views().find(w);
    if (it == views().end())
        return nullptr;
    if (!window_exists(w)) {
        views().erase(it);
        return nullptr;
    }
    return &it->second;
}

int bar_extent(QWidget* host) { return host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host); }

// The window's size on the screen and which bars it needs: a bar takes room
// from the other direction, so one can make the other necessary.
struct view_layout {
    int width = 0, height = 0;  // the window
    int shown_w = 0, shown_h = 0;  // of the client, the bars taken off
    bool h = false, v = false;
};

view_layout lay_out(const view_rec& r, int ext)
{
    view_layout l;
    for (int round = 0; round < 3; ++round) {
        l.width = std::min(r.client_w + (l.v ? ext : 0), r.limit_w);
        l.height = std::min(r.client_h + (l.h ? ext : 0), r.limit_h);
        l.shown_w = l.width - (l.v ? ext : 0);
        l.shown_h = l.height - (l.h ? ext : 0);
        l.h = r.client_w > l.shown_w;
        l.v = r.client_h > l.shown_h;
    }
    l.shown_w = std::max(1, l.width - (l.v ? ext : 0));
    l.shown_h = std::max(1, l.height - (l.h ? ext : 0));
    return l;
}

// The children's widgets stand where their client places are seen.
void place_children(Window w, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (int k = 0; k < detail::window_count(); ++k) {
        const Window c = detail::window_at(k);
        if (window_parent(c) != w || !(window_style_bits(c) & ws_child))
            continue;
        if (QWidget* cw = widget_of(c))
            cw->move(cw->x() - dx, cw->y() - dy);
    }
}

// Moves the view's origin to (x, y), kept within the client.
bool move_origin(Window w, view_rec& r, int x, int y)
{
    QWidget* host = widget_of(w);
    if (!host)
        return false;
    const view_layout l = lay_out(r, bar_extent(host));
    x = std::clamp(x, 0, std::max(0, r.client_w - l.shown_w));
    y = std::clamp(y, 0, std::max(0, r.client_h - l.shown_h));
    if (x == r.x && y == r.y)
        return false;
    place_children(w, x - r.x, y - r.y);
    r.x = x;
    r.y = y;
    for (int b = 0; b < 2; ++b)
        if (r.bar[b]) {
            const QSignalBlocker quiet(r.bar[b]);
            r.bar[b]->setValue(b == 0 ? x : y);
        }
    host->update();
    return true;
}

QScrollBar* make_bar(Window w, QWidget* host, int which)
{
    auto* sb = new QScrollBar(which == 0 ? Qt::Horizontal : Qt::Vertical, host);
    sb->setFocusPolicy(Qt::NoFocus);  // keys stay with the window
    QObject::connect(sb, &QAbstractSlider::valueChanged, sb, [w, which](int value) {
        view_rec* r = view_of(w);
        if (r)
            move_origin(w, *r, which == 0 ? value : r->x, which == 1 ? value : r->y);
    });
    return sb;
}

// Sizes the window to what its client and limit allow, its bars along the
// edges, the view kept within the client.
void apply(Window w, view_rec& r, int x, int y)
{
    QWidget* host = widget_of(w);
    if (!host)
        return;
    const int ext = bar_extent(host);
    const view_layout l = lay_out(r, ext);
    host->setGeometry(x, y, std::max(1, l.width), std::max(1, l.height));
    const bool need[2] = {l.h, l.v};
    for (int b = 0; b < 2; ++b) {
        if (need[b] && !r.bar[b])
            r.bar[b] = make_bar(w, host, b);
        if (!r.bar[b])
            continue;
        QScrollBar* sb = r.bar[b];
        const QSignalBlocker quiet(sb);
        sb->setVisible(need[b]);
        const int shown = b == 0 ? l.shown_w : l.shown_h;
        const int whole = b == 0 ? r.client_w : r.client_h;
        sb->setRange(0, std::max(0, whole - shown));
        sb->setPageStep(shown);
        sb->setSingleStep(std::max(1, shown / 20));
        if (b == 0)
            sb->setGeometry(0, l.height - ext, l.shown_w, ext);
        else
            sb->setGeometry(l.width - ext, 0, ext, l.shown_h);
        sb->raise();
    }
    move_origin(w, r, r.x, r.y);
    for (int b = 0; b < 2; ++b)
        if (r.bar[b]) {
            const QSignalBlocker quiet(r.bar[b]);
            r.bar[b]->setValue(b == 0 ? r.x : r.y);
        }
    host->update();
}

} // namespace

bool limit_window_size(Window w, int width, int height)
{
    QWidget* host = widget_of(w);
    if (!host)
        return false;
    auto it = views().find(w);
    const bool had = it != views().end();
    view_rec& r = views()[w];
    if (!had) {
        r.client_w = host->width();
        r.client_h = host->height();
    }
    r.limit_w = std::max(1, width);
    r.limit_h = std::max(1, height);
    apply(w, r, host->x(), host->y());
    return true;
}

rect view_rect(Window w)
{
    const view_rec* r = view_of(w);
    QWidget* host = widget_of(w);
    if (!r || !host)
        return rect{0, 0, client_width(w), client_height(w)};
    const view_layout l = lay_out(*r, bar_extent(host));
    return rect{r->x, r->y, r->x + l.shown_w, r->y + l.shown_h};
}

bool scroll_into_view(Window w, const rect& want)
{
    view_rec* r = view_of(w);
    if (!r)
        return false;
    const rect shown = view_rect(w);
    int x = shown.left, y = shown.top;
    // Right or down first, then left or up: a part larger than the view
    // shows its left and top edges.
    if (want.right > shown.right)
        x += want.right - shown.right;
    if (want.left < x)
        x = want.left;
    if (want.bottom > shown.bottom)
        y += want.bottom - shown.bottom;
    if (want.top < y)
        y = want.top;
    return move_origin(w, *r, x, y);
}

bool scroll_view_by(Window w, int dx, int dy)
{
    view_rec* r = view_of(w);
    return r && move_origin(w, *r, r->x + dx, r->y + dy);
}

namespace detail {

void view_origin(Window w, int& x, int& y)
{
    const view_rec* r = view_of(w);
    x = r ? r->x : 0;
    y = r ? r->y : 0;
}

bool view_client_size(Window w, int& width, int& height)
{
    const view_rec* r = view_of(w);
    if (!r)
        return false;
    width = r->client_w;
    height = r->client_h;
    return true;
}

bool view_move(Window w, int x, int y, int width, int height)
{
    view_rec* r = view_of(w);
    if (!r)
        return false;
    r->client_w = std::max(1, width);
    r->client_h = std::max(1, height);
    apply(w, *r, x, y);
    return true;
}

void view_release(Window w) { views().erase(w); }

} // namespace detail

} // namespace plat
