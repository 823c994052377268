// Drawing contexts on Qt: each operation wraps the pixel buffer in a QImage
// and paints with a QPainter (no antialiasing, so pixels are exact); lines
// of one pixel are rasterised here, so that they leave out their end point.
#include "plat/dc.h"


#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "plat/font_native.h"
#include "plat/kept_band.h"
#include "plat/line_pixels.h"
#include "plat/screen.h"

namespace plat {
namespace {

// Rectangles that don't meet give one of zero size, not a negative one: left 20 with right 10
// becomes 20 and 20. The pixel loops and fill counts below depend on that.
rect intersect(const rect& a, const rect& b)
{
    rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool empty(const rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The right and bottom edges of a rect are exclusive, so QRect is built from width and height, not
// from corners.
QRect to_qrect(const rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
QColor to_qcolor(colour c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

// Stands in for no_font and for handles without a native font. It is built on first use and kept,
// so references to it stay good.
const QFont& default_font()
{
    static const QFont f = [] {
        QFont q(QStringLiteral("DejaVu Sans"));
        q.setPixelSize(13);
        q.setStyleStrategy(QFont::NoAntialias);
        return q;
    }();
    return f;
}

const QFont& qfont_of(Font f)
{
    const void* native = detail::font_native(f);
    return native ? *static_cast<const QFont*>(native) : default_font();
}

// A font that doesn't exist is read as ansi, which keeps text drawn in the default face
// convertible.
font_charset charset_of(Font f) { return font_exists(f) ? font_request_of(f).charset : font_charset::ansi; }

QString unicode_text(Font f, std::string_view bytes)
{
    const std::u16string u = detail::font_text_unicode(charset_of(f), bytes);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

// A painter over the image, clipped; lives for one drawing operation.
class image_painter {
public:
    // The QImage wraps the pixel vector without copying, four bytes per pixel, so painting lands
    // directly in the image. The vector must not be resized while this object lives.
    image_painter(pixel_image& image, const rect& clip)
        : img_(reinterpret_cast<uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
               QImage::Format_RGB32),
          p_(&img_)
    {
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setClipRect(to_qrect(clip));
    }
    QPainter& operator*() { return p_; }
    QPainter* operator->() { return &p_; }

private:
    // Must stay declared before the painter: it is then built first and destroyed last, and the
    // painter never outlives its device.
    QImage img_;
    QPainter p_;
};

} // namespace

Dc Dc::for_window(Window w)
{
    Dc dc = for_window_whole(w);
    if (dc.valid()) {
        // The min keeps the top from passing the bottom. With a band of 20, an area from 0 to 100
        // starts at 20, one from 50 to 80 is unchanged, and one from 0 to 10 becomes empty.
        dc.area_.top = std::max(dc.area_.top, std::min(kept_top_band(w), dc.area_.bottom));
        dc.clip_ = dc.area_;
    }
    return dc;
}

Dc Dc::for_window_whole(Window w)
{
    Dc dc;
    dc.image_ = backing_of(w);
    if (!dc.image_)
        return dc;
    dc.window_ = w;
    const screen_metrics m = screen();
    dc.dpi_x_ = m.dpi_x;
    dc.dpi_y_ = m.dpi_y;
    dc.area_ = rect{0, 0, dc.image_->width, dc.image_->height};
    // An empty update rectangle doesn't narrow the area, so the whole client area can then be
    // drawn.
    const rect update = paint_update_rect(w);
    if (!empty(update))
        dc.area_ = intersect(dc.area_, update);
    dc.clip_ = dc.area_;
    return dc;
}

// The window stays no_window, so changed() reports nothing for such a context.
Dc Dc::for_image(pixel_image& image)
{
    Dc dc;
    dc.image_ = &image;
    dc.area_ = rect{0, 0, image.width, image.height};
    dc.clip_ = dc.area_;
    return dc;
}

int Dc::width() const { return image_ ? image_->width : 0; }

// A value of zero or less leaves that axis as it was.
void Dc::set_resolution(int dpi_x, int dpi_y)
{
    if (dpi_x > 0)
        dpi_x_ = dpi_x;
    if (dpi_y > 0)
        dpi_y_ = dpi_y;
}
int Dc::height() const { return image_ ? image_->height : 0; }

// Choosing a pen also ends a null pen, as set_brush does for a null brush.
void Dc::set_pen(colour c, int width)
{
    pen_ = c;
    pen_width_ = std::max(1, width);
    pen_null_ = false;
}
void Dc::set_null_pen() { pen_null_ = true; }
void Dc::set_brush(colour c)
{
    brush_ = c;
    brush_null_ = false;
}
void Dc::set_null_brush() { brush_null_ = true; }

// Hands back the previous font so the caller can restore it; the colour and mode setters below
// work the same way.
Font Dc::select_font(Font f) { return std::exchange(font_, f); }

colour Dc::set_text_colour(colour c) { return std::exchange(text_, c); }
colour Dc::set_bk_colour(colour c) { return std::exchange(bk_, c); }
bk_mode Dc::set_bk_mode(bk_mode m) { return std::exchange(mode_, m); }

// Cuts against the area, not the current clip, so a new clip replaces the old one and may be
// larger.
void Dc::set_clip(const rect& r) { clip_ = intersect(area_, r); }
void Dc::reset_clip() { clip_ = area_; }

// Every drawing operation ends here. The rectangle may be generous, since it is cut to the clip
// before the window hears of it.
void Dc::changed(const rect& r)
{
    const rect c = intersect(clip_, r);
    if (window_ != no_window && !empty(c))
        backing_changed(window_, c);
}

// Uses the same fallback face as text_width and draw_text, so measured and drawn text agree when
// the font doesn't exist.
font_metrics Dc::metrics() const
{
    if (font_exists(font_))
        return font_get_metrics(font_);
    const QFontMetrics fm(default_font());
    font_metrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    m.ave_char_width = fm.horizontalAdvance(QChar(u'x'));
    m.max_char_width = fm.maxWidth();
    return m;
}

int Dc::text_width(std::string_view bytes) const
{
    if (font_exists(font_))
        return font_text_width(font_, bytes);
    return QFontMetrics(default_font()).horizontalAdvance(unicode_text(font_, bytes));
}

// An empty fill rectangle tells draw_text to leave the background alone; that is how transparent
// mode is passed on.
void Dc::text_out(int x, int y, std::string_view bytes)
{
    const rect box{x, y, x + text_width(bytes), y + metrics().height};
    draw_text(x, y, clip_, mode_ == bk_mode::opaque ? box : rect{}, bytes);
}

// The fill is r itself, not the text's box; the painter's clip trims it.
void Dc::text_out_clipped(int x, int y, const rect& r, bool opaque, std::string_view bytes)
{
    draw_text(x, y, intersect(clip_, r), opaque ? r : rect{}, bytes);
}

int Dc::text_width_within(std::string_view bytes, int width) const
{
    const int natural = text_width(bytes);
    return width > 0 && natural > width ? width : natural;
}

int Dc::text_out_within(int x, int y, int width, std::string_view bytes) { return draw_within(x, y, width, clip_, bytes); }

int Dc::text_out_within_clipped(int x, int y, int width, const rect& r, std::string_view bytes)
{
    return draw_within(x, y, width, intersect(clip_, r), bytes);
}

// Shared by both text_out_within forms. A width of 0 or less means no limit, and text with an
// escapement is never narrowed.
int Dc::draw_within(int x, int y, int width, const rect& clip, std::string_view bytes)
{
    const int natural = text_width(bytes);
    const int escapement = font_exists(font_) ? font_request_of(font_).escapement : 0;
    // Narrowed by drawing the glyphs scaled along x: exact on every
    // platform, where a font's own stretch is not honoured by all engines.
    const bool narrow = width > 0 && natural > width && escapement == 0;
    // A text of 120 pixels given a width of 90 takes 90 and is drawn at scale 0.75.
    const int taken = narrow ? width : natural;
    const rect box{x, y, x + taken, y + metrics().height};
    draw_text(x, y, clip, mode_ == bk_mode::opaque ? intersect(box, clip) : rect{}, bytes,
              narrow ? static_cast<double>(width) / natural : 1.0);
    return taken;
}

// Fills first, then draws the glyphs over it. Qt places text by its baseline, so the ascent is
// added to y to make y the top of the line.
void Dc::draw_text(int x, int y, const rect& clip, const rect& fill, std::string_view bytes, double x_scale)
{
    if (!image_ || empty(clip))
        return;
    const font_metrics m = metrics();
    const int escapement = font_exists(font_) ? font_request_of(font_).escapement : 0;
    image_painter p(*image_, clip);
    if (!empty(fill))
        p->fillRect(to_qrect(fill), to_qcolor(bk_));
    p->setFont(qfont_of(font_));
    p->setPen(to_qcolor(text_));
    const QString text = unicode_text(font_, bytes);
    if (escapement != 0) {
        p->translate(x, y);
        // Escapement is in tenths of a degree counter-clockwise while Qt turns clockwise, hence
        // the sign: 900 becomes -90 and the text runs upwards. Moving the origin first makes (x,
        // y) the pivot.
        p->rotate(-escapement / 10.0);
        p->drawText(0, m.ascent, text);
        // The extent of turned text isn't worked out; the whole clip is reported instead.
        changed(clip);
        return;
    }
    if (x_scale != 1.0) {
        // Moves to x before scaling, so that only the glyphs shrink and x itself isn't multiplied.
        p->translate(x, 0);
        p->scale(x_scale, 1.0);
        p->drawText(0, y + m.ascent, text);
    } else {
        p->drawText(x, y + m.ascent, text);
    }
    // Glyphs may overhang their advance (italics): a character's width either side.
    const rect box{x - m.max_char_width, y, x + text_width(bytes) + m.max_char_width, y + m.height};
    // The box uses the unscaled text width, so it also covers narrowed text, and it is joined with
    // the fill when there is one.
    changed(empty(fill) ? box
                        : rect{std::min(box.left, fill.left), std::min(box.top, fill.top),
                               std::max(box.right, fill.right), std::max(box.bottom, fill.bottom)});
}

// Writes the pixels directly, with the top byte set to 255. Pen and brush play no part, and an r
// outside the clip gives a loop that writes nothing.
void Dc::fill_rect(const rect& r, colour c)
{
    if (!image_)
        return;
    const rect a = intersect(clip_, r);
    for (int y = a.top; y < a.bottom; ++y)
        std::fill_n(image_->pixels.begin() + static_cast<long>(y) * image_->width + a.left, a.width(),
                    0xFF000000u | c);
    changed(a);
}

void Dc::set_pixel(int x, int y, colour c)
{
    // The clip always lies inside the image, so this test is the bounds check for the index as
    // well.
    if (!image_ || x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom)
        return;
    image_->pixels[static_cast<size_t>(y) * image_->width + x] = 0xFF000000u | c;
    changed(rect{x, y, x + 1, y + 1});
}

// The clip isn't consulted: pixels outside it can be read too.
colour Dc::get_pixel(int x, int y) const { return image_ ? image_->at(x, y) : 0; }

void Dc::move_to(int x, int y) { pos_ = point{x, y}; }

void Dc::line_to(int x, int y)
{
    const point from = pos_;
    // The position moves even when nothing is drawn, so a chain of lines goes on from the right
    // point under a null pen.
    pos_ = point{x, y};
    if (!image_ || pen_null_)
        return;
    if (pen_width_ <= 1) {
        const colour c = pen_;
        // line_pixels knows nothing of the clip, so each pixel is tested before it is written.
        line_pixels(from, point{x, y}, [&](int cx, int cy) {
            if (cx >= clip_.left && cx < clip_.right && cy >= clip_.top && cy < clip_.bottom)
                image_->pixels[static_cast<size_t>(cy) * image_->width + cx] = 0xFF000000u | c;
        });
    } else {
        image_painter p(*image_, clip_);
        p->setPen(QPen(to_qcolor(pen_), pen_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->drawLine(from.x, from.y, x, y);
    }
    // The padding covers the pen's thickness and its round caps; the extra 1 is there because
    // right and bottom are exclusive.
    const int pad = pen_width_;
    changed(rect{std::min(from.x, x) - pad, std::min(from.y, y) - pad, std::max(from.x, x) + pad + 1,
                 std::max(from.y, y) + pad + 1});
}

void Dc::rectangle(const rect& r)
{
    if (!image_ || empty(r))
        return;
    if (!brush_null_) {
        // With a pen the brush stays one pixel inside, leaving the edge to the outline: a
        // rectangle from 0 to 10 is filled from 1 to 9. Without a pen the brush covers all of it.
        const int inset = pen_null_ ? 0 : 1;
        fill_rect(rect{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, brush_);
    }
    if (pen_null_)
        return;
    if (pen_width_ <= 1) {
        // The outline is drawn with line_to, which moves the current position; it is put back
        // afterwards so that rectangle() leaves it unchanged.
        const point keep = pos_;
        pos_ = outline_corners(r)[0];
        for (const point& corner : outline_corners(r))
            line_to(corner.x, corner.y);
        pos_ = keep;
    } else {
        image_painter p(*image_, clip_);
        // A wide pen is moved inwards by half its width to keep the outline inside r. With pen 3
        // and r from 0 to 10 the lines run at 1 and 8 and cover pixels 0 to 9.
        const int half = pen_width_ / 2;
        p->setPen(QPen(to_qcolor(pen_), pen_width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawRect(QRect(r.left + half, r.top + half, r.width() - 1 - 2 * half, r.height() - 1 - 2 * half));
        changed(r);
    }
}

void Dc::ellipse(const rect& r)
{
    if (!image_ || empty(r))
        return;
    image_painter p(*image_, clip_);
    if (pen_null_)
        p->setPen(Qt::NoPen);
    else
        p->setPen(QPen(to_qcolor(pen_), pen_width_));
    if (brush_null_)
        p->setBrush(Qt::NoBrush);
    else
        p->setBrush(to_qcolor(brush_));
    // Qt centres the pen on the shape's edge, so a one-pixel pen adds a pixel: a width of 10 is
    // passed as 9 and drawn 10 wide.
    p->drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    changed(rect{r.left - pen_width_, r.top - pen_width_, r.right + pen_width_, r.bottom + pen_width_});
}

void Dc::polygon(const std::vector<point>& points)
{
    if (!image_ || points.size() < 2)
        return;
    QPolygon poly;
    // Starts from the first point, since starting from zeros would stretch the box to the origin.
    rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const point& pt : points) {
        poly << QPoint(pt.x, pt.y);
        bounds.left = std::min(bounds.left, pt.x);
        bounds.top = std::min(bounds.top, pt.y);
        bounds.right = std::max(bounds.right, pt.x);
        bounds.bottom = std::max(bounds.bottom, pt.y);
    }
    image_painter p(*image_, clip_);
    if (pen_null_)
        p->setPen(Qt::NoPen);
    else
        p->setPen(QPen(to_qcolor(pen_), pen_width_));
    if (brush_null_)
        p->setBrush(Qt::NoBrush);
    else
        p->setBrush(to_qcolor(brush_));
    // Qt joins the last point to the first, so callers needn't repeat it.
    p->drawPolygon(poly, Qt::OddEvenFill);
    changed(rect{bounds.left - pen_width_, bounds.top - pen_width_, bounds.right + pen_width_ + 1,
                 bounds.bottom + pen_width_ + 1});
}

void Dc::gradient_rect(const rect& r, colour c1, colour c2, bool vertical)
{
    if (!image_)
        return;
    // The plat:: prefix is needed: inside the class the plain name finds this method, not the free
    // function.
    plat::gradient_rect(*image_, clip_, r, c1, c2, vertical);
    changed(r);
}

void Dc::gradient_triangle(const gradient_vertex& a, const gradient_vertex& b, const gradient_vertex& c)
{
    if (!image_)
        return;
    plat::gradient_triangle(*image_, clip_, a, b, c);
    // The vertices' extremes are inclusive, so 1 is added on the right and at the bottom.
    changed(rect{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}) + 1,
                 std::max({a.y, b.y, c.y}) + 1});
}

void Dc::blit(int x, int y, int w, int h, const pixel_image& src, int sx, int sy)
{
    if (!image_)
        return;
    const rect target = intersect(clip_, rect{x, y, x + w, y + h});
    for (int ty = target.top; ty < target.bottom; ++ty)
        for (int tx = target.left; tx < target.right; ++tx) {
            // Goes back from each target pixel to its source: with x 10 and sx 5, column 12 reads
            // column 7. Target pixels whose source falls outside src keep what they had.
            const int fx = sx + (tx - x), fy = sy + (ty - y);
            if (fx < 0 || fy < 0 || fx >= src.width || fy >= src.height)
                continue;
            image_->pixels[static_cast<size_t>(ty) * image_->width + tx] =
                src.pixels[static_cast<size_t>(fy) * src.width + fx];
        }
    changed(target);
}

void Dc::draw_image(const rect& target, const pixel_image& src, const rect& source, bool blend)
{
    // Empty rectangles must be turned away here, because the target's width and height are
    // divisors below.
    if (!image_ || empty(target) || empty(source) || src.width <= 0 || src.height <= 0)
        return;
    const rect visible = intersect(clip_, target);
    const long long tw = target.width(), th = target.height();
    const long long sw = source.width(), sh = source.height();
    for (int ty = visible.top; ty < visible.bottom; ++ty) {
        // Measured from target.top, not visible.top, so a partly clipped redraw picks the same
        // source rows as a full one. Four source rows on eight target rows read 0,0,1,1,2,2,3,3.
        // The 64-bit product avoids overflow.
        const long long fy = source.top + (static_cast<long long>(ty - target.top) * sh) / th;
        if (fy < 0 || fy >= src.height)
            continue;
        for (int tx = visible.left; tx < visible.right; ++tx) {
            const long long fx = source.left + (static_cast<long long>(tx - target.left) * sw) / tw;
            if (fx < 0 || fx >= src.width)
                continue;
            const std::uint32_t p = src.pixels[static_cast<size_t>(fy) * src.width + static_cast<size_t>(fx)];
            std::uint32_t& d = image_->pixels[static_cast<size_t>(ty) * image_->width + tx];
            const std::uint32_t a = p >> 24;
            // Opaque pixels, and all pixels without blend, are copied with alpha forced to 255;
            // alpha 0 falls through both branches and leaves the target alone.
            if (!blend || a == 255) {
                d = 0xFF000000u | (p & 0x00FFFFFFu);
            } else if (a != 0) {
                std::uint32_t out = 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const std::uint32_t s = (p >> shift) & 0xFF, t = (d >> shift) & 0xFF;
                    // Adding 127 rounds to nearest: source 10 over 0 at alpha 200 is 2000/255,
                    // about 7.8, and gives 8 where plain division gives 7.
                    out |= ((s * a + t * (255 - a) + 127) / 255) << shift;
                }
                d = out;
            }
        }
    }
    changed(visible);
}

} // namespace plat
