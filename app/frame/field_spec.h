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
};

// The descriptor text of the field.
std::string md_field_desc(const md_field_spec& f);

// Button style of the masks' push buttons.
extern const char* const md_button_style;

} // namespace qz4
