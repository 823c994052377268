// The page area's geometry.
#include "print/preview/prev_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wolm {

// Keeps the geometry of the page area in the shared prev_view and does all scroll arithmetic on
// it. Positions are counted in scroll steps, offsets in pixels, and page places in twips that are
// scaled at the zoom. prev_view_create sets scale, steps and document size, and prev_view_size
// then derives the limits from them, so they run in that order. The request functions only turn a
// scroll action into a distance in steps; prev_scroll_vertical and prev_scroll_horizontal limit
// that distance and move the view.
prev_view_t prev_view;

namespace {

int trunc(double v) { return static_cast<int>(v); }

const prev_document* shown() { return prev_doc_table.shown(); }

int page_count()
{
    const prev_document* d = shown();
    return d ? static_cast<int>(d->pages.size()) : 0;
}

const prev_page& page(int i) { return *shown()->pages[static_cast<std::size_t>(i)]; }

// One direction of the view, for the shared arithmetic.
struct axis {
    double& pos;
    double& offset;
    double& step;
    double& maximum;
};

int apply(axis a, double d)
{
    // Keeps the position between 0 and the maximum: at 3 of 10.6, a request of 20 becomes 7 and
    // one of -5 becomes -3. The result is the distance moved in pixels, negative towards the
    // start, and 0 when nothing moved.
    d = std::max(-a.pos, std::min(d, static_cast<double>(trunc(a.maximum - a.pos))));
    if (d == 0)
        return 0;
    const double old_offset = a.offset;
    a.pos += d;
    a.offset = trunc(a.step * a.pos);
    return trunc(a.offset - old_offset);
}

} // namespace

// twips_x is twips per pixel, 15 at 96 dpi: 1500 twips are 100 pixels at 100 % and 50 at 50 %.
double prev_h(double twips) { return twips / prev_view.twips_x * prev_view.zoom / 100.0; }
double prev_v(double twips) { return twips / prev_view.twips_y * prev_view.zoom / 100.0; }
double prev_page_top_px(const prev_page& p) { return prev_v(p.top); }
double prev_page_bottom_px(const prev_page& p) { return prev_v(p.top + p.height); }

void prev_view_create(int dpi_x, int dpi_y)
{
    prev_view_t& v = prev_view;
    v.zoom = std::clamp(v.zoom, prev_zoom_min, prev_zoom_max);
    v.twips_x = 1440.0 / (dpi_x > 0 ? dpi_x : 96);
    v.twips_y = 1440.0 / (dpi_y > 0 ? dpi_y : 96);
    // A step is a fifth of an inch in whole pixels, 19 at 96 dpi. It is set anew here because
    // prev_view_size may have enlarged step_y. The document size below needs the zoom and twips
    // values already set.
    v.step_x = (dpi_x > 0 ? dpi_x : 96) / 5;
    v.step_y = (dpi_y > 0 ? dpi_y : 96) / 5;
    const prev_document* d = shown();
    v.doc_width = d ? prev_h(d->width) : 0;
    v.doc_height = d ? prev_v(d->total_height) : 0;
    v.offset_x = v.step_x * v.pos_x;
    v.offset_y = v.step_y * v.pos_y;
}

void prev_view_size(int width, int height, prev_bar& horizontal, prev_bar& vertical)
{
    prev_view_t& v = prev_view;
    v.client_width = width;
    v.client_height = height;
    // A document of 2500 pixels in a view of 600 with steps of 19 gives 1900 / 19 + 1 = 101.
    v.max_y = height > v.doc_height ? 0 : (v.doc_height - height) / v.step_y + 1;
    if (v.max_y > prev_scroll_limit) {
        v.max_y = prev_scroll_limit;
        // For a very long document the step grows instead of the range, so that prev_scroll_limit
        // - 1 steps reach exactly the document's end.
        v.step_y = (v.doc_height - height) / (prev_scroll_limit - 1);
    }
    v.pos_y = std::min(v.pos_y, v.max_y);
    v.offset_y = v.step_y * v.pos_y;
    vertical = {trunc(v.max_y), trunc(height / v.step_y), trunc(v.pos_y)};
    v.max_x = width > v.doc_width ? 0 : (v.doc_width - width) / v.step_x + 1;
    v.pos_x = std::min(v.pos_x, v.max_x);
    v.offset_x = v.step_x * v.pos_x;
    horizontal = {trunc(v.max_x), trunc(width / v.step_x), trunc(v.pos_x)};
}

double prev_vscroll_request(prev_scroll request, bool ctrl, int thumb)
{
    const prev_view_t& v = prev_view;
    // At least 1, so that paging still moves in a view lower than one step.
    const double screen = std::max(static_cast<double>(trunc(v.client_height / v.step_y)), 1.0);
    switch (request) {
    case prev_scroll::line_up: return -1;
    case prev_scroll::line_down: return 1;
    case prev_scroll::page_up: return ctrl ? -__prev_page_step(0) : -screen;
    case prev_scroll::page_down: return ctrl ? __prev_page_step(1) : screen;
    case prev_scroll::thumb: return thumb - v.pos_y;
    case prev_scroll::top: return -v.pos_y;
    case prev_scroll::bottom: return v.max_y - v.pos_y;
    default: return 0;
    }
}

