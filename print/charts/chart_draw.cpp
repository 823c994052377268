/*
 * Paints a whole chart, either straight on the caller's canvas or in a picture in memory that is
 * passed on at the end. Colours are settled first, then fonts are made, then background, frame and
 * title are painted, which shrinks the inner rectangle. The legend and an "M" are measured in the
 * general font before the plot is drawn. The chart state carries the colours, fonts and sizes to
 * the drawing code, and its two fonts exist only during the call.
 */
#include "print/charts/chart_draw.h"

#include <algorithm>

#include "print/charts/chart_axes.h"
#include "print/charts/chart_font.h"
#include "print/charts/chart_pie.h"
#include "win/draw_convert.h"
#include "win/img_dib_draw.h"
#include "win/win_grid.h"

namespace wolm {

// Green weighs most and blue least: pure red gives 510 / 7 = 72 and so black, pure blue 255 / 7 =
// 36 and so white.
plat::colour chart_contrast(plat::colour background)
{
    const int r = plat::red_of(background), g = plat::green_of(background), b = plat::blue_of(background);
    return (b + 4 * g + 2 * r) / 7 > 69 ? plat::make_rgb(0, 0, 0) : plat::make_rgb(255, 255, 255);
}

void __chart_frame_title(chart_state& s, plat::Canvas& dc, const chart_rect& outer, chart_rect& inner)
{
    dc.fill_rect(outer.box(), plat::brush::solid(s.colour_in_use));
    const int thickness = s.frame ? s.frame_thickness : 0;
    if (s.frame) {
        // Without a brush the nested rectangles draw outlines only and leave the background just
        // painted; each one lies a pixel further in.
        dc.set_brush(plat::brush::none());
        for (int k = 0; k < s.frame_thickness; ++k)
            dc.rectangle(plat::rect{outer.x + k, outer.y + k, outer.x + outer.w - k, outer.y + outer.h - k});
        dc.set_brush(plat::brush::solid(s.colour_in_use));
    }
    int shift = 0;
    if (!s.title_text.empty()) {
        // Condensed step by step until the title fits the inner width.
        int width = 0;
        plat::Font font = plat::no_font;
        plat::extent e;
        for (;;) {
            font = __chart_font(dc, s.title_font, &s.general_font, 0, 0, width, s.zoom);
            const plat::Font before = dc.select_font(font);
            e = dc.text_extent(s.title_text);
            const int average = dc.metrics().ave_char_width;
            dc.select_font(before);
            if (e.cx <= inner.w || width == 1)
                break;
            // A font that is too wide is deleted before the next is made; the one that ends the
            // loop is kept for drawing and deleted after it.
            dc.delete_font(font);
            if (width > 0) {
                --width;
            } else {
                // The first guess shrinks the natural average width by the overshoot and one pixel
                // more: text of 300 in 200 pixels at average 8 gives 8 - 3.67, so 4. After that
                // the width falls by 1 each round, and at 1 the title is taken even if it is still
                // too wide.
                const double ratio = static_cast<double>(e.cx - inner.w) / e.cx;
                const double a = average;
                width = std::max(1, static_cast<int>(a - (a * ratio + 1)));
            }
        }
        const plat::Font before = dc.select_font(font);
        dc.set_text_colour(s.title_font.colour_given ? s.title_font.colour : s.text_colour);
        dc.text_out(inner.x + (inner.w - e.cx) / 2, inner.y + thickness, s.title_text);
        dc.set_text_colour(s.text_colour);
        dc.select_font(before);
        dc.delete_font(font);
        // The title's height plus half the space above it, so that half is repeated below: inner
        // top 10, outer top 0, thickness 2 and height 16 give 6 + 16 = 22.
        shift = (inner.y + thickness - outer.y) / 2 + e.cy;
    }
    inner.x += thickness;
    inner.y += thickness;
    inner.w -= 2 * thickness;
    inner.h -= 2 * thickness;
    inner.y += shift;
    inner.h -= shift;
}

int __chart_draw(int level, chart_state& s, const std::string* bitmap_name, plat::Canvas& device,
                 const chart_rect& outer_given, const chart_rect& inner_given, plat::colour background)
{
    chart_rect outer = outer_given, inner = inner_given;
    plat::pixel_image picture;
    std::unique_ptr<plat::Canvas> memory;
    if (!s.direct) {
        picture.resize(std::max(1, outer.w), std::max(1, outer.h));
        memory = plat::canvas_for_image(picture, device.dpi_x(), device.dpi_y());
        // The picture starts at the outer corner, so the inner rectangle is made relative to it
        // before outer itself is set to 0.
        inner.x -= outer.x;
        inner.y -= outer.y;
        outer.x = outer.y = 0;
    }
    plat::Canvas& dc = memory ? *memory : device;

    // Each colour builds on the one before: the contrast colour needs the background, and the text
    // colour falls back to the contrast colour.
    s.colour_in_use = s.background_given ? s.background_colour : background;
    s.contrast_colour = chart_contrast(s.colour_in_use);
    s.text_colour = s.general_font.colour_given ? s.general_font.colour : s.contrast_colour;
    dc.set_text_colour(s.text_colour);
    dc.set_pen(s.contrast_colour, 1);
    dc.set_brush(plat::brush::solid(s.colour_in_use));

    s.font = __chart_font(dc, s.general_font, nullptr, 0, 0, 0, s.zoom);
    s.font_90 = __chart_font(dc, s.general_font, nullptr, 0, 900, 0, s.zoom);

    __chart_frame_title(s, dc, outer, inner);

    const plat::Font before = dc.select_font(s.font);
    std::vector<plat::extent> legend_sizes;
    for (const std::string& t : s.legend_texts)
        legend_sizes.push_back(dc.text_extent(t));
    const plat::extent em = dc.text_extent("M");
    s.em_w = em.cx;
    s.em_h = em.cy;

    const int result = s.kind == 'P' ? __chart_pie(s, dc, inner, legend_sizes)
                                     : __chart_axis_chart(s, dc, inner, legend_sizes);

    dc.set_clip(nullptr);
    // The earlier font is selected again before the chart's fonts are deleted, so neither is
    // deleted while in use.
    dc.select_font(before);
    dc.delete_font(s.font);
    dc.delete_font(s.font_90);
    s.font = s.font_90 = plat::no_font;
    // A direct chart is finished here; bitmap_name has no effect on it.
    if (s.direct)
        return result;
    // The canvas drawing into the picture is released before the picture is handed on.
    memory.reset();
    if (bitmap_name) {
        const bool blank = bitmap_name->find_first_not_of(' ') == std::string::npos;
        __img_dib_to_clipboard(picture, blank ? nullptr : bitmap_name);
    } else {
        // The target position comes from outer_given, as outer was moved to 0.
        int x = outer_given.x, y = outer_given.y;
        if (level == 0 && !no_scroll_offset) {
            x -= scroll_offset_x;
            y -= scroll_offset_y;
        }
        device.draw_image(plat::rect{x, y, x + picture.width, y + picture.height}, picture);
    }
    return result;
}

} // namespace wolm
