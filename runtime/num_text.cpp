#include "runtime/num_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace wolm {

void num_split_digits(double x, num_digits* out)
{
    // Scientific form with 14 digits after the point: "-d.dddddddddddddde+XXX".
    // std::to_chars is locale-independent, unlike printf.
    char buf[40];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const char* p = buf;
    out->negative = (*p == '-');
    if (out->negative)
        ++p;
    out->digit[0] = *p++;
    ++p;  // the point
    for (int i = 1; i < 15; ++i)
        out->digit[i] = *p++;
    ++p;  // 'e'
    if (*p == '+')
        ++p;
    int exp10 = 0;
    std::from_chars(p, r.ptr, exp10);
    out->exponent = exp10 + 1;
}

int32_t num_text15(int32_t flag, double x, char* out)
{
    int32_t len = 0;
    if (x == 0.0 || !std::isfinite(x)) {
        if (flag == 1)
            out[len++] = ' ';
        out[len++] = '0';
        out[len] = 0;
        return len;
    }
    // A whole number of up to 15 digits is its digits in the 15-digit form
    // as well (the most common number by far: years, counts, keys).
    if (std::fabs(x) < 1e15 && x == std::floor(x)) {
        if (x > 0 && flag == 1)
            out[len++] = ' ';
        const std::to_chars_result r = std::to_chars(out + len, out + len + 20, static_cast<long long>(x));
        len = static_cast<int32_t>(r.ptr - out);
        out[len] = 0;
        return len;
    }
    num_digits d;
    num_split_digits(x, &d);
    const int32_t e = d.exponent;

    // Trailing zeros go only where they are fraction digits; the first digit stays.
    int32_t count = 15;
    while (count > 1 && count > e && d.digit[count - 1] == '0')
        --count;

    if (d.negative)
        out[len++] = '-';
    else if (flag == 1)
        out[len++] = ' ';

    if (e > 0) {
        for (int32_t i = 0; i < e; ++i)
            out[len++] = i < count ? d.digit[i] : '0';
        if (count > e) {
            out[len++] = '.';
            for (int32_t i = e; i < count; ++i)
                out[len++] = d.digit[i];
        }
    } else {
        // Leading zeros, then the digits, no more than 15 characters after the point.
        out[len++] = '.';
        int32_t after_point = 0;
        for (int32_t i = 0; i < -e && after_point < 15; ++i, ++after_point)
            out[len++] = '0';
        for (int32_t i = 0; i < count && after_point < 15; ++i, ++after_point)
            out[len++] = d.digit[i];
    }
    out[len] = 0;

    // ".5" -> "0.5", " .5" -> " 0.5"; "-.5" stays as it is.
    int32_t at = (out[0] == ' ') ? 1 : 0;
    if (out[at] == '.') {
        std::memmove(out + at + 1, out + at, static_cast<std::size_t>(len - at + 1));
        out[at] = '0';
        ++len;
    }
    return len;
}

str_obj* __num_str(int32_t flag, double x)
{
    char text[num_text_size];
    int32_t len = num_text15(flag, x, text);
    return str_temp_n(text, len);
}

} // namespace wolm
