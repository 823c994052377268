#pragma once
// The text output state: the values every text item is drawn with, one
// record, text_paint. Code that changes them for one item sets them back
// afterwards; a paint item records them when it is added, and the repaint
// restores them before it draws the item again (text_state_save /
// text_state_restore, or text_state_kept for a scope).
//
// text_attribute (the colour pair as set by COLOR) lives with the character
// screen's colours (runtime/con_colour.h); whether the grid font is of fixed
// pitch with the cell it was measured with (win/win_grid.h).
#include <cstdint>

#include "plat/dc.h"

namespace wolm {

struct text_paint_set {
    int out_font_attr = 1;          // font class (bit 0 set: fixed pitch)
    int out_font_size = 100;        // percent of the cell; negative: points
    int out_rotation = 0;           // degrees
    int out_frame_style = 0;        // -2 invalidate only, -1 clipped, 0 plain, 1..12 frames, 14/15 titles
    int out_highlight = 0;
    int out_mark = 0;
    int out_field_box = 0;          // cleared by every drawn item
    int out_amount_align = 0;
    int out_date_field = 0;
    int amount_alignment = 2;       // 0, 1, 2 (default 2 left-aligned)
    int out_clip_field = 0;
    int out_clip_width = 0;
    int out_half_cell = 0;
    double out_half_cell_width = 0;
    int out_right_align = 0;
    int out_no_text = 0;
    int out_on_main = 0;
    int out_inset = 0;
    int out_text_rgb[3] = {-1, -1, -1};  // any component negative: none
    int out_back_rgb[3] = {-1, -1, -1};
    int line_graphics = 1;          // 1: control codes translated, box characters as lines
    int line_graphics_off = 0;      // 1: box characters drawn as font characters
    int run_split = 1;              // 1: two blanks or two fillers end a run
    int draw_blink = 0;             // the character screen's blink flag for new items
};

extern text_paint_set text_paint;

// A copy of the whole state: the record with text_attribute, the
// standard-colours setting and the current level.
struct text_state : text_paint_set {
    int text_attribute_ = 0;
    int standard_colours = 0;   // gr_standard_color
    int level = 0;
};

text_state text_state_save();
void text_state_restore(const text_state& s);
// Back to the start values (tests, start-up).
void text_state_reset();

// Keeps the whole state for its scope and puts it back at its end.
class text_state_kept {
public:
    text_state_kept() : kept_(text_state_save()) {}
    ~text_state_kept() { text_state_restore(kept_); }
    text_state_kept(const text_state_kept&) = delete;
    text_state_kept& operator=(const text_state_kept&) = delete;

private:
    text_state kept_;
};

// When fg and bg are both 0..15: out_text_rgb is cleared, the text colour
// becomes palette entry fg and the background colour palette entry bg.
void __win_attr_colours(plat::Dc& dc, int fg, int bg);
// The text and background colours of colour class k (1..9, others count as
// 1) into dc; text_attribute := background x 16 + (foreground mod 16), plus
// 128 for a foreground above 15.
void __win_class_colours(plat::Dc& dc, int k);

} // namespace wolm
