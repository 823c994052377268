// The field descriptor of an input line.
#include "mask/input_line_desc.h"

#include <cstdio>
#include <cstring>

#include "mask/field_desc.h"
#include "mask/input_line_picture.h"
#include "mask/rt_mask_desc.h"
#include "runtime/str_case.h"

namespace wolm {

// Builds a field descriptor as text with fixed columns. msk_input_desc copies the template of the
// picture's kind, overwrites position, width and decimals through put_number, and places each
// option letter in the column its rule names. Allowed characters and the picture come last. A
// refused letter ends the work at once, leaving out partly built.
const char* const input_template_text = "000000000 NHDJIAJ           N000000A00              000";
const char* const input_template_number = "000000000JNHDJI             N000000N00              000";
const char* const input_template_date = "000000000NNHDJIAJ           N000000D00              000";

namespace {

void put_number(std::string& out, int column, int digits, int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    // Keeps the last digits, so the field's width never changes: 7 in three columns gives "007",
    // 123 in two gives "23".
    out.replace(static_cast<size_t>(column), static_cast<size_t>(digits), buf + std::strlen(buf) - digits);
}

// One option letter: its column, the letters accepted, its error code and
// whether it applies to texts only / numbers only.
struct option_rule {
    int column;
    const char* accepted;
    int code;
    bool text_only;
    bool number_only;
};

// Indexed by the letter's position in options, so the order matters: the third letter is checked
// by entry 2, the colour.
constexpr option_rule rules[8] = {
    {fd_negative, "JN", rt_bad_negative, false, true},
    {fd_blink, "JN", rt_bad_blink, false, false},
    {fd_colour, "DEIMNSU", rt_bad_colour, false, false},
    {fd_enabled, "JN", rt_bad_enabled, false, false},
    {fd_io_mark, "IA", rt_bad_io_mark, false, false},
    {fd_case, "AGK", rt_bad_case, true, false},
    {fd_char_class, "JN", rt_bad_char_class, true, false},
    {fd_auto_leave, "JN", rt_bad_auto_leave, false, false},
};

} // namespace

int msk_input_desc(int kind, int row, int column, int width, int decimals, const str_obj* options,
                     const str_obj* picture, std::string& out)
{
    out = kind == picture_number ? input_template_number
          : kind == picture_date ? input_template_date
                                 : input_template_text;
    put_number(out, fd_row, 2, row);
    put_number(out, fd_column2, 2, column);
    put_number(out, fd_column, 3, column);
    put_number(out, fd_width, 3, width);
    put_number(out, fd_decimals, 2, decimals);

    const char* letters = options && options->data ? options->data : "";
    const int n = options && options->data ? options->len : 0;
    for (int i = 0; i < n && i < 8; ++i) {
        const option_rule& r = rules[i];
        const bool applies = (!r.text_only || kind == picture_text) && (!r.number_only || kind == picture_number);
        if (!applies) {
            // The letter is not checked, and the blank also replaces what the template had there.
            out[r.column] = ' ';
            continue;
        }
        const char c = str_upper_char(letters[i]);
        // strchr also finds the terminating zero, so '\0' needs its own test.
        if (c == '\0' || !std::strchr(r.accepted, c))
            return r.code;
        out[r.column] = c;
    }
    if (n > 8 && kind == picture_text) {
        std::string area(letters + 8, static_cast<size_t>(n - 8));
        // Padded or cut to 20: with 12 characters, ten fill the first area and two plus eight
        // blanks the second.
        area.resize(20, ' ');
        out.replace(fd_allowed1, 10, area, 0, 10);
        out.replace(fd_allowed2, 10, area, 10, 10);
    }
    if (picture && picture->data)
        out.append(picture->data, static_cast<size_t>(picture->len));
    return 0;
}

} // namespace wolm