double prev_hscroll_request(prev_scroll request, int thumb)
{
    switch (request) {
    case prev_scroll::line_up: return -1;
    case prev_scroll::line_down: return 1;
    case prev_scroll::page_up: return -8;
    case prev_scroll::page_down: return 8;
    case prev_scroll::thumb: return thumb - prev_view.pos_x;
    default: return 0;
    }
}

int prev_scroll_vertical(double d)
{
    prev_view_t& v = prev_view;
    return apply({v.pos_y, v.offset_y, v.step_y, v.max_y}, d);
}

int prev_scroll_horizontal(double d)
{
    prev_view_t& v = prev_view;
    return apply({v.pos_x, v.offset_x, v.step_x, v.max_x}, d);
}

// Finds the last page that starts above y. A y exactly on a page's top still gives the page before
// it, which the callers allow for. Without pages the result is 0, so they test page_count first.
int __prev_page_at(double y)
{
    int found = 0;
    for (int i = 0; i < page_count(); ++i)
        if (prev_page_top_px(page(i)) < y)
            found = i;
    return found;
}

double __prev_page_step(int direction)
{
    const prev_view_t& v = prev_view;
    if (page_count() == 0)
        return 0;
    const double y = v.pos_y * v.step_y;
    const int i = __prev_page_at(y);
    const double t = prev_page_top_px(page(i));
    if (direction == 0) {
        // Back goes to the top of the current page, or by the height of the page before if the
        // view is already there. With pages of 1000 pixels and steps of 20, 1500 gives 25 steps
        // back to 1000.
        if (trunc(y) == trunc(t))
            return i == 0 ? 0 : prev_v(page(i - 1).height) / v.step_y;
        return std::max(v.pos_y - t / v.step_y, 1.0);
    }
    if (i == page_count() - 1)
        return 0;
    const double b = prev_page_bottom_px(page(i));
    double target = b / v.step_y;
    // When the page ends within the first step of the view, its end counts as reached and the next
    // page's end is the target. With 1000-pixel pages and steps of 20, 1500 goes 25 steps to 2000,
    // and 2000 goes 50 steps to 3000.
    if (trunc(b) >= trunc(y) && trunc(b) < trunc(y + v.step_y))
        target = prev_page_bottom_px(page(i + 1)) / v.step_y;
    return std::max(target - v.pos_y, 1.0);
}

bool prev_update_page_number(std::string& page_text)
{
    prev_view_t& v = prev_view;
    if (page_count() == 0)
        return false;
    const double y = v.pos_y * v.step_y;
    int i = __prev_page_at(y);
    const int bottom = trunc(prev_page_bottom_px(page(i)));
    // The same rule as in __prev_page_step: a page of which less than a step is left at the top
    // gives way to the next one.
    if (bottom >= trunc(y) && bottom < trunc(y + v.step_y) && i + 1 < page_count())
        ++i;
    if (i == v.shown_page)
        return false;
    // shown_page is an index from 0, current_page the number from 1 that the search uses.
    // page_text is left alone when false is returned.
    v.shown_page = i;
    v.current_page = i + 1;
    char text[32];
    std::snprintf(text, sizeof text, "Seite %d", i + 1);
    page_text = text;
    return true;
}

std::string prev_zoom_from_text(const std::string& field_text)
{
    std::size_t at = field_text.find_first_not_of(' ');
    long value = 0;
    bool negative = false;
    if (at != std::string::npos && (field_text[at] == '-' || field_text[at] == '+')) {
        negative = field_text[at] == '-';
        ++at;
    }
    // Reading stops at the first non-digit, so "150 %" gives 150. The cap in each pass keeps a
    // long row of digits from overflowing. Text without a number leaves 0, which becomes 100,
    // while "-50" ends at prev_zoom_min.
    for (; at != std::string::npos && at < field_text.size() && field_text[at] >= '0' && field_text[at] <= '9'; ++at)
        value = std::min(value * 10 + (field_text[at] - '0'), 1000000L);
    if (negative)
        value = -value;
    // A zoom past the range would make a page of millions of pixels, or
    // none: it is held within the range.
    prev_view.zoom = value == 0 ? 100 : static_cast<int>(std::clamp(value, static_cast<long>(prev_zoom_min),
                                                                      static_cast<long>(prev_zoom_max)));
    return prev_zoom_text();
}

std::string prev_zoom_text()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d %%", prev_view.zoom);
    return text;
}

void prev_view_rescale()
{
    prev_view_t& v = prev_view;
    if (v.zoom_at_creation <= 0)
        return;
    // A step does not grow with the zoom, so the number of steps must: from 100 to 150 %, position
    // 40 becomes 60. Call it once per change, before zoom_at_creation is set anew; a second call
    // would scale again.
    const double f = static_cast<double>(v.zoom) / v.zoom_at_creation;
    v.pos_x *= f;
    v.pos_y *= f;
}

} // namespace wolm
