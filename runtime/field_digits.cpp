#include "runtime/field_digits.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

// A value converted to a given number of significant decimal digits,
// rounded at the last one: digits[0..count), the decimal point after
// `point` digits (0 or negative: before the first digit, behind zeros).
struct sig_digits {
    char digits[48] = {};
    int count = 0;
    int point = 0;
};

sig_digits to_significant(double magnitude, int count)
{
    sig_digits out;
    if (count < 1)
        count = 1;
    if (count > 40)
        count = 40;
    out.count = count;
    if (magnitude == 0.0) {
        std::memset(out.digits, '0', static_cast<std::size_t>(count));
        return out;
    }
    // A whole number below 2^53 is exact: its digits, then zeros, are what
    // the scientific form gives when they fit into count (no rounding). An
    // amount scaled by its decimals mostly is one.
    if (magnitude < 9007199254740992.0 && magnitude == std::floor(magnitude)) {
        char whole[24];
        const std::to_chars_result r = std::to_chars(whole, whole + sizeof whole, static_cast<uint64_t>(magnitude));
        const int length = static_cast<int>(r.ptr - whole);
        if (length <= count) {
            std::memcpy(out.digits, whole, static_cast<std::size_t>(length));
            std::memset(out.digits + length, '0', static_cast<std::size_t>(count - length));
            out.point = length;
            return out;
        }
    }
    // The scientific form d.ddd...e±x with exactly count significant digits,
    // written without the process locale (its decimal point is always ".").
    char text[96];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::scientific, count - 1);
    *r.ptr = 0;
    int at = 0;
    for (const char* p = text; *p != 0 && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            out.digits[at++] = *p;
    const char* exponent = std::strchr(text, 'e');
    out.point = std::atoi(exponent + 1) + 1;
    return out;
}

double scaled_value(double x, int32_t d)
{
    for (int32_t i = 0; i < d; ++i)
        x *= 10.0;
    return x;
}

// The integer places of the scaled value as the writer sees them (rounding
// at the last significant digit included), and its digits.
sig_digits integer_digits(double scaled, int32_t w)
{
    double magnitude = std::fabs(scaled);
    int32_t n = w;
    if (w >= 15 && magnitude < 1e14)
        n = 14;
    return to_significant(magnitude, n + 1);
}

void write_digits(const sig_digits& conv, bool negative, char* dest, int32_t w)
{
    int32_t at = 0;
    int32_t zeros = conv.point <= 0 ? w : (w - conv.point > 0 ? w - conv.point : 0);
    for (; at < zeros && at < w; ++at)
        dest[at] = '0';
    for (int32_t i = conv.point > w ? conv.point - w : 0; at < w; ++i, ++at)
        dest[at] = i < conv.count ? conv.digits[i] : '0';
    dest[w] = 0;
    if (negative && w > 0)
        dest[0] = '-';
}

bool fits(const sig_digits& conv, bool negative, int32_t w)
{
    int32_t places = negative ? w - 1 : w;
    return conv.point <= places || conv.point <= 0;
}

void report_overflow(double x, int32_t w, int32_t d)
{
    using namespace literals;
    char value[400];
    if (std::isfinite(x)) {
        const std::to_chars_result r = std::to_chars(value, value + sizeof value - 1, x, std::chars_format::fixed,
                                                     d < 0 ? 0 : (d > 15 ? 15 : d));
        *r.ptr = 0;
    } else {
        std::snprintf(value, sizeof value, "%s", std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf"));
    }
    char message[480];
    std::snprintf(message, sizeof message, "%s%ld: %s", "Zahl zu groß für Feldbreite "_cp850,
                  static_cast<long>(w), value);
    msg_emit(msg_error, message);
}

} // namespace

int num_field_digits_lowest(double x, char* dest, int32_t w, int32_t d)
{
    if (w < 0)
        w = 0;
    double scaled = scaled_value(x, d);
    if (!std::isfinite(scaled)) {
        std::memset(dest, '0', static_cast<std::size_t>(w));
        dest[w] = 0;
        return 0;
    }
    sig_digits conv = integer_digits(scaled, w);
    bool negative = scaled < 0;
    bool fitted = fits(conv, negative, w);
    if (conv.point > w)
        conv = to_significant(std::fabs(scaled), conv.point); // exactly the integer part
    write_digits(conv, negative, dest, w);
    return fitted ? 1 : 0;
}

int __num_to_field_digits(double x, char* dest, int32_t w, int32_t d)
{
    if (w < 0)
        w = 0;
    double scaled = scaled_value(x, d);
    if (!std::isfinite(scaled)) {
        report_overflow(x, w, d);
        return 0;
    }
    sig_digits conv = integer_digits(scaled, w);
    bool negative = scaled < 0;
    if (!fits(conv, negative, w)) {
        report_overflow(x, w, d);
        return 0;
    }
    write_digits(conv, negative, dest, w);
    return 1;
}

int __num_store_field(str_obj* var, int32_t w, int32_t d, double x)
{
    if (w > 0 && (var->data == nullptr || var->capacity < w)) {
        var->data = static_cast<char*>(sys_xrealloc(var->data, static_cast<std::size_t>(w) + 1));
        if (var->capacity == 0)
            std::memset(var->data, '0', static_cast<std::size_t>(w) + 1);
        var->data[w] = 0;
        var->capacity = w;
    }
    int stored = var->data != nullptr ? __num_to_field_digits(x, var->data, w, d) : 1;
    __str_pool_reset();
    return stored;
}

double __num_field_to_double(const char* t, int32_t d)
{
    std::size_t len = std::strlen(t);
    if (d < 0)
        d = 0;
    // The powers of ten up to 10^22 are exact doubles: the same quotient as
    // with pow, without its cost (every number field of a record goes here).
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (len < 10) {
        // As atoi reads it: blanks, a sign, the digits up to the first other
        // character (nine digits at most, so no overflow).
        std::size_t i = 0;
        while (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))
            ++i;
        const bool negative = t[i] == '-';
        if (t[i] == '-' || t[i] == '+')
            ++i;
        long n = 0;
        for (; t[i] >= '0' && t[i] <= '9'; ++i)
            n = n * 10 + (t[i] - '0');
        return static_cast<double>(negative ? -n : n) / (d <= 22 ? powers[d] : std::pow(10.0, d));
    }
    // Up to 15 digits (and a leading "-") the digits are an exact integer:
    // divided by the exact power of ten, the quotient is rounded once, to
    // the same double as the decimal text with its point.
    if (len <= 16 && d <= static_cast<int32_t>(len)) {
        const bool negative = t[0] == '-';
        std::size_t i = negative ? 1 : 0;
        if (len - i <= 15 && static_cast<std::size_t>(d) <= len - i) {
            uint64_t n = 0;
            for (; i < len && t[i] >= '0' && t[i] <= '9'; ++i)
                n = n * 10 + static_cast<uint64_t>(t[i] - '0');
            if (i == len) {
                const double value = static_cast<double>(n) / powers[d];
                return negative ? -value : value;
            }
        }
    }
    double value = 0;
    __num_digits_to_double(t, static_cast<int32_t>(len), d, &value);
    return value;
}

} // namespace wolm
