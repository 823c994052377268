#include "runtime/num_format.h"

#include <cmath>
#include <cstring>

#include "runtime/field_digits.h"
#include "runtime/num_text.h"

namespace wolm {

namespace {

struct format_options {
    int32_t width;
    int32_t decimals;
    char decimal_char;
    char separator;  // 0: none
    bool minus_first;
    int32_t blank_mode;
};

// Places of the integer part (the decimal character takes one of w).
int32_t integer_places(const format_options& o)
{
    if (o.decimals <= 0)
        return o.width;
    return o.decimals < o.width ? o.width - o.decimals - 1 : 0;
}

// Places the number needs in the integer part: its integer digits (at
// least the one "0"), one per thousands separator and one for the sign.
int32_t places_needed(const char* digits, const format_options& o, bool negative)
{
    int32_t int_digits = o.width - (o.decimals > 0 ? o.decimals : 0);
    if (int_digits < 0)
        int_digits = 0;
    int32_t zeros = 0;
    while (zeros < int_digits && digits[zeros] == '0')
        ++zeros;
    int32_t significant = int_digits - zeros;
    if (significant == 0)
        significant = 1;
    int32_t needed = significant;
    if (o.separator != 0)
        needed += (significant - 1) / 3;
    return negative ? needed + 1 : needed;
}

// Whether the number fits: its integer digits, separators and sign within
// the integer places. A field of decimals only (d >= w) has no integer
// places and no sign place; there only the digits must fit.
bool fits(bool digits_fitted, const char* digits, const format_options& o, bool negative)
{
    if (!digits_fitted)
        return false;
    if (o.decimals >= o.width)
        return true;
    return places_needed(digits, o, negative) <= integer_places(o);
}

// "%" in every integer place (every place of a field of decimals only).
void mark_overflow(char* t, const format_options& o)
{
    int32_t places = o.decimals >= o.width ? o.width : integer_places(o);
    std::memset(t, '%', static_cast<std::size_t>(places));
}

void put_decimal_char(char* t, const format_options& o)
{
    int32_t at = o.width - o.decimals - 1;
    std::memmove(t, t + 1, static_cast<std::size_t>(at));
    t[at] = o.decimal_char;
}

// Leading zeros become blanks; the last integer digit stays.
void blank_leading_zeros(char* t, const format_options& o)
{
    int32_t last = (o.decimals > 0 && o.decimals < o.width) ? o.width - o.decimals - 2 : o.width - 1;
    for (int32_t i = 0; i < last && t[i] == '0'; ++i)
        t[i] = ' ';
}

void insert_separators(char* t, const format_options& o)
{
    int32_t i = o.decimals > 0 ? o.width - o.decimals - 5 : o.width - 4;
    for (; i >= 0; i -= 4) {
        if (i > 0 && t[i] == ' ')
            break;
        std::memmove(t, t + 1, static_cast<std::size_t>(i));
        t[i] = o.separator;
    }
    int32_t places = integer_places(o);
    for (int32_t k = 0; k < places && (t[k] == ' ' || t[k] == o.separator); ++k)
        t[k] = ' ';
}

void put_minus(char* t, const format_options& o)
{
    if (o.minus_first || (t[0] != '0' && t[0] != ' ')) {
        t[0] = '-';
        return;
    }
    int32_t last_integer = (o.decimals > 0 && o.decimals < o.width) ? o.width - o.decimals - 2 : o.width - 1;
    int32_t k = 0;
    while (k < o.width && (t[k] == '0' || t[k] == ' '))
        ++k;
    if (k > last_integer)
        k = last_integer;
    if (k > 0)
        t[k - 1] = '-';
    else
        t[0] = '-';
}

// Writes x formatted into t (o.width bytes and a NUL); returns the length
// after blank mode -1.
int32_t format_into(double x, const format_options& o, char* t)
{
    bool negative = x < 0;
    bool digits_fitted = num_field_digits_lowest(std::fabs(x), t, o.width, o.decimals) == 1;
    if (!fits(digits_fitted, t, o, negative)) {
        // The decimals are the lowest digits, which the digit writer kept.
        if (o.decimals > 0 && o.decimals < o.width)
            put_decimal_char(t, o);
        mark_overflow(t, o);
        t[o.width] = 0;
        return o.width;
    }
    if (o.decimals > 0 && o.decimals < o.width)
        put_decimal_char(t, o);
    if (o.blank_mode != 0)
        blank_leading_zeros(t, o);
    if (o.separator != 0)
        insert_separators(t, o);
    if (negative)
        put_minus(t, o);
    t[o.width] = 0;
    if (o.blank_mode != -1)
        return o.width;
    int32_t lead = 0;
    while (lead < o.width && t[lead] == ' ')
        ++lead;
    std::memmove(t, t + lead, static_cast<std::size_t>(o.width - lead + 1));
    return o.width - lead;
}

str_obj* format_to_temp(double x, const format_options& o)
{
    if (o.width < 1)
        return &empty_str;
    if (__str_temp_slot(o.width) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index];
    slot.len = format_into(x, o, slot.data);
    ++temp_pool.pool_index;
    return &slot;
}

char first_byte_or(const char* text, int32_t len, char fallback)
{
    return len > 0 ? text[0] : fallback;
}

} // namespace

str_obj* __num_format(double x, int32_t w, int32_t d, const str_obj* decimal_char, const str_obj* thousands_sep,
                      int32_t minus_first, int32_t blank_mode)
{
    format_options o{w,
                     d < 0 ? 0 : d,
                     first_byte_or(decimal_char->data, decimal_char->len, '.'),
                     first_byte_or(thousands_sep->data, thousands_sep->len, 0),
                     minus_first != 0,
                     blank_mode};
    return format_to_temp(x, o);
}

str_obj* __num_strip_separators(int32_t mode, const str_obj* s)
{
    if (__str_temp_slot(s->len) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index];
    int32_t len = 0;
    for (int32_t i = 0; i < s->len; ++i) {
        char c = s->data[i];
        if (mode == 1) {
            if (c == '.')
                continue;
            slot.data[len++] = c == ',' ? '.' : c;
        } else if (c != ',') {
            slot.data[len++] = c;
        }
    }
    slot.data[len] = 0;
    slot.len = len;
    ++temp_pool.pool_index;
    return &slot;
}

int __num_to_field_text(int32_t kind, str_obj* v, double x, int32_t d, const char* decimal_char)
{
    int32_t entry_index = temp_pool.pool_index;
    if (kind == 2) {
        char dec = decimal_char != nullptr && decimal_char[0] != 0 ? decimal_char[0] : '.';
        format_options o{17, d < 0 ? 0 : d, dec, 0, false, -1};
        str_obj* trimmed = format_to_temp(x, o);
        if (trimmed->len > v->len) {
            __str_assign(v, trimmed);
        } else {
            o.width = v->len;
            o.blank_mode = 1;
            __str_assign(v, format_to_temp(x, o));
        }
    } else if (kind == 3) {
        __str_assign(v, __num_str(0, x));
    }
    temp_pool.pool_index = entry_index;
    return 1;
}

} // namespace wolm
