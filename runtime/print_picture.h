#pragma once
// Pictures of PRINT and PRINT USING: finding the field of an item, and the
// text and number fields themselves.
//
// A picture is literal text with fields. Field characters are # * + $ (a
// number field) and ! \ & (a text field: "!" the first character, "\...\"
// as many characters as the field is wide, "&" the whole text). In literal
// text "_" makes the next character a literal. The fields are used by the
// items of a statement in turn, and the picture starts over when the
// statement has more items than the picture has fields.
#include <cstdint>

#include "runtime/print_text.h"

namespace wolm {

// A number field. Its grammar: an optional leading "+"; a run of "#", "$"
// and "*" in which a leading "**$" (asterisk fill and dollar sign), a
// leading "**" (asterisk fill) and "$$" anywhere (dollar sign) take two or
// three places and every other character one digit place; then ",." (the
// comma, which takes a place, turns thousands separators on) or "."
// followed by the "#" decimals; then an optional trailing "-" or "+" when
// no leading "+" was given. A field may also start with ".".
struct picture_number_field {
    int32_t start = 0;        // offset of its first character
    int32_t end = 0;          // offset behind its last character
    bool leading_plus = false;
    bool asterisk_fill = false;
    bool dollar_sign = false;
    bool thousands = false;
    bool has_point = false;
    int32_t places = 0;       // digit places, leading "+" and comma included, decimals included
    int32_t decimals = 0;
    char trailing_sign = 0;   // '-', '+' or 0
};

// Offset where the picture part of item n (1-based) starts. n < 1 counts
// as 1.
int32_t picture_item_start(const char* picture, int32_t n);

// Parses the number field that begins at offset at (on one of # * + $ .).
picture_number_field picture_parse_number(const char* picture, int32_t at);

// Appends literal text from offset at up to the next field character (or
// also "." when stop_at_point), taking "_" as escape; returns the offset
// where it stopped.
int32_t picture_copy_literal(const char* picture, int32_t at, bool stop_at_point, print_text* out);

// PRINT of a text item through the picture part starting at offset at:
// the literal text up to the first text field character (copied as it
// stands), the field filled from item, and the literal text behind it up to
// the next field character or ".".
void picture_format_text(const char* picture, int32_t at, const char* item, int32_t item_len, print_text* out);

} // namespace wolm
