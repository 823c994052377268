#pragma once
// The choice of how value labels and the horizontal axis's labels are
// laid out: line count, orientation (horizontal or turned upward) and,
// when the room does not suffice, a condensed font. Every candidate of the
// preferences is scored; shrinking costs most, turning a little, and where
// no room is given the extent itself costs (0.4 a point along, 0.6 a point
// across).
#include <optional>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

struct chart_fit_candidate {
    int lines = 1;               // line count (1 .. W)
    int vertical = 0;            // 0 horizontal, 1 turned by 90 degrees
    double width_shrink = 0, height_shrink = 0;
    int score = 0;
};

// Picks the winner among the candidates of the preferences: orientation
// 'H', 'V' or any other letter for both; line count 0 for every count of
// the table (else that one, at most W). The room may be not given. dpi for
// turning pixels into points.
chart_fit_candidate chart_fit_choose(const chart_label_table& table, char orientation, int lines,
                                       std::optional<int> available_width, std::optional<int> available_height,
                                       int dpi_x, int dpi_y);

// The font for the labels (which 1: the horizontal axis's, 0: the value
// labels) in the room given, with the winner's orientation (1 vertical)
// and line-count index (0-based). The font is the general font or its
// turned version unless it had to shrink; the caller deletes any other.
plat::Font __chart_label_fit(chart_state& state, plat::Canvas& dc, int which, std::optional<int> available_width,
                             std::optional<int> available_height, int& orientation, int& line_index);

// Selects the general font again and deletes f unless it is the general
// font or its turned version.
void chart_drop_font(const chart_state& state, plat::Canvas& dc, plat::Font f);

} // namespace wolm
