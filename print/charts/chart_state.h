#pragma once
// The chart model: what a chart description (chart_parse.h) becomes and
// what the drawing reads. Drawing never reads the description again.
//
// The description, in its order (the order of the "@B" record as well):
// kind ('L' line, 'B' bar, 'P' pie), separator of the items of the nine
// strings, legend ('N' none, 'L', 'R', 'B', 'T'), options, appearance,
// title, horizontal axis, its data, vertical axis, its data, series names,
// colours. Texts are code page 850, as the program holds them.
#include <memory>
#include <string>
#include <vector>

#include "plat/canvas.h"

namespace wolm {

// Result codes of the chart operations.
constexpr int chart_ok = 0;
constexpr int chart_none_removed = 7400;
constexpr int chart_plot_too_small = 7401;
constexpr int chart_no_values = 7402;
constexpr int chart_bad_separator = 7404;
constexpr int chart_bad_legend = 7405;
constexpr int chart_bad_kind = 7406;
constexpr int chart_bad_x_axis = 7407;
constexpr int chart_bad_y_axis = 7408;
constexpr int chart_no_bitmap_name = 7409;
constexpr int chart_bad_place = 7410;
constexpr int chart_table_full = 7420;
constexpr int chart_first_paint_failed = 7421;

// x, y, width, height in device pixels.
struct chart_rect {
    int x = 0, y = 0, w = 0, h = 0;
    plat::rect box() const { return plat::rect{x, y, x + w, y + h}; }
    bool operator==(const chart_rect&) const = default;
};

// Room taken from the data rectangle for what sticks out of it.
struct chart_margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct chart_font_spec {
    int size = 0;                 // points; 0 the default
    std::string face;             // empty: not given
    plat::colour colour = 0;
    bool colour_given = false;
    bool bold = false, italic = false, underline = false;
    bool styles_given = false;
};

// One text in pieces: its words, or, wrapped, its lines.
struct chart_label {
    std::vector<std::string> pieces;
    std::vector<plat::extent> extents;  // per piece (exchanged when rotated)
    std::vector<int> offsets;           // running offset of each piece along a line
    int block_width = 0, block_height = 0;
    bool rotated = false;
};

// The labels of one kind (value labels, or the horizontal axis's labels)
// with their wrapped variants: by_lines[L - 1] holds every label wrapped
// into at most L lines with the largest block and line count among them.
struct chart_label_table {
    std::vector<chart_label> labels;
    int widest = 0, tallest = 0, max_words = 0;
    struct variant {
        std::vector<chart_label> labels;
        int widest = 0, tallest = 0, max_lines = 0;
    };
    std::vector<variant> by_lines;
    bool present() const { return !labels.empty(); }
};

struct chart_axis {
    char kind = 'T';              // 'T' texts, 'V' values
    int grid = 0;
    double px_per_step = 0;       // set by the axes layout
    double min = 0, max = 0;
    int steps = 1;
    int tick_count = 0;           // 'T': the points; 'V': steps + 1
    int label_sides = 0;          // 0, 1 or 2
    int zero_tick = -1;
    int zero_pos = 0;             // set by the axes layout (0: none)
    double min_step = 0;          // smallest difference of neighbouring values
    int increasing = 1, decreasing = 1;
    // 'T'
    int category_in_labels = 0;
    // 'V'
    std::string tick_suffix, tick_format;
    int show_value = 0;
    std::string value_prefix, value_suffix, value_format;
    int show_percent = 0;
    std::string percent_suffix, percent_format;
    std::vector<std::vector<double>> values;  // [series][point]
    std::vector<double> sums;                 // per series: sum of absolute values
};

struct chart_state {
    char kind = 'B';
    char legend = 'N';
    int direct = 0;               // 1 drawing straight into the caller's surface
    int zoom = 100;
    int em_w = 0, em_h = 0;       // the text "M" in the general font
    int pad = 0;                  // 3 points
    int line_width = 0, markers = 0, smooth = 0, series_coloured_labels = 0;
    int bars_3d = 0;
    int points = 0, series_count = 0, entries = 0;

    chart_label_table value_labels;   // labels[series * points + point]
    chart_label_table x_tick_labels;
    std::vector<std::string> y_tick_labels;
    std::vector<std::string> legend_texts;

    std::vector<plat::colour> colours;     // per entry
    std::vector<plat::brush> brushes;
    std::vector<plat::colour> pen_colours; // line charts: black in monochrome
    std::vector<std::string> dashes;       // line charts in monochrome
    std::vector<int> pulled_out;           // pies

    chart_axis x_axis, y_axis;

    std::string title_text;
    chart_font_spec title_font, general_font;
    bool background_given = false;
    plat::colour background_colour = 0;
    plat::colour colour_in_use = 0;        // background actually used
    int frame = 0, frame_thickness = 1, monochrome = 0;
    char value_label_orientation = 'A';
    int value_label_lines_pref = 0;
    char axis_label_orientation = 'A';
    int axis_label_lines_pref = 0;

    plat::colour text_colour = 0, contrast_colour = 0;
    plat::Font font = plat::no_font, font_90 = plat::no_font;

    // Pies and bar charts of one series colour (and list) each point; the
    // others each series.
    bool per_point() const { return kind == 'P' || (kind == 'B' && series_count == 1); }
    int entry(int series, int point) const { return per_point() ? point : series; }
};

} // namespace wolm
