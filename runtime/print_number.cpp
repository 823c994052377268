/*
 * Formats one number for printing and appends the text to out. split_value first cuts the value
 * into sign, integer digits and fraction digits. Without a picture these are joined with a sign
 * place in front and a blank behind; with one, a number field of the picture is filled with them
 * and the characters around it are copied as literals. The picture's text is built in a local
 * buffer, because the final sign shift works from the start of its text and must not touch what
 * out already holds.
 */
#include "runtime/print_number.h"

#include <cmath>

#include "runtime/num_text.h"
#include "runtime/print_picture.h"

namespace wolm {

namespace {

// The value split into sign, integer digits and fraction digits as the
// number text writes them: 15 significant digits, no exponent form, no
// trailing fraction zeros. Numbers below one have no integer digits.
struct number_parts {
    bool negative = false;
    print_text integer;
    print_text fraction;
};

void split_value(const print_value& value, number_parts* parts)
{
    if (value.mode == 2) {
        // The integer's own sign counts, so that -5 is printed as -5.
        int64_t v = value.v;
        parts->negative = v < 0;
        char digits[12];
        int32_t n = 0;
        uint64_t magnitude = static_cast<uint64_t>(v < 0 ? -v : v);
        // The digits come out lowest first and are added in reverse below. Testing at the end of
        // the loop gives zero its one "0".
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (n > 0)
            parts->integer.add(digits[--n]);
        return;
    }
    double x = value.x;
    // num_split_digits takes only finite, non-zero values, so the others are answered here as "0".
    if (x == 0.0 || !std::isfinite(x)) {
        parts->integer.add('0');
        return;
    }
    num_digits d;
    num_split_digits(x, &d);
    parts->negative = d.negative;
    int32_t count = 15;
    // Only zeros behind the point may go: 1200 has exponent 4, so count stops at 4 and the integer
    // part stays "1200".
    while (count > 1 && count > d.exponent && d.digit[count - 1] == '0')
        --count;
    if (d.exponent > 0) {
        // Integer places past the 15 known digits are filled with zeros: 1e20 has exponent 21 and
        // gets 15 digits and six zeros.
        for (int32_t i = 0; i < d.exponent; ++i)
            parts->integer.add(i < count ? d.digit[i] : '0');
        for (int32_t i = d.exponent; i < count; ++i)
            parts->fraction.add(d.digit[i]);
    } else {
        // The exponent is 0 or below here and counts the zeros behind the point: 0.05 has exponent
        // -1 and gives the fraction "05".
        parts->fraction.add_repeated('0', -d.exponent);
        parts->fraction.add(d.digit, count);
    }
}

// The sign place is a blank for a value that is not negative: -5 gives "-5 " and 0.5 gives " .5 ".
void format_without_picture(const number_parts& parts, print_text* out)
{
    out->add(parts.negative ? '-' : ' ');
    out->add(parts.integer.data(), parts.integer.length());
    if (parts.fraction.length() > 0) {
        out->add('.');
        out->add(parts.fraction.data(), parts.fraction.length());
    }
    out->add(' ');
}

// The integer digits with a "," before every group of three from the right.
void integer_with_commas(const number_parts& parts, bool thousands, print_text* out)
{
    const char* digits = parts.integer.data();
    int32_t n = parts.integer.length();
    for (int32_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come form whole groups: for 1234567 that is at
        // i = 1 and i = 4, giving "1,234,567".
        if (thousands && i > 0 && (n - i) % 3 == 0)
            out->add(',');
        out->add(digits[i]);
    }
}

void fill_field(const picture_number_field& f, const number_parts& parts, print_text* out)
{
    int32_t places = f.places - f.decimals;
    // A leading sign uses up one integer place. With two places and no decimals 15 fits, but -15
    // has one place left for two digits and shows "-%".
    if (f.trailing_sign == 0 && (parts.negative || f.leading_plus)) {
        out->add(parts.negative ? '-' : '+');
        --places;
    }
    if (places < 0)
        places = 0;

    print_text number;
    integer_with_commas(parts, f.thousands, &number);
    int32_t field_begin = out->length();
    if (number.length() > places) {
        out->add_repeated('%', places);
    } else {
        int32_t left = places - number.length();
        for (int32_t i = 0; i < left; ++i) {
            // The "$" takes the last fill place, directly before the digits. When the digits fill
            // all places, no "$" is written.
            if (f.dollar_sign && i == left - 1)
                out->add('$');
            else
                out->add(f.asterisk_fill ? '*' : ' ');
        }
        out->add(number.data(), number.length());
    }
    // Measured from behind the sign, so that the "0" set below cannot overwrite the sign or
    // literal text before the field.
    bool has_integer_places = out->length() > field_begin;

    if (f.has_point) {
        // A value below one has no integer digits, so its last fill blank becomes the "0" of
        // "0.50". A "*" or "$" in that place stays.
        if (has_integer_places && out->last() == ' ')
            out->data()[out->length() - 1] = '0';
        out->add('.');
    } else if (parts.integer.length() == 0 && has_integer_places) {
        out->data()[out->length() - 1] = '0';
    }

    // Fraction digits beyond the field are dropped without rounding, and missing ones are filled
    // with zeros: with two decimals "678" gives "67" and "5" gives "50".
    int32_t taken = parts.fraction.length() < f.decimals ? parts.fraction.length() : f.decimals;
    out->add(parts.fraction.data(), taken);
    out->add_repeated('0', f.decimals - taken);

    if (f.trailing_sign != 0) {
        if (parts.negative)
            out->add('-');
        else
            out->add(f.trailing_sign == '+' ? '+' : ' ');
    }
}

// A sign at the very start moves right past blanks, "$" and "*", so that
// it stands before the first digit.
void move_leading_sign(print_text* out)
{
    char* t = out->data();
    int32_t n = out->length();
    // The sign changes places with its right neighbour until a digit or other character stops it:
    // "-  5" becomes " - 5", then "  -5".
    for (int32_t i = 0; i + 1 < n && (t[i] == '+' || t[i] == '-'); ++i) {
        char next = t[i + 1];
        if (next != ' ' && next != '$' && next != '*')
            break;
        t[i + 1] = t[i];
        t[i] = next;
    }
}

} // namespace

void print_number_format(const char* picture, int32_t n, const print_value& value, print_text* out)
{
    number_parts parts;
    split_value(value, &parts);
    if (picture == nullptr || picture[0] == 0) {
        format_without_picture(parts, out);
        return;
    }

    print_text text;
    int32_t at = picture_item_start(picture, n);
    // Literal text up to the number field; text field characters count as literal here.
    while (picture[at] != 0) {
        char c = picture[at];
        if (c == '#' || c == '*' || c == '+' || c == '$' || c == '.')
            break;
        // "_" makes the next character literal, so "_#" prints "#" instead of opening a number
        // field. At the end of the picture "_" stands for itself.
        if (c == '_' && picture[at + 1] != 0)
            ++at;
        text.add(picture[at]);
        ++at;
    }
    // If no number field was found, the text holds the literals alone and the value is not shown.
    if (picture[at] != 0) {
        picture_number_field f = picture_parse_number(picture, at);
        fill_field(f, parts, &text);
        picture_copy_literal(picture, f.end, true, &text);
    }
    move_leading_sign(&text);
    out->add(text.data(), text.length());
}

} // namespace wolm
