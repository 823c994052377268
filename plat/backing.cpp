// Backing images of windows on Qt: the pixels are our own buffer, wrapped in
// a QImage only while Qt paints them onto the widget.
#include "plat/backing.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <map>

#include "plat/caret.h"
#include "plat/kept_band.h"
#include "plat/window_view.h"
#include "plat/msg.h"
#include "plat/window_registry.h"

namespace plat {

// An unchanged size returns early and leaves the buffer where it is; otherwise the pixels move to
// a new one, copied one by one because the row length may differ. Negative sizes count as 0.
void pixel_image::resize(int w, int h, colour fill)
{
    w = w < 0 ? 0 : w;
    h = h < 0 ? 0 : h;
    if (w == width && h == height)
        return;
    std::vector<std::uint32_t> next(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u | fill);
    for (int y = 0; y < h && y < height; ++y)
        for (int x = 0; x < w && x < width; ++x)
            next[static_cast<size_t>(y) * w + x] = pixels[static_cast<size_t>(y) * width + x];
    pixels.swap(next);
    width = w;
    height = h;
}

colour pixel_image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[static_cast<size_t>(y) * width + x] & 0x00FFFFFFu;
}

namespace {

// invalid and drawn decide together what a paint event asks of the window procedure; painting and
// update hold only while that call runs.
struct backing_rec {
    pixel_image image;
    QRegion invalid;   // needs msg::paint
    QRegion drawn;     // changed by drawing, only to be shown
    bool painting = false;
    rect update;       // update rectangle while msg::paint runs
};

std::map<Window, backing_rec>& records()
{
    static std::map<Window, backing_rec> table;
    return table;
}

QRect to_qrect(const rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QWidget* widget_of(Window w) { return static_cast<QWidget*>(detail::native_widget(w)); }

// Where the window's view begins in its client (0 when it shows it whole).
int view_x(Window w)
{
    int x = 0, y = 0;
    detail::view_origin(w, x, y);
    return x;
}
int view_y(Window w)
{
    int x = 0, y = 0;
    detail::view_origin(w, x, y);
    return y;
}

// The way to a record that also keeps it true: it drops the record of a window that is gone,
// creates a missing one, and fits the image to the current client size on each call. A pixel
// address taken earlier may therefore be stale after a size change.
backing_rec* record_of(Window w)
{
    auto& table = records();
    if (!window_exists(w)) {
        table.erase(w);
        return nullptr;
    }
    auto it = table.find(w);
    if (it == table.end()) {
        // Records of windows destroyed without backing_release go here.
        for (auto i = table.begin(); i != table.end();)
            i = window_exists(i->first) ? std::next(i) : table.erase(i);
        it = table.emplace(w, backing_rec{}).first;
    }
    it->second.image.resize(client_width(w), client_height(w), make_rgb(192, 192, 192));
    return &it->second;
}

// The QImage borrows the buffer without copying, so it must not be used after the image is resized
// or its record erased.
QImage wrap(pixel_image& image)
{
    return QImage(reinterpret_cast<uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                  QImage::Format_RGB32);
}

// The image with the caret inverted on top, for showing or saving.
void draw_caret(QPainter& p, Window w)
{
    const caret_state c = caret_current();
    if (c.owner != w || !c.shown)
        return;
    // Never over the strip the window keeps at its top.
    const int top = std::max(c.y, kept_top_band(w));
    // A caret wholly under the kept band is not drawn; one at y 10 with height 16 under a band of
    // 14 shows only its lower 12 rows.
    if (top >= c.y + c.height)
        return;
    p.save();
    // XOR with white inverts the colour beneath, so the caret stands out on dark and light ground
    // alike.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(c.x, top, c.width, c.y + c.height - top), Qt::white);
    p.restore();
}

} // namespace

pixel_image* backing_of(Window w)
{
    backing_rec* rec = record_of(w);
    return rec ? &rec->image : nullptr;
}

void backing_release(Window w) { records().erase(w); }

void invalidate_rect(Window w, const rect& r)
{
    backing_rec* rec = record_of(w);
    if (!rec)
        return;
    const QRect q = to_qrect(r).intersected(QRect(0, 0, rec->image.width, rec->image.height));
    if (q.isEmpty())
        return;
    // Qt is only asked for a later paint event here; the region stays recorded until that event
    // takes it. The widget counts from the view's origin, hence the shift.
    rec->invalid += q;
    if (QWidget* widget = widget_of(w))
        widget->update(q.translated(-view_x(w), -view_y(w)));
}

void invalidate_window(Window w) { invalidate_rect(w, rect{0, 0, client_width(w), client_height(w)}); }

void backing_changed(Window w, const rect& r)
{
    // Looks the record up without creating one: a window without a backing image has nothing drawn
    // to show.
    auto it = records().find(w);
    if (it == records().end() || it->second.painting)
        return;  // during msg::paint the whole update is shown afterwards
    const QRect q = to_qrect(r).intersected(QRect(0, 0, it->second.image.width, it->second.image.height));
    if (q.isEmpty())
        return;
    // Remembering the area as drawn keeps the coming paint event from sending msg::paint for it.
    it->second.drawn += q;
    if (QWidget* widget = widget_of(w))
        widget->update(q.translated(-view_x(w), -view_y(w)));
}

rect paint_update_rect(Window w)
{
    auto it = records().find(w);
    if (it == records().end() || !it->second.painting)
        return rect{};
    return it->second.update;
}

// First lets the window procedure bring the backing image up to date where needed, then copies the
// exposed part to the widget and puts the caret on top.
void detail::backing_paint_event(Window w, void* widget, void* paint_event)
{
    auto* qw = static_cast<QWidget*>(widget);
    auto* event = static_cast<QPaintEvent*>(paint_event);
    backing_rec* rec = record_of(w);
    if (!rec || !qw || !event)
        return;
    // The widget shows the client from the view's origin on.
    const int ox = view_x(w), oy = view_y(w);
    const QRegion exposed = event->region().translated(ox, oy);
    // If columns 0 to 99 are exposed and 0 to 39 were drawn, 40 to 99 need painting, plus whatever
    // was declared invalid, even inside the drawn part.
    const QRegion need = (rec->invalid + (exposed - rec->drawn)).intersected(QRect(0, 0, rec->image.width, rec->image.height));
    // Both regions are reduced before the procedure runs, so anything it invalidates meanwhile is
    // kept for the next event.
    rec->invalid -= exposed;
    rec->drawn -= exposed;
    if (!need.isEmpty()) {
        // The procedure gets one rectangle, so two separate parts also bring in the area between
        // them.
        const QRect b = need.boundingRect();
        rec->painting = true;
        rec->update = rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
        detail::call_proc(w, msg::paint, 0, 0);
        // The procedure may have destroyed the window.
        auto it = records().find(w);
        // The record is looked up afresh because the old pointer would dangle if the procedure had
        // the record erased.
        if (it == records().end() || !window_exists(w))
            return;
        rec = &it->second;
        rec->painting = false;
        rec->update = rect{};
    }
    QPainter p(qw);
    p.translate(-ox, -oy);
    // Wrapped only now, since drawing during msg::paint may have resized the buffer.
    const QImage image = wrap(rec->image);
    // Source and target are both client coordinates; with a view origin of 100 the translation
    // puts client column 120 at widget column 20.
    for (const QRect& r : exposed)
        p.drawImage(r.topLeft(), image, r);
    draw_caret(p, w);
}

bool save_image_png(const pixel_image& image, const char* path)
{
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            copy.setPixel(x, y, image.pixels[static_cast<size_t>(y) * image.width + x]);
    return copy.save(QString::fromUtf8(path), "PNG");
}

bool save_window_png(Window w, const char* path)
{
    backing_rec* rec = record_of(w);
    if (!rec)
        return false;
    // A deep copy, so that the caret goes into the saved picture and not into the backing image.
    QImage copy = wrap(rec->image).copy();
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&copy);
        draw_caret(p, w);
    }
    return copy.save(QString::fromUtf8(path), "PNG");
}

} // namespace plat
