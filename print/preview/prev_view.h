#pragma once
// The geometry of the preview's page area: twips to pixels at the zoom,
// the scroll steps, positions, offsets and maxima, the page under a point,
// the distance to the next page boundary, and the zoom read from its
// field. Pure arithmetic over the shown document; the page area's window
// (prev_display.h) applies it.
//
// pixels = twips / (twips per pixel) x zoom / 100, in floating point;
// truncated toward zero where an integer is needed.
#include <string>

#include "print/preview/prev_docs.h"

namespace wolm {

// The zoom is held within this range (percent).
constexpr int prev_zoom_min = 10;
constexpr int prev_zoom_max = 1000;
// The vertical scroll range never exceeds this many positions.
constexpr int prev_scroll_limit = 30000;

struct prev_view_t {
    int zoom = 100;                       // percent, as the setting holds it
    double twips_x = 15, twips_y = 15;    // twips per pixel (1440 / dpi)
    double step_x = 19, step_y = 19;      // pixels per scroll step
    double pos_x = 0, pos_y = 0;          // positions in steps
    double offset_x = 0, offset_y = 0;    // pixels scrolled out at the left and top
    double doc_width = 0, doc_height = 0; // the document in pixels
    int client_width = 0, client_height = 0;
    double max_x = 0, max_y = 0;          // maximum positions in steps
    int zoom_at_creation = 100;
    int shown_page = 1;                   // last index written into the page field
    int current_page = 1;                 // 1-based page number the search starts from
};

extern prev_view_t prev_view;

// The conversions at the view's zoom.
double prev_h(double twips);
double prev_v(double twips);
// A page's top and bottom in document pixels.
double prev_page_top_px(const prev_page& page);
double prev_page_bottom_px(const prev_page& page);

// The page area was made on a screen of dpi_x x dpi_y: factors and steps
// from the resolution, the shown document's size at the zoom, offsets from
// the positions.
void prev_view_create(int dpi_x, int dpi_y);

// The scroll bar of one direction: range 0..maximum, page, position.
struct prev_bar {
    int maximum = 0, page = 0, position = 0;
};
// The client area is now width x height: maxima (the vertical range kept
// within 30000 positions by enlarging the step), positions kept within
// them, offsets. Gives the two bars.
void prev_view_size(int width, int height, prev_bar& horizontal, prev_bar& vertical);

// The scroll requests of the page area.
enum class prev_scroll { line_up, line_down, page_up, page_down, thumb, top, bottom, none };
// The change in steps a vertical request asks for (with ctrl, page up and
// down go to a page boundary); thumb: the thumb's position.
double prev_vscroll_request(prev_scroll request, bool ctrl, int thumb);
// The same for the horizontal bar (pages are eight steps).
double prev_hscroll_request(prev_scroll request, int thumb);
// Applies a change of d steps to one direction, kept within 0..maximum:
// the pixels the contents move (new offset - old offset), 0 when nothing
// changed.
int prev_scroll_vertical(double d);
int prev_scroll_horizontal(double d);

// The last page of the shown document whose top in pixels lies above y;
// 0 when none.
int __prev_page_at(double y);
// Steps to the previous (direction 0) or next (1) page boundary.
double __prev_page_step(int direction);
// The page number the page field shows for the view's top: true when it
// changed (then shown_page and current_page are updated and page_text set).
bool prev_update_page_number(std::string& page_text);

// The zoom typed into the field: its leading integer ("150 %" gives 150),
// 100 for none or 0, held within 10..1000 %. Returns the field's new text
// ("%d %") and sets the view's zoom.
std::string prev_zoom_from_text(const std::string& field_text);
// The field's text for the view's zoom.
std::string prev_zoom_text();
// After a zoom change: both positions scaled by new zoom / zoom at creation.
void prev_view_rescale();

} // namespace wolm
