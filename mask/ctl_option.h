#pragma once
// The option texts of control fields, read into their values. Columns are
// counted from 0; numbers are fixed-width decimal, blanks reading as 0; a
// text shorter than a column reads as blank there.
#include <string>

namespace wolm {

// Edit field (kind E).
struct edit_option {
    int max_length = 0;        // 0-4 (0 = none)
    int lines = 0;             // 5-6
    bool multi_line = false;   // 7
    bool hscroll = false;      // 8
    bool auto_hscroll = false; // 9
    bool vscroll = false;      // 10
    bool auto_vscroll = false; // 11
    bool password = false;     // 12
    bool want_return = false;  // 13
    bool border = false;       // 14
    char align = 'L';          // 15: L, Z, R
    bool own_font = false;     // 16
    int points = 0;            // 17-18
    bool bold = false;         // 19
    bool italic = false;       // 20
    std::string face;          // 21-35, trailing blanks cut
    bool read_only = false;    // 36
    bool rich = false;         // 38
};

// Combo box (L) and list box (I).
struct list_option {
    bool editable = false;     // 0 "M"
    bool sorted = false;       // 1
    int lines = 0;             // 2-3
    bool hscroll = false;      // 4 (I)
    int max_length = 0;        // 5-9, read when the text is longer than 10
    bool own_font = false;     // 10
    int points = 0;            // 11-12
    bool bold = false;         // 13
    bool italic = false;       // 14
    std::string face;          // 15-29
    bool no_vscroll = false;   // 30 "N" (I)
    bool extended = false;     // 31 (I)
};

// Scroll bar (O).
struct scroll_option {
    bool horizontal = false;   // 0 "H"
    int rows = 0;              // 1-3, tenths of a cell
    int width = 0;             // 4-6, tenths; 22-25 instead when the text is longer than 25
    int minimum = 0;           // 7-11
    int maximum = 0;           // 12-16
    int page = 0;              // 17-21
};

// Styled text (T).
struct static_option {
    int rows = 0;              // 0-2, tenths of a cell
    int width = 0;             // 3-5, tenths; 33-36 instead when above 0
    int points = 0;            // 6-7
    std::string face;          // 8-22
    char align = 'L';          // 23
    bool disabled = false;     // 24
    bool no_wrap = false;      // 25
    bool no_prefix = false;    // 26
    bool border = false;       // 27
    bool sunken = false;       // 28
    bool client_edge = false;  // 29
    bool modal_frame = false;  // 30
    bool bold = false;         // 31
    bool italic = false;       // 32
};

edit_option fld_read_edit_option(const char* option);
list_option fld_read_list_option(const char* option);
scroll_option fld_read_scroll_option(const char* option);
static_option fld_read_static_option(const char* option);

// Field n (1-based) of a ";"-separated text; "" when it has fewer fields.
std::string fld_option_field(const char* text, int n);

} // namespace wolm
