#pragma once
// The paint list of each window level: everything drawn on a level is
// recorded here in drawing order, so that a repaint can draw the level again
// from scratch (paint_level.h). One head item per level; items after it.
#include <string>

#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace wolm {

struct box_object;

// Kind letters of paint items.
constexpr char paint_text = '1';
constexpr char paint_line = '2';
constexpr char paint_fill = '3';
constexpr char paint_squares = '4';
constexpr char paint_box = '5';
constexpr char paint_picture = '6';
constexpr char paint_ellipse = '7';
constexpr char paint_gradient = '8';
constexpr char paint_polygon = '9';

struct paint_item {
    char kind = 0;            // 0 for the head
    double row = 0, column = 0;
    double far_row = 0, far_column = 0;
    int rgb[3] = {-1, -1, -1};   // colour (text items: unused)
    int rgb2[3] = {-1, -1, -1};  // second colour of a gradient
    int direction = 0;        // gradient direction; ellipses and polygons: the fill flag
                              // (ellipses keep their radius in far_row, square grids
                              // their row and column steps in far_row and far_column)
    int frame_style = 0;      // lines, ellipses, polygons: the pen width; square grids: the square size
    int size_percent = 100;
    int right_aligned = 0;
    int blink = 0;            // recorded with the character screen's blink flag
    int level = 0;            // head: the level the list belongs to
    double width = 0;         // text runs: the width in cells
    std::string text;         // code page 850; pictures: the file name
    text_state state{};       // the text output state when the item was added
    box_object* box = nullptr;  // kind "5": the box (owned by the level's box list)
    paint_item* next = nullptr;
};

// The head of each level's list is levels[level].paint_list
// (win/win_level.h); null while the level has none yet.

// A zeroed head item (ownership passes to the caller).
paint_item* __gr_paint_list_new();
// Frees a head and every item after it. Null is harmless.
void __gr_paint_list_free(paint_item* head);

// The head of a level's list, made when missing (null for no level).
paint_item* gr_paint_head(int level);

// Records an item on the current level's list (made first when missing)
// as a character screen would keep it (gr_paint_record.cpp):
// - a picture ("6") replaces the pictures of its name at its place;
// - a line ("2") or filled box ("3") replaces its twin at the same corners
//   (of a text style not above the current one); a filled box also removes
//   the lines and boxes inside it; with a foreground colour (out_text_rgb)
//   that is not set nothing is recorded, so such a box erases what it covers;
// - a text run ("1") of the same place, length, size, rotation and
//   alignment as an older one overwrites that one, moved to the end (a
//   field's text, printed in its box, overwrites the field's older text
//   at its place whatever its length); else
//   it cuts what it overwrites of the runs of its row in fixed-pitch fonts,
//   and a full-width run at column 1 replaces its whole row; a run with
//   text style -1 (continuous output) is invalidated at once;
// - with text style -2 nothing is recorded (such output is never repainted).
// The text is copied, the text output state and the blink flag recorded; a
// blinking item starts the blink timer when it is not running. Returns the
// item for the caller to fill in its colours and other fields, or null
// when nothing was recorded.
paint_item* __gr_paint_add(char kind, double row, double column, double far_row, double far_column,
                           const char* text, int length);
// Appends a copy of an item (kind, text, geometry, colours, state) at a new
// row and column, its far position moved along.
paint_item* __gr_paint_copy_item(double row, double column, const paint_item* item);
// Removes every item of the current level except pictures ("6").
void __gr_paint_keep_pictures();
// Removes the items of the current level that start on rows first..last
// (an item's row counted by its cell), pictures and boxes excepted: what a
// list draws again over whole rows replaces what it drew there before. 1.
int gr_paint_remove_rows(int first, int last);
// Removes the pictures at row, column (any when both are 0) with that file
// name (any when empty) from the current level's list. 1.
int __gr_paint_remove_picture_at(double row, double column, const char* name);

// The items of a level after the head, in order (null when none).
paint_item* gr_paint_first(int level);
int gr_paint_count(int level);

// The blink timer (timer 1 of the main window): started by the first
// blinking item, stopped by the tick that finds none.
extern int blink_timer_running;
extern int blink_phase;
extern int refresh_interval_ms;
void __gr_start_refresh_timer();

// Keeps the lists in step with the window stack (opened levels get a head,
// destroyed levels lose their list, moved levels take theirs along). Called
// once at start-up.
void gr_paint_lists_attach();

} // namespace wolm
