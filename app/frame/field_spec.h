#pragma once
// Field descriptors of a mask, written from their parts
// (mask/field_desc.h has the columns).
#include <string>

namespace qz4 {

// What a field is.
struct md_field_spec {
    md_field_spec(int r, int c, int w, char k, char t, int in = 0, int out = 0)
        : row(r), column(c), width(w), kind(k), type(t), entry(in), exit(out)
    {
    }
    int row = 0, column = 0;
    int width = 0;
    char kind = 'D';        // D entry, H a number variable, B button, C check box, R radio, E edit control
    char type = 'A';        // A text, N number, D date
    int entry = 0, exit = 0;
    bool enabled = true;
    int decimals = 0;
    bool leave_when_full = false;
    char text_case = 'A';   // A as typed, G upper case
    std::string picture;    // empty: by type ("&", "#", "^^.^^.^^^^")
    char value = ' ';       // R: the value the radio button stores
    char colour = 0;        // colour class letter; 0: N for an entry field, D otherwise
    char negative = 0;      // negative numbers J / N / blank; 0: N for a number, blank otherwise
    char char_class = 'J';  // J any character, N letters, digits and blank, blank: not asked
    char key = ' ';         // file key number (units digit) of a record field
    bool fixed_width = false;  // a control's variable of fixed width, written in place
    int file = 0;           // data file of a shown record variable (0 none)
    std::string style = "  ";  // text style, two characters; blanks: the field style
};

// A field of data file `file`'s record with the file's key digit `key`:
// shown, left when full, in the style of shown values; a number without
// case or character class.
md_field_spec md_record_spec(int row, int column, int width, char type, int file, char key);

// A field of data file `file`'s record with the key digit 0, in the colour of
// shown values: entered, or shown in the style of shown values; a number or
// date without case, character class or negatives.
md_field_spec md_file_field_spec(int row, int column, int width, char type, int file, bool entered);

// A program date (a number variable of eight digits, no negatives): entered
// and left when full, or shown in the style of shown values.
md_field_spec md_date_var_spec(int row, int column, bool entered, int entry = 0, int exit = 0);

// The descriptor text of the field.
std::string md_field_desc(const md_field_spec& f);

// Button style of the masks' push buttons.
extern const char* const md_button_style;
// Styles of the push buttons that save, delete and start a step.
extern const char* const md_save_style;
extern const char* const md_delete_style;
extern const char* const md_action_style;

} // namespace qz4
