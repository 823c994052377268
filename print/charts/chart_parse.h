#pragma once
// The chart description read into the chart model (chart_state.h).
//
// options      'L': line width, smooth lines, markers, value labels in the
//              colour of their series; 'B': three-dimensional bars
// appearance   background colour, frame, frame thickness, monochrome
//              (blank: by the colour mode), value label orientation and
//              line count, axis label orientation and line count, the
//              general font (four items)
// title        text, font (four items, falling back to the general font)
// axes         'T' texts: grid, label sides, category in value labels;
//              'V' values: grid, label sides, tick suffix, tick format,
//              minimum, maximum (empty: the data's), steps, show value,
//              value prefix, suffix and format, show percentage, its
//              suffix and format
// data         one item per point: a category text, or the values of all
//              series separated by commas ('*' pulls a pie slice out)
// series       legend texts; colours one "r,g,b" item per entry
#include <memory>
#include <string>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

// The description; the three letters are texts of one character.
struct chart_spec {
    std::string kind, separator, legend;
    std::string options, appearance, title, x_axis, x_data, y_axis, y_data, series, colours;
};

// The model of a valid description (letters and separator checked by the
// caller). dc measures the labels and tells the device's colours; direct 1
// for drawing straight into the caller's surface; colour_mode 2
// monochrome, 0 monochrome on a two-colour device, else colour (unless the
// appearance says).
std::unique_ptr<chart_state> __chart_parse(plat::Canvas& dc, int direct, int zoom, int colour_mode,
                                           const chart_spec& spec);

void __chart_free(std::unique_ptr<chart_state>& state);

} // namespace wolm
