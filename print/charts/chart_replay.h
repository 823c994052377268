#pragma once
// Drawing the "@B" record of a recorder file (chart_render.h): the preview
// hands over the page's record lines, the printing replay the open file.
#include <string>
#include <vector>

#include "plat/canvas.h"
#include "print/printer/rec_reader.h"

namespace wolm {

// first_line is the record's first line. With from_list 1 its further
// lines come from line_list (line_count entries), *line_index being the
// first line's place there; it is left on the last line taken. With
// from_list 0 they are read from file into first_line. Only a record of
// all ten lines is drawn, on dc at the zoom, moved by page_top - y_scroll
// down and x_scroll left (pixels); the lines of a record cut short stay
// taken.
void __chart_replay(int from_list, plat::Canvas* dc, rec_reader* file, std::string& first_line,
                    const std::vector<std::string>* line_list, int line_count, int* line_index, double page_top,
                    double x_scroll, double y_scroll, int zoom, int colour_mode);

} // namespace wolm
