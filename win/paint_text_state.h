#pragma once
// The text output state: the values every text item is drawn with. Code
// that changes them for one item sets them back afterwards; a paint item
// records them when it is added, and the repaint restores them before it
// draws the item again (text_state_save / text_state_restore).
//
// text_attribute (the colour pair as set by COLOR) lives with the character
// screen's colours (runtime/con_colour.h).
#include <cstdint>

#include "plat/dc.h"

namespace wolm {

extern int out_font_attr;        // font class (bit 0 set: fixed pitch); 1
extern int out_font_size;        // percent of the cell; negative: points; 100
extern int out_rotation;         // degrees
extern int out_frame_style;      // -2 invalidate only, -1 clipped, 0 plain, 1..12 frames, 14/15 titles
extern int out_highlight;
extern int out_mark;
extern int out_field_box;        // cleared by every drawn item
extern int out_amount_align;
extern int out_date_field;
extern int amount_alignment;     // 0, 1, 2 (default 2 left-aligned)
extern int out_clip_field;
extern int out_clip_width;
extern int out_half_cell;
extern double out_half_cell_width;
extern int out_right_align;
extern int out_no_text;
extern int out_on_main;
extern int out_inset;
extern int out_text_rgb[3];      // any component negative: none
extern int out_back_rgb[3];
extern int line_graphics;        // 1: control codes translated, box characters as lines
extern int line_graphics_off;    // 1: box characters drawn as font characters
extern int run_split;            // 1: two blanks or two fillers end a run
extern int fixed_pitch_grid;     // 1: the grid font really is of fixed pitch
extern int draw_blink;           // the character screen's blink flag for new items

// A copy of the whole state (with text_attribute, the standard-colours
// setting and the current level).
struct text_state {
    int font_attr, font_size, rotation, frame_style, highlight, mark, field_box, amount_align, date_field;
    int amount_alignment_, clip_field, clip_width, half_cell;
    double half_cell_width;
    int right_align, no_text, on_main, inset;
    int text_rgb[3], back_rgb[3];
    int line_graphics_, line_graphics_off_, run_split_;
    int text_attribute_;
    int standard_colours;   // gr_standard_color
    int level;
    int blink;
};

text_state text_state_save();
void text_state_restore(const text_state& s);
// Back to the start values (tests, start-up).
void text_state_reset();

// When fg and bg are both 0..15: out_text_rgb is cleared, the text colour
// becomes palette entry fg and the background colour palette entry bg.
void __win_attr_colours(plat::Dc& dc, int fg, int bg);
// The text and background colours of colour class k (1..9, others count as
// 1) into dc; text_attribute := background x 16 + (foreground mod 16), plus
// 128 for a foreground above 15.
void __win_class_colours(plat::Dc& dc, int k);

} // namespace wolm
