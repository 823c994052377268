#pragma once
// The drawing context: pen, brush, font, text colour, background mode and
// clip rectangle, drawing into a window's backing image (shown by the next
// pump) or into a pixel image of its own. Coordinates are pixels of the
// window's client area (or of the image).
//
// Drawing follows the conventions the grid code relies on: filled and
// outlined rectangles and ellipses leave out their right and bottom edges,
// a line leaves out its end point, text is placed by the top of its line.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "plat/backing.h"
#include "plat/font.h"
#include "plat/gradient.h"

namespace plat {

class Canvas;

struct point {
    int x = 0, y = 0;
    bool operator==(const point&) const = default;
};

enum class bk_mode { transparent, opaque };

class Dc {
public:
    // A context on the window's backing image, clipped to the client area;
    // during msg::paint of that window, clipped to the update rectangle. A
    // context for a window that does not exist draws nothing (valid() false).
    // Below a strip the window keeps at its top (kept_band.h), if any.
    static Dc for_window(Window w);
    // The same over the whole client area, the kept strip included: for
    // what draws that strip.
    static Dc for_window_whole(Window w);
    // A context on an image of the caller's; the image must outlive it.
    static Dc for_image(pixel_image& image);

    bool valid() const { return image_ != nullptr; }
    Window window() const { return window_; }
    int width() const;
    int height() const;

    // Logical pixels per inch along x and y: the screen's for a window, 96
    // for an image unless its owner sets the device's resolution.
    int dpi_x() const { return dpi_x_; }
    int dpi_y() const { return dpi_y_; }
    void set_resolution(int dpi_x, int dpi_y);

    // Pen: width 0 or 1 draws one-pixel lines; null_pen draws no lines.
    void set_pen(colour c, int width = 1);
    void set_null_pen();
    // Brush: the fill of rectangles, ellipses and polygons; null: no fill.
    void set_brush(colour c);
    void set_null_brush();
    // Selects a font (no_font: a default face); returns the previous one.
    Font select_font(Font f);
    Font font() const { return font_; }
    colour set_text_colour(colour c);
    colour set_bk_colour(colour c);
    bk_mode set_bk_mode(bk_mode m);
    colour text_colour() const { return text_; }
    colour bk_colour() const { return bk_; }

    // The clip rectangle (always inside the drawing area).
    void set_clip(const rect& r);   // intersected with the area the context may draw in
    void reset_clip();
    rect clip() const { return clip_; }

    // Text (bytes as the selected font's charset reads them) with its top
    // left at (x, y), turned by the font's escapement; with opaque
    // background mode its box is filled with the background colour first.
    void text_out(int x, int y, std::string_view bytes);
    // The same, clipped to r as well; opaque fills r first.
    void text_out_clipped(int x, int y, const rect& r, bool opaque, std::string_view bytes);
    int text_width(std::string_view bytes) const;
    font_metrics metrics() const;
    // Text as text_out (or text_out_clipped to r), but no wider than width
    // pixels: a text that is wider is drawn with its glyphs narrowed (scaled
    // along x) to exactly that width, so that it keeps to the room it was
    // given without losing a character. Returns the width it took.
    int text_out_within(int x, int y, int width, std::string_view bytes);
    int text_out_within_clipped(int x, int y, int width, const rect& r, std::string_view bytes);
    // The width text_out_within takes for the text (at most width, when
    // width is above 0).
    int text_width_within(std::string_view bytes, int width) const;

    // r filled with a colour (brush and pen ignored).
    void fill_rect(const rect& r, colour c);
    // Outline with the pen, inside with the brush.
    void rectangle(const rect& r);
    void ellipse(const rect& r);
    void polygon(const std::vector<point>& points);  // alternate fill rule
    void move_to(int x, int y);
    void line_to(int x, int y);  // from the current position, leaving out (x, y)
    point position() const { return pos_; }
    void set_pixel(int x, int y, colour c);
    colour get_pixel(int x, int y) const;

    void gradient_rect(const rect& r, colour c1, colour c2, bool vertical);
    void gradient_triangle(const gradient_vertex& a, const gradient_vertex& b, const gradient_vertex& c);

    // Copies a w x h block of src from (sx, sy) to (x, y).
    void blit(int x, int y, int w, int h, const pixel_image& src, int sx, int sy);
    // Copies the part `source` of src stretched into target, taking the
    // nearest source pixel for each target pixel (rows and columns are
    // dropped or repeated, colours never mixed). With blend the pixels'
    // alpha lays them over what is there (alpha 0 leaves it unchanged);
    // without it alpha is ignored.
    void draw_image(const rect& target, const pixel_image& src, const rect& source, bool blend = false);

private:
    friend std::unique_ptr<Canvas> canvas_for_dc(Dc& dc);
    Dc() = default;
    void changed(const rect& r);
    void draw_text(int x, int y, const rect& clip, const rect& fill, std::string_view bytes, double x_scale = 1.0);
    int draw_within(int x, int y, int width, const rect& clip, std::string_view bytes);
    pixel_image* image_ = nullptr;
    Window window_ = no_window;
    int dpi_x_ = 96, dpi_y_ = 96;
    rect area_;   // what the context may draw in at all
    rect clip_;
    colour pen_ = 0;
    int pen_width_ = 1;
    bool pen_null_ = false;
    colour brush_ = make_rgb(255, 255, 255);
    bool brush_null_ = false;
    Font font_ = no_font;
    colour text_ = 0;
    colour bk_ = make_rgb(255, 255, 255);
    bk_mode mode_ = bk_mode::opaque;
    point pos_;
};

} // namespace plat
