#pragma once
// Boxes: framed groups and filled panels of a level, declared by a
// fixed-column descriptor and kept in the level's box list in declaration
// order. A box is drawn when declared (its fill) and on every repaint (fill
// from the paint list, then frame lines and title).
//
// Descriptor (at least 15 characters, columns 1-based):
// | columns | meaning |
// |---------|---------|
// | 1-2     | top row |
// | 3-5     | left column |
// | 6-7     | bottom row |
// | 8-10    | right column |
// | 11      | colour letter D, E, I, M, N, S or U |
// | 12-13   | frame style |
// | 14      | 128 + font class |
// | 15      | title position L left, R right, Z centred (blank: no title) |
#include <string>

#include "plat/dc.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace wolm {

struct box_object {
    int top = 0, left = 0, bottom = 0, right = 0;  // cells, inclusive
    char colour_letter = 'N';
    int style = 0;
    unsigned char attribute = 0;  // font class in the low 7 bits
    std::string title;            // position letter + text; empty: no title
    bool has_title = false;
    int standard_colours = 1;     // gr_standard_color when declared
    int mode = 1;                 // 2: the fill always runs
    int fill[3] = {-1, -1, -1};
    box_object* next = nullptr;
};

// Each level's boxes: levels[level].box_list (win/win_level.h).

// Vertical margin factor of box rectangles while the configuration dialog
// runs (0: the usual 2 pixels).
extern double box_vertical_margin_factor;

// Colour class of a colour letter: D 2, E 6, I 3, M 4, S 5, U 7, others 1.
int win_box_colour_class(char letter);

// mode 99: removes every box of the current level at the descriptor's top
// row and left column (with their paint items); 0. Other modes: declares a
// box on the current level (title from title_obj when given, else title;
// none when empty), records it in the paint list and draws its fill; 1.
int __win_define_box(int mode, const char* descriptor, const char* title, const str_obj* title_obj, int red,
                     int green, int blue);

// The pixel rectangle of a box with its margin (level coordinates).
plat::rect win_box_pixel_rect(const box_object& box, int level);

// Fill pass / frame pass of one box on dc.
void __win_draw_box(plat::Dc& dc, const box_object& box);
void __win_draw_box_frame(plat::Dc& dc, const box_object& box, int level);
// Frame pass of every box of the level on its window. 1.
int __win_redraw_boxes(int flag, int level);

// The title gap (left x, title y, right x) of a box with its rectangle r,
// measured in dc's selected font.
void __win_box_title_gap(plat::Dc& dc, const box_object& box, const plat::rect& r, int& gap_left, int& title_y,
                         int& gap_right);

// The first box of the level containing the cell: 2 when it is a plain box
// (style 0, 9 or 12 without fill colour), 1 otherwise, 0 when none. The
// colour letter goes to descriptor[12] when descriptor is given.
int __win_box_hit_cell(int level, int row, int column, char* descriptor, int* style, box_object** box);
// The first box of the current level containing the position: 1 or 0.
int __win_box_at(double row, double column, box_object** box);
// Its rectangle without margins (all 0 and result 0 when none).
int __win_box_rect(plat::rect& r, double row, double column);

// While a box is drawn: its drawing context (else null), which
// __win_set_text_colours reaches.
extern plat::Dc* box_drawing_dc;
// Applies the palette colours fg on bg to the box being drawn (both 0..15);
// nothing lasting when no box is being drawn.
void __win_set_text_colours(int foreground, int background);

// Frees the box list of a level.
void __win_free_box_list(int level);

} // namespace wolm
