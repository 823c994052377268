#pragma once
// The character screen: each window level is a grid of rows and columns
// with a cursor; LOCATE, PRINT, CLS, COLOR and SCREEN put text on it.
// Everything printed becomes a text item of the level's paint list and is
// drawn at once, so the level can be repainted, scrolled and cleared.
//
// The screen lives in the runtime; the drawing is done by the window layer
// through the hooks it installs (con_hooks). Without hooks the cursor and
// colours still work and nothing is drawn.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// What the screen needs to know of the current level.
struct con_level_info {
    int level = 0;
    int rows = 24, cols = 80;                 // W and H of PRINT
    int level_rows = 24, level_cols = 80;     // the level's own rows and columns
    int screen_rows = 24, screen_cols = 80;
    int embedded = 0;                         // LOCATE does not limit rows to the screen
};

struct con_hooks {
    con_level_info (*level_info)() = nullptr;
    // Adds a text item at the cell and draws it at once.
    void (*print_at)(double row, double column, const char* text, int32_t length) = nullptr;
    // The CLS title line: colour class 7, the mask-text font, style 1.
    void (*print_title)(double row, double column, const char* text, int32_t length) = nullptr;
    // Width of a text in cells with the level's font at the line-height zoom.
    double (*text_width_cells)(const char* text, int32_t length) = nullptr;
    // Frees the level's boxes, keeps only its pictures and clears its background.
    void (*clear_window)() = nullptr;
    void (*place_caret)(double row, double column, int type) = nullptr;
    // Moves the text items of a rectangle (0-based rows and columns) by n
    // rows, up (down 0) or down, and shows the result.
    void (*scroll)(int n, int first_row, int last_row, int first_col, int last_col, int down) = nullptr;
    void (*set_text_colours)(int foreground, int background) = nullptr;
    // Screen size: to the mode's size (rows/cols 0) or to rows x cols.
    void (*set_screen_size)(int rows, int cols) = nullptr;
    // PRINT's output attributes: taken into the drawing state before each
    // PRINT, the one-shot ones reset after it.
    void (*take_attributes)() = nullptr;
    void (*reset_attributes)() = nullptr;
};

// Installs the hooks (copied); null removes them.
void con_set_hooks(const con_hooks* hooks);
// The hooks installed now.
const con_hooks& con_installed_hooks();

// The cursor (1-based) and its fractional offsets.
extern int con_row, con_col;
extern double con_row_offset, con_col_offset;
extern int con_cursor_type;

// Output-mode switches other parts set while they draw.
extern int con_repaint_flag;
extern int con_menu_list_flag;
extern int con_field_edit_flags;   // any of the three field-editing flags
extern int con_line_height;        // percent, 100
extern int con_prop_wrap;          // 1: wrapped pieces are measured
extern int con_screen_mode;        // -1 until the first SCREEN
extern int con_title_shown;

int __con_locate(int row, int column, int cursor_type);
int __con_locate_real(double row, double column, int cursor_type);
// PRINT at the cursor: measured, wrapped and scrolled.
void __con_print(const char* text, int32_t length);
// One text item at a cell (an empty text does nothing); fractional rows and
// columns place it between cells.
void __con_print_at(double row, double column, const char* text, int32_t length);
void __con_cls_window();
// CLS with a title line (centred in row 2, at most 56 characters), screen
// mode and, with date_flag 1, today's date at the right of row 2.
void __con_cls(const str_obj* title, int mode, int date_flag);
// SCREEN mode (known by its given name __con_screen_mode).
void con_set_screen_mode(int mode);
int __con_color(int foreground, int background);
int __con_color_class(int colour_class_number);
int __con_query_color(int type);
int __con_normalize_colors(int* out_foreground, int* out_background, int foreground, int background);
void __con_scroll_up(int n, int first_row, int last_row, int first_col, int last_col);
void __con_scroll_down(int n, int first_row, int last_row, int first_col, int last_col);

// The screen's entries of PRINT's target table (screen_print,
// screen_column, screen_line_end, take_attributes, reset_attributes); the
// channel and printer entries are left as they are.
struct print_target_ops;
void con_fill_print_target(print_target_ops& ops);

// Cursor, switches and mode back to their start values (tests).
void con_screen_reset();

} // namespace wolm
