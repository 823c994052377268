#pragma once
// A drawing surface with the classic desktop's drawing model, for drawing
// that must look the same on a window, in a picture in memory and on paper:
// a pen, a brush (solid or hatched), a font with its text colour, a clip
// region that can be combined with other regions, rectangles, ellipses,
// polygons, pie segments, lines and text at any angle.
//
// Coordinates are pixels of the device (on paper its device units).
// Conventions: a rectangle, ellipse or pie fills and outlines the pixels
// left..right-1 and top..bottom-1; a line leaves out its end point; text is
// placed by the top left of its cell, turned about that point by the
// font's escapement; text bytes are code page 850, drawn transparently.
//
// The surfaces of this program come from the functions below and from
// PrintDevice::canvas(); tests implement the interface with fixed metrics.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/font.h"
#include "plat/region.h"

namespace plat {

enum class hatch { horizontal, vertical, backward_diagonal, cross, forward_diagonal, diagonal_cross };

// A fill: none, a solid colour, or black hatch lines over what lies beneath.
struct brush {
    enum class style { none, solid, hatched };
    style kind = style::solid;
    colour c = make_rgb(255, 255, 255);
    hatch pattern = hatch::horizontal;

    static brush solid(colour c) { return brush{style::solid, c, hatch::horizontal}; }
    static brush hatched(hatch h) { return brush{style::hatched, make_rgb(0, 0, 0), h}; }
    static brush none() { return brush{style::none, 0, hatch::horizontal}; }
    bool operator==(const brush&) const = default;
};

struct extent {
    int cx = 0, cy = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Device pixels per inch; the number of colours the device shows (-1:
    // more than a palette holds, 2: black and white).
    virtual int dpi_x() const = 0;
    virtual int dpi_y() const = 0;
    virtual int colours() const = 0;

    // The pen outlines and draws lines: width 0 or 1 one pixel.
    virtual void set_pen(colour c, int width) = 0;
    virtual void set_null_pen() = 0;
    virtual void set_brush(const brush& b) = 0;
    virtual void set_text_colour(colour c) = 0;

    // Fonts made for this surface; the caller deletes what it made. A
    // deleted font that is still selected leaves the default font selected.
    virtual Font create_font(const font_request& request) = 0;
    virtual void delete_font(Font f) = 0;
    virtual Font select_font(Font f) = 0;  // the font selected before
    virtual font_metrics metrics() const = 0;
    // The advance width of the text and the height of its line (ascent +
    // descent) in the selected font, whatever its escapement.
    virtual extent text_extent(std::string_view bytes) const = 0;
    virtual void text_out(int x, int y, std::string_view bytes) = 0;

    virtual void fill_rect(const rect& r, const brush& b) = 0;
    virtual void rectangle(const rect& r) = 0;
    virtual void ellipse(const rect& r) = 0;
    virtual void polygon(const std::vector<point>& points) = 0;  // alternate fill rule
    // The segment of the ellipse in r counter-clockwise from the radial
    // through `from` to the radial through `to` (the whole ellipse when the
    // two radials are one), outlined with the pen and filled with the brush.
    virtual void pie(const rect& r, point from, point to) = 0;
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;

    // The clip region: none means the whole device.
    virtual void set_clip(const Region* r) = 0;
    virtual std::optional<Region> clip() const = 0;

    // Copies the picture stretched into the target rectangle.
    virtual void draw_image(const rect& target, const pixel_image& image) = 0;

    // The whole drawing area of the surface.
    virtual rect area() const = 0;
};

// A surface on a picture in memory; the picture must outlive it.
std::unique_ptr<Canvas> canvas_for_image(pixel_image& image, int dpi_x, int dpi_y);
// A surface drawing where the context draws (its window's backing image or
// its picture), within the context's clip; what it drew is shown with the
// window's next pump. The context must outlive it.
std::unique_ptr<Canvas> canvas_for_dc(Dc& dc);

} // namespace plat
