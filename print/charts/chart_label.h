#pragma once
// Chart texts in pieces: split into words, measured in the selected font
// (upright, or turned by 90 degrees so that width and height exchange),
// wrapped into balanced lines, and drawn as blocks of text boxes on a
// brush. Value labels and the horizontal axis's labels are measured once
// per chart with every line count their longest label allows.
#include <string_view>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

// The words of a text: runs of blanks and line breaks (CR, LF) part them
// and are lost. A text without words is one empty piece.
chart_label __chart_label_new(std::string_view text);

// Measures the pieces in the selected font. Upright: the block is as wide
// as the widest piece and as high as all pieces together; rotated: the
// pieces lie side by side. With a blank's extent the running offsets are
// set (each piece starts a blank after the end of the one before).
void __chart_label_measure(chart_label& label, plat::Canvas& dc, bool rotated, const plat::extent* blank);

// The label wrapped into at most `lines` lines of about equal width, its
// words joined by single blanks; measured upright. The words must have
// been measured with a blank's extent.
chart_label __chart_wrap(const chart_label& label, int lines, plat::Canvas& dc);

// Draws the block with its top left at (x, y): upright pieces one under
// the other, each centred across; rotated pieces side by side from the
// left, each centred in the block's height.
void __chart_label_draw(const chart_label& label, plat::Canvas& dc, int x, int y, const plat::brush* background);
// One text in its box: the box less one pixel on every side filled with
// the brush (light grey without one), the text at its top left, or,
// rotated, running upward from its bottom left.
void __chart_text_box(plat::Canvas& dc, int x, int y, std::string_view text, int width, int height, bool rotated,
                      const plat::brush* background);

// Measures the value labels and the horizontal axis's labels in the
// general font and wraps each into 1 .. W lines (W its most words).
void __chart_layout_labels(chart_state& state, plat::Canvas& dc);

} // namespace wolm
