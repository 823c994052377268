#pragma once
// The geometry of the message dialog: how its text is cut into lines and
// wrapped to the screen, how wide and tall its window becomes, where each
// button stands, and the descriptor and option texts of its buttons.
//
// Everything here is computed from its arguments alone (the text width is
// measured through the function handed in), so the dialog's shape can be
// worked out before a window is opened.
#include <string>
#include <string_view>
#include <vector>

namespace wolm {

constexpr int msg_box_max_buttons = 8;
// The break search looks at positions up to this one of a line.
constexpr int msg_box_break_search = 400;

// Layout results that show nothing.
constexpr int msg_box_too_wide = -1;
constexpr int msg_box_too_many = -2;

// Width of a text in cells for a font class and zoom.
using msg_measure_fn = double (*)(std::string_view text, int font_class, double zoom);

// The lines of a text: it ends a line at the separator and at a carriage
// return (CR LF counting as one end). A text always has at least one line;
// an end at the very end adds an empty last line.
std::vector<std::string_view> msg_box_lines(std::string_view text, char separator);

// One piece of a line as the wrapping cuts it.
enum class msg_piece_kind {
    whole,   // the rest of the line fits
    broken,  // cut at a break character (';' '-' ' ' ',' '.')
    cut,     // no break position fits: cut character by character
};

struct msg_piece {
    msg_piece_kind kind = msg_piece_kind::whole;
    std::string_view text;  // what is shown
    double width = 0;       // width of `text` in cells
    std::string_view rest;  // what follows on the line (for `whole`: empty)
};

// The next piece of `rest` at most max_width cells wide. A blank at the
// break position is dropped, any other break character stays at the end of
// the piece; the rest starts after the break position. A cut keeps at least
// one character.
msg_piece msg_box_next_piece(std::string_view rest, int max_width, msg_measure_fn measure, int font_class,
                               double zoom);

// What the layout needs to know.
struct msg_box_request {
    std::string_view text;
    char separator = ';';
    int button_count = 1;
    int font_class = 0;
    double zoom = 1.01;
    double button_height = 1.5;
    int button_width = 12;
    bool has_picture = false;
    bool picture_above = false;
    // Picture size in pixels (0 when it cannot be read) and the cell size.
    int picture_width = 0, picture_height = 0;
    bool picture_loaded = false;
    int cell_width = 8, cell_height = 16;
    int screen_cols = 80, screen_rows = 25;
    int win_pos_col = 0;
    msg_measure_fn measure = nullptr;
};

struct msg_button_place {
    int row = 0;
    int column = 0;
};

struct msg_box_layout {
    int result = 0;          // 0, msg_box_too_wide or msg_box_too_many
    int max_width = 0;       // widest text line in cells
    int pic_cols = 0;        // columns the picture takes at the left
    double pic_rows = 0;     // rows the picture takes
    double pic_exact = 0;    // picture width in cells
    int pic_width_cells = 0; // the picture's rounded-up width (pw)
    int text_lines = 0;      // the line count n after wrapping
    double text_rows = 0;    // the row position y after wrapping
    double widest = 0;
    int first_row = 0;       // buttons in the first row
    int second_row = 0;      // buttons in the second row
    int width = 0;           // window columns
    int height = 0;          // window rows
    int last_text_row = 0;
    std::vector<msg_button_place> buttons;  // one per button, in caption order
};

// Lays the dialog out (counting, wrapping, window size, button rows and
// places). With more than msg_box_max_buttons buttons the result is
// msg_box_too_many, when even two button rows do not fit msg_box_too_wide;
// the other members are then incomplete.
msg_box_layout msg_box_compute(const msg_box_request& request);

// The option text of a button from its style entry: "WOLM_TYPE_0" and the
// style digit 0 to 5 (an entry beginning with "@" gives the picture file
// name that follows it; anything else style 0), then ";", the button
// height rounded down to thousandths (a height below 0.5 or of 10 and more
// is written as 1), and ";;;J;J;L;A;".
std::string msg_box_option_text(std::string_view style_entry, double button_height);

// The descriptor of a pushbutton of the dialog at (row, column) with the
// given width: exit routine 1, colour class M, enabled, a picture of
// `width` "&" characters.
std::string msg_box_button_desc(int row, int column, int width);

// The i-th piece (0-based) of a list joined by the separator; the last
// piece takes the whole rest. Empty when the list has fewer pieces.
std::string_view msg_box_piece(std::string_view list, char separator, int index);

} // namespace wolm
