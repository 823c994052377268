#pragma once
// The outer face of the charts: one operation takes a chart description
// and a target (a chart object on a window, a bitmap file, the clipboard,
// a drawing surface, or the "@B" record of a recorder file).
//
// The "@B" record: ten lines, each "@B " and a text:
// LINE  TEXT
// 1     "%d %d %d %d  %d %d %d %d  %c%c%c": outer rectangle x, y, width,
//       height; inner rectangle x, y, width, height (twips); kind,
//       separator and legend letters without blanks between them
// 2-10  options, appearance, title, horizontal axis, its data, vertical
//       axis, its data, series, colours, as given (a CR or LF in them is
//       written as a blank, so that the record keeps its ten lines)
#include <string>

#include "plat/canvas.h"
#include "plat/window.h"
#include "print/charts/chart_parse.h"
#include "print/charts/chart_state.h"

namespace wolm {

// Where the chart goes.
struct chart_place {
    // Cell position (1-based) and size in cells; in the bitmap modes pixels:
    // the chart's size (width, height) with a border of column and row.
    double row = 0, column = 0, height = 0, width = 0;
    int cell_height = 0, cell_width = 0;  // device units (twips when recording)
    // Given rectangles (x, y, width, height; twips), used with rects_given.
    int outer[4] = {0, 0, 0, 0};
    int inner[4] = {0, 0, 0, 0};
    // Drawing given rectangles: the chart moves down by page_top - y_scroll
    // and left by x_scroll (pixels).
    double page_top = 0, x_scroll = 0, y_scroll = 0;
};

constexpr int chart_mode_window = 0;
constexpr int chart_mode_bitmap = -1;
constexpr int chart_mode_clipboard = -2;

// mode 0: a chart object on the window (kept on `level`, painted now);
// -1: a ".BMP" file named bitmap_name; -2: the clipboard; any other: draw
// on dc, or with record_fd other than -1 write the "@B" record to that
// channel handle instead. colour_mode: 0 ask the device, 2 monochrome,
// other colour. 0, or 7404-7410 for a refused description or place, 7420
// when all graphic objects are in use, 7421 when a new chart object could
// not be painted (it stays), or the drawing's 7401 / 7402.
int __chart_render(int mode, int rects_given, plat::Window window, int level, plat::Canvas* dc, int record_fd,
                   const std::string& bitmap_name, int colour_mode, const chart_place& place, int zoom,
                   const chart_spec& spec);

// Checks the description (an empty separator becomes ';'): 0 or the code.
int chart_validate(chart_spec& spec);

// The file of the bitmap mode: the name without surrounding blanks, with
// ".bmp" when it holds no '.'.
std::string chart_bitmap_file(const std::string& name);

// Writes "@B ", the text (line breaks as blanks) and a line end to the
// channel handle.
void __chart_write_record(int handle, const std::string& text);

} // namespace wolm
