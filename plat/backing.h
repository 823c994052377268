#pragma once
// Pixel images and the backing image of each window.
//
// Every program window has a backing image of its client size. The drawing
// context (dc.h) draws into it at any time, also outside a paint message;
// what was drawn is shown by the next pump. A region declared invalid gets a
// msg::paint (the window procedure repaints it into the backing image), and
// a window that is exposed without having been drawn gets one too. The
// caret (caret.h) is shown on top of the backing image, never drawn into it.
#include <cstdint>
#include <vector>

#include "plat/window.h"

namespace plat {

// A colour as 0x00RRGGBB.
using colour = std::uint32_t;
constexpr colour make_rgb(int r, int g, int b)
{
    return (static_cast<colour>(r & 0xFF) << 16) | (static_cast<colour>(g & 0xFF) << 8) |
           static_cast<colour>(b & 0xFF);
}
constexpr int red_of(colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int green_of(colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(colour c) { return static_cast<int>(c & 0xFF); }

// A plain image: width x height pixels, row by row from the top, each pixel
// 0xAARRGGBB with alpha 0xFF.
struct pixel_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Sizes the image; the part that stays keeps its pixels, new parts get fill.
    void resize(int w, int h, colour fill = make_rgb(255, 255, 255));
    // The colour at (x, y) (0x00RRGGBB); 0 outside the image.
    colour at(int x, int y) const;
};

// The backing image of a live window, made (client size, light grey) on
// first use and resized with the window. Null when the window does not exist.
// The pointer stays valid until the window is destroyed or resized.
pixel_image* backing_of(Window w);

// Frees the window's backing image (called when the window is destroyed;
// harmless for a window without one).
void backing_release(Window w);

// Declares a client rectangle invalid: the next pump sends msg::paint with
// it (united with other invalid parts) as the update rectangle.
void invalidate_rect(Window w, const rect& r);
void invalidate_window(Window w);

// Marks a client rectangle of the backing image as changed by drawing, so
// the next pump shows it (no paint message).
void backing_changed(Window w, const rect& r);

// While msg::paint is delivered: the update rectangle the procedure must
// repaint (empty outside a paint message).
rect paint_update_rect(Window w);

// Saves the window's backing image as a PNG file (with the caret when it is
// shown). false when the window does not exist or the file cannot be written.
bool save_window_png(Window w, const char* path);
// Saves a pixel image as a PNG file; false when the file cannot be written.
bool save_image_png(const pixel_image& image, const char* path);

namespace detail {
// The native widget's paint event of window w: sends msg::paint for
// whatever needs repainting (invalid parts, parts exposed without having
// been drawn), then shows the backing image and the caret on the widget.
// widget is the window's QWidget*, paint_event the QPaintEvent* being handled.
void backing_paint_event(Window w, void* widget, void* paint_event);
} // namespace detail

} // namespace plat
