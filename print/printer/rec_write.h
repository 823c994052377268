#pragma once
// Writing the print recorder file: a recording job writes its pages as
// text records instead of drawing them. Records go to rec_fd (nothing is
// written while it is -1), each formatted whole and written at once.
//
// RECORD  FIELDS (blank-separated decimal numbers; twips from the page
//         origin, y downwards; colours as red, green, blue 0..255)
// "@S"    origin x, origin y; resolution x, y (dpi); number of colours
// "@N"    page width, page height (printable); orientation; paper bin
// "@F"    character width (0: the font's); character height; line height;
//         style; rotation; pitch 'P' or 'F'; face to the end of the line
// "@G"    cell width (five decimals); cell height; pen colour (red |
//         green << 8 | blue << 16); pen width
// "@C"    text colour; background colour (white: none)
// "@T"    x, y (right-aligned: the right edge of the cell); right-aligned
//         flag; text width; length n; one blank; n bytes of text in the
//         Windows code page
// "@D"    x, y of the first cell; count n; one blank; n line-drawing bytes
//         (code page 850), one per cell of the current "@G" cell
// "@R"    x, y, width, height; colour of the filled rectangle
// "@P"    x, y, width, height; size flag (0: the picture's own size, the
//         width and height being that size at the recording printer's
//         resolution; else stretched to width and height); the picture
//         file's name to the end of the line
// The program writes the records above. A file may also hold these, which
// the replay and the preview draw:
// "@I"    x, y of the centre; radius; fill flag; pen width; colour
// "@L"    x1, y1; x2, y2; colour; pen width
// "@Y"    unit (1 twips, 2 points, 3 millimetres, any other raster cells
//         counted from 1); colour; fill flag; pen width; point count; x and
//         y offset; cell width and height; one blank; the points "a,b" (a
//         the y, b the x value) separated by ";" (rec_read_polygon)
// "@B"    a chart: this line and nine more (print/charts/chart_render.h)
// Any other tag is passed over. Each tag's drawing is one handler: in the
// replay's table (rec_replay.cpp) and in the preview painter's choice
// by tag (print/preview/prev_paint.cpp).
// Numbers never go through the locale. A CR byte in a text is written as a
// blank, so that a record never spans two lines.
#include <string>
#include <string_view>

#include "print/printer/prn_job.h"

namespace wolm {

// Whether the job records and has a page open: the records of the drawing
// state ("@F", "@C", "@G") belong to a page, whose start repeats them.
bool rec_page_open(const prn_job& job);

void rec_write_document(const prn_job& job);
void rec_write_page(const prn_job& job);
void rec_write_colours(const prn_job& job);
void rec_write_pen(const prn_job& job);
void rec_write_font(int width, int char_height, int line_height, int style, int rotation, char pitch,
                      const std::string& face);
void rec_write_text(int x, int y, int right_aligned, int width, std::string_view text);
void rec_write_box(int x, int y, std::string_view chars);
void rec_write_rect(int x, int y, int width, int height, plat::colour c);
void rec_write_picture(int x, int y, int width, int height, int stretch, std::string_view file);

// COLORREF of a colour (red | green << 8 | blue << 16) and back.
unsigned long rec_colorref(plat::colour c);
plat::colour rec_colour_of(unsigned long colorref);

} // namespace wolm
