/*
 * Takes a test from strings to a drawable chart in two steps: spec fills a chart_spec, whose other
 * fields the test may still set, and ready parses it into a chart_state owned by the caller. The
 * fonts are made on the canvas passed in, so the chart has to be drawn on that same canvas.
 */
#pragma once
// A chart model parsed on the fake surface and made ready for drawing as
// __chart_draw makes it (background white, fonts made, "M" measured).
#include <memory>

#include "print/charts/chart_draw.h"
#include "print/charts/chart_font.h"
#include "print/charts/chart_parse.h"
#include "tests/print/chart_fake_canvas.h"

namespace chart_test {

inline std::unique_ptr<wolm::chart_state> ready(fake_canvas& dc, const wolm::chart_spec& spec, int direct = 0)
{
    using namespace wolm;
    std::unique_ptr<chart_state> s = __chart_parse(dc, direct, 100, 1, spec);
    s->colour_in_use = plat::make_rgb(255, 255, 255);
    s->contrast_colour = chart_contrast(s->colour_in_use);
    s->text_colour = s->contrast_colour;
    s->font = __chart_font(dc, s->general_font, nullptr, 0, 0, 0, s->zoom);
    s->font_90 = __chart_font(dc, s->general_font, nullptr, 0, 900, 0, s->zoom);
    // Must come before measuring: text_extent uses the selected font, and em_w and em_h would
    // otherwise describe another one.
    dc.select_font(s->font);
    const plat::extent em = dc.text_extent("M");
    s->em_w = em.cx;
    s->em_h = em.cy;
    return s;
}

inline wolm::chart_spec spec(const char* kind, const char* x_axis, const char* x_data, const char* y_axis,
                             const char* y_data, const char* series = "")
{
    wolm::chart_spec s;
    s.kind = kind;
    s.separator = ";";
    s.legend = "N";
    s.x_axis = x_axis;
    s.x_data = x_data;
    s.y_axis = y_axis;
    s.y_data = y_data;
    s.series = series;
    return s;
}

} // namespace chart_test
