// Drawing surfaces on Qt: one QPainter for the surface's life, without
// antialiasing, so that pixels are exact. On pictures, lines of one pixel
// are laid out here so that they leave out their end point, as the desktop
// the drawing rules come from does.
#include "plat/canvas.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plat/canvas_native.h"
#include "plat/font_native.h"
#include "plat/line_pixels.h"

namespace plat {
namespace {

QColor to_qcolor(colour c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

Qt::BrushStyle pattern_of(hatch h)
{
    switch (h) {
    case hatch::horizontal: return Qt::HorPattern;
    case hatch::vertical: return Qt::VerPattern;
    case hatch::backward_diagonal: return Qt::BDiagPattern;
    case hatch::cross: return Qt::CrossPattern;
    case hatch::forward_diagonal: return Qt::FDiagPattern;
    case hatch::diagonal_cross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QBrush to_qbrush(const brush& b)
{
    switch (b.kind) {
    case brush::style::none: return QBrush(Qt::NoBrush);
    case brush::style::solid: return QBrush(to_qcolor(b.c));
    // Only the hatch lines are painted; the gaps show what lies beneath because start() sets the
    // transparent background mode.
    case brush::style::hatched: return QBrush(to_qcolor(b.c), pattern_of(b.pattern));
    }
    return QBrush(Qt::NoBrush);
}

// The box a rectangle of the drawing rules is drawn in by Qt: Qt's outline
// covers right and bottom, ours stops before them.
QRect shape_box(const rect& r) { return QRect(r.left, r.top, r.width() - 1, r.height() - 1); }

// Pen, brush, text colour and font are only remembered here and put on the painter when something
// is drawn. The painter is either the caller's, saved and restored around the surface's life, or
// an own one over the picture; painter_ points at whichever is in use, and own_ is set only in the
// second case.
class QtCanvas final : public Canvas {
public:
    // over a painter of the caller's (printer)
    QtCanvas(QPainter* painter, int dpi_x, int dpi_y, int colours)
        : painter_(painter), dpi_x_(dpi_x), dpi_y_(dpi_y), colours_(colours)
    {
        painter_->save();
        area_ = rect{0, 0, painter_->device()->width(), painter_->device()->height()};
        start();
    }
    // over a picture, limited to `area`; changes are shown on `window`
    // (no picture: a surface that draws nothing)
    QtCanvas(pixel_image* image, const rect& area, int dpi_x, int dpi_y, Window window)
        : dpi_x_(dpi_x), dpi_y_(dpi_y), pixel_lines_(true), window_(window), area_(area),
          base_(QRegion(QRect(area.left, area.top, area.width(), area.height())))
    {
        // QPainter needs a device, so a missing or empty picture is replaced by one spare pixel,
        // while the empty base region keeps drawing out of it.
        if (!image || image->width <= 0 || image->height <= 0) {
            spare_.resize(1, 1);
            image = &spare_;
            area_ = rect{};
            base_ = QRegion();
        }
        // The QImage works directly on the caller's pixels, 4 bytes each and width * 4 per row, so
        // drawing changes the picture itself, and its pixel buffer must not move or be freed while
        // the surface exists.
        image_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(image->pixels.data()), image->width,
                                          image->height, image->width * 4, QImage::Format_RGB32);
        own_ = std::make_unique<QPainter>(image_.get());
        painter_ = own_.get();
        start();
    }
    ~QtCanvas() override
    {
        // The own painter is ended before the window is told, so that drawing is complete by then;
        // the whole area is reported, whatever was drawn.
        if (own_)
            own_->end();
        else
            painter_->restore();
        if (window_ != no_window && area_.width() > 0 && area_.height() > 0)
            backing_changed(window_, area_);
        for (Font f : made_)
            font_delete(f);
    }

    int dpi_x() const override { return dpi_x_; }
    int dpi_y() const override { return dpi_y_; }
    int colours() const override { return colours_; }

    void set_pen(colour c, int width) override
    {
        pen_ = c;
        pen_width_ = std::max(1, width);
        pen_null_ = false;
    }
    void set_null_pen() override { pen_null_ = true; }
    void set_brush(const brush& b) override { brush_ = b; }
    void set_text_colour(colour c) override { text_ = c; }

    Font create_font(const font_request& request) override
    {
        const Font f = font_create(request);
        if (f != no_font)
            made_.push_back(f);
        return f;
    }
    void delete_font(Font f) override
    {
        // Taken off the list first, since the destructor frees what is still on it and would
        // otherwise free this font twice.
        std::erase(made_, f);
        font_delete(f);
    }
    Font select_font(Font f) override { return std::exchange(font_, f); }
    font_metrics metrics() const override
    {
        if (font_exists(font_))
            return font_get_metrics(font_);
        const QFontMetrics fm(painter_->font());
        font_metrics m;
        m.ascent = fm.ascent();
        m.descent = fm.descent();
        m.height = m.ascent + m.descent;
        m.ave_char_width = fm.averageCharWidth();
        m.max_char_width = fm.maxWidth();
        return m;
    }
    extent text_extent(std::string_view bytes) const override
    {
        return extent{font_exists(font_) ? font_text_width(font_, bytes) : 0, metrics().height};
    }
    void text_out(int x, int y, std::string_view bytes) override
    {
        if (!font_exists(font_) || bytes.empty())
            return;
        const void* native = detail::font_native(font_);
        const QFont& qf = *static_cast<const QFont*>(native);
        const std::u16string u = detail::font_text_unicode(font_request_of(font_).charset, bytes);
        // The move and turn below change the painter's coordinates, so they are kept between save
        // and restore.
        painter_->save();
        painter_->setFont(qf);
        painter_->setPen(to_qcolor(text_));
        painter_->translate(x, y);
        const int escapement = font_request_of(font_).escapement;
        // Escapement is in tenths of a degree counter-clockwise while Qt turns clockwise: 900
        // becomes rotate(-90), text running upwards.
        if (escapement != 0)
            painter_->rotate(-escapement / 10.0);
        // drawText wants the baseline, so the ascent is added inside the turned coordinates:
        // unturned text at y 20 with ascent 12 has its baseline at 32, and its cell top stays on
        // the given point.
        painter_->drawText(QPoint(0, font_get_metrics(font_).ascent),
                           QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size())));
        painter_->restore();
    }

    void fill_rect(const rect& r, const brush& b) override
    {
        if (r.width() > 0 && r.height() > 0 && b.kind != brush::style::none)
            painter_->fillRect(QRect(r.left, r.top, r.width(), r.height()), to_qbrush(b));
    }
    void rectangle(const rect& r) override
    {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        // Without a pen the last column and row stay unpainted: 0,0,10,10 fills pixels 0..8 each
        // way.
        if (pen_null_) {
            fill_rect(rect{r.left, r.top, r.right - 1, r.bottom - 1}, brush_);
            return;
        }
        if (pen_width_ > 1) {
            shape_pen();
            painter_->drawRect(shape_box(r));
            return;
        }
        // A one pixel pen fills the inside and traces the edge separately: 0,0,10,10 fills 1..8
        // and leaves 0 and 9 to the outline.
        fill_rect(rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush_);
        // line_to starts at pos_ and moves it, so the caller's position is put aside and given
        // back after the outline.
        const point keep = pos_;
        pos_ = outline_corners(r)[0];
        for (const point& corner : outline_corners(r))
            line_to(corner.x, corner.y);
        pos_ = keep;
    }
    void ellipse(const rect& r) override
    {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        shape_pen();
        painter_->drawEllipse(shape_box(r));
    }
    void polygon(const std::vector<point>& points) override
    {
        if (points.size() < 2)
            return;
        QPolygon poly;
        for (const point& pt : points)
            poly << QPoint(pt.x, pt.y);
        shape_pen();
        painter_->drawPolygon(poly, Qt::OddEvenFill);
    }
    void pie(const rect& r, point from, point to) override
    {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
        // y grows downwards on the device, so it is negated to get counter-clockwise angles, as
        // drawPie expects.
        auto angle = [&](point p) { return std::atan2(-(p.y - cy), p.x - cx) * 180.0 / 3.14159265358979; };
        const double a1 = angle(from), a2 = angle(to);
        // Adding 720 keeps the value positive before fmod: from 90 to 0 degrees gives 630, so a
        // span of 270. Equal radials give 0, which becomes the full circle.
        double span = std::fmod(a2 - a1 + 720.0, 360.0);
        if (span <= 0)
            span = 360.0;
        shape_pen();
        // Qt takes sixteenths of a degree; a full circle is 5760.
        painter_->drawPie(shape_box(r), static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16)));
    }
    void move_to(int x, int y) override { pos_ = point{x, y}; }
    void line_to(int x, int y) override
    {
        // The position moves even with the null pen, so that the next line starts in the right
        // place.
        const point from = pos_;
        pos_ = point{x, y};
        if (pen_null_)
            return;
        // Only one pixel lines on a picture are laid out pixel by pixel; a caller's painter and
        // wider pens go through Qt with round ends.
        if (!pixel_lines_ || pen_width_ > 1) {
            painter_->setPen(QPen(to_qcolor(pen_), pen_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter_->drawLine(from.x, from.y, x, y);
            return;
        }
        QPolygon dots;
        line_pixels(from, point{x, y}, [&](int cx, int cy) { dots << QPoint(cx, cy); });
        if (dots.isEmpty())
            return;
        painter_->setPen(QPen(to_qcolor(pen_), 1));
        painter_->drawPoints(dots);
    }

    void set_clip(const Region* r) override
    {
        clip_.reset();
        if (r)
            clip_ = *r;
        apply_clip();
    }
    std::optional<Region> clip() const override { return clip_; }

    void draw_image(const rect& target, const pixel_image& image) override
    {
        if (image.width <= 0 || image.height <= 0 || target.width() <= 0 || target.height() <= 0)
            return;
        const QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                       image.width * 4, QImage::Format_RGB32);
        painter_->drawImage(QRect(target.left, target.top, target.width(), target.height()), q);
    }

    rect area() const override { return area_; }

private:
    void start()
    {
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
        apply_clip();
    }
    void apply_clip()
    {
        if (clip_) {
            // Works on a copy, so that clip_ keeps the caller's region; with base_ covering 0..99
            // and a clip of 50..199, only 50..99 can be painted.
            QRegion r = *static_cast<const QRegion*>(clip_->native());
            if (base_)
                r = r.intersected(*base_);
            painter_->setClipRegion(r);
        } else if (base_) {
            painter_->setClipRegion(*base_);
        } else {
            painter_->setClipping(false);
        }
    }
    // Called right before each Qt shape, because line_to leaves its own pen on the painter. Square
    // caps and mitred joins keep the corners of wide outlines sharp.
    void shape_pen()
    {
        if (pen_null_)
            painter_->setPen(Qt::NoPen);
        else
            painter_->setPen(QPen(to_qcolor(pen_), pen_width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_->setBrush(to_qbrush(brush_));
    }

    // Order matters: members are destroyed from last to first, so own_ goes before image_, and
    // image_ before the pixels in spare_.
    pixel_image spare_;
    std::unique_ptr<QImage> image_;
    std::unique_ptr<QPainter> own_;
    QPainter* painter_ = nullptr;
    int dpi_x_ = 96, dpi_y_ = 96, colours_ = -1;
    bool pixel_lines_ = false;
    Window window_ = no_window;
    rect area_;
    // Unset over a caller's painter, where clipping is switched off while clip_ is unset too.
    std::optional<QRegion> base_;
    std::optional<Region> clip_;
    colour pen_ = 0;
    int pen_width_ = 1;
    bool pen_null_ = false;
    brush brush_ = brush::solid(make_rgb(255, 255, 255));
    colour text_ = 0;
    Font font_ = no_font;
    std::vector<Font> made_;  // fonts still alive when the surface goes are freed with it
    point pos_;
};

} // namespace

std::unique_ptr<Canvas> canvas_for_image(pixel_image& image, int dpi_x, int dpi_y)
{
    return std::make_unique<QtCanvas>(&image, rect{0, 0, image.width, image.height}, dpi_x, dpi_y, no_window);
}

std::unique_ptr<Canvas> canvas_for_dc(Dc& dc)
{
    // dc.clip_ becomes both the area and the base region, unless there is no picture to draw on.
    return std::make_unique<QtCanvas>(dc.image_, dc.clip_, dc.dpi_x(), dc.dpi_y(), dc.window_);
}

std::unique_ptr<Canvas> detail::canvas_for_painter(void* painter, int dpi_x, int dpi_y, int colours)
{
    // The cast cannot check its argument: painter must really be a QPainter*.
    return std::make_unique<QtCanvas>(static_cast<QPainter*>(painter), dpi_x, dpi_y, colours);
}

} // namespace plat
