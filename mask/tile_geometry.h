#pragma once
// Where the parts of a tile control lie, its caption fonts, the number of
// tiles per row when the creator gives none, and the fitting of a control
// that does not fit into its window level.
//
// Units: the cell width cw and the character height ch of the screen font;
// a grid line is ch + 1 pixels. Cell positions are turned into pixels of
// the control's level (the creator's until the strip level exists, then
// the strip's). Per look two margins are used:
//
//   style   m (top gap, left margin)   mr (right margin, bottom band)
//   1 tabs             2                          3
//   2 staggered        4                          4
//   3 cards            2                          2
//
// In the looks 1 and 2 row_step is in character heights and col_step in
// cell widths; in the card look both are pixels.
#include "mask/tile_menu.h"

namespace wolm {

// Layout results.
constexpr int tile_layout_fits = 0;
constexpr int tile_layout_outside = -1;
constexpr int tile_layout_no_fit = -2;

int tile_margin(const tile_menu& t);        // m
int tile_margin_right(const tile_menu& t);  // mr

tile_rect __tile_strip_rect(const tile_menu& t);
tile_rect __tile_page_rect(const tile_menu& t);
// Strip, page and the bottom band (and the ring strip of the card look).
tile_rect __tile_control_rect(const tile_menu& t);
// Pixels for the tiles of a row, with the margins or without.
int __tile_usable_width(const tile_menu& t, bool with_margins);

// Makes sure t.font (and in the staggered look t.bold_font) exist and suit
// the current cell size and face. Captions wider than their tile are clipped
// at the tile's inner edge when drawn, so no font is narrowed for them.
void __tile_fonts(tile_menu& t);
// A caption font of size factor scale and weight mode (-1 as configured,
// 0 normal, 1 bold): the shared screen font when scale is 1.0 and the tab
// header font class equals the text font class, else a font of its own.
tile_font __tile_font_new(double scale, int weight_mode);
// Deletes a font unless it is shared; the record becomes empty.
void tile_font_free(tile_font& f);

// Width in pixels of a caption in a font.
int tile_text_width(const tile_font& f, const std::string& caption);
// The natural width of a tile: its caption in t.font (staggered look: the
// wider of t.font and t.bold_font) + 2 cw + its picture area.
int __tile_item_width(tile_menu& t, const tile_item& item);
// Widest and total natural width of all tiles, measured with t.font only.
void __tile_measure(tile_menu& t, int* widest, int* total);

// Sets t.columns from the usable width (without margins): all tiles in one
// row (count + 1) when they fit, else as many of the widest as fit, at least 1.
void __tile_auto_columns(tile_menu& t);

// Fits the control into its level: tile_layout_fits, tile_layout_outside
// when the page does not lie inside the level, tile_layout_no_fit when no
// squeezing makes it fit. May change row_step, col_step and drop the left
// and right margin, the rings and the bottom frame.
int __tile_layout(tile_menu& t);

} // namespace wolm
