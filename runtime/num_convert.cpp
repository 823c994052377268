/*
 * Turns decimal text into doubles and integers into decimal text. Both readers end in
 * read_decimal, which finds the extent of the number itself and leaves the conversion to
 * std::from_chars. __num_val hands it the text before the first letter, __num_digits_to_double a
 * copy with the point put in.
 */
#include "runtime/num_convert.h"

#include <charconv>

namespace wolm {

namespace {

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads [blanks][sign]digits[.digits] from text[0..end) and returns its value,
// 0 when no digit comes.
double read_decimal(const char* text, int32_t end)
{
    int32_t i = 0;
    while (i < end && is_space(text[i]))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = (text[i] == '-');
        ++i;
    }
    int32_t start = i;
    bool any_digit = false;
    while (i < end && is_digit(text[i])) {
        ++i;
        any_digit = true;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && is_digit(text[i])) {
            ++i;
            any_digit = true;
        }
    }
    // A lone sign or "." ends here, so from_chars gets at least one digit.
    if (!any_digit)
        return 0.0;
    double value = 0.0;
    // from_chars takes no sign of its own and needs a digit before a lone ".";
    // "5." and ".5" are both accepted by it in the general format.
    std::from_chars(text + start, text + i, value);
    return negative ? -value : value;
}

} // namespace

double __num_val(const char* text)
{
    int32_t end = 0;
    while (text[end] != 0 && !is_letter(text[end]))
        ++end;
    return read_decimal(text, end);
}

int32_t __num_digits_to_double(const char* digits, int32_t n, int32_t d, double* out)
{
    constexpr int32_t max_digits = 126;
    if (n > max_digits)
        n = max_digits;
    if (n < 0)
        n = 0;
    if (d > n)
        d = n;
    if (d < 0)
        d = 0;
    // 126 digits and the point take 127 characters. No NUL is needed, since read_decimal gets the
    // length.
    char work[max_digits + 2];
    int32_t len = 0;
    for (int32_t i = 0; i < n - d; ++i)
        work[len++] = digits[i];
    work[len++] = '.';
    // "12345" with n = 5 and d = 2: the first loop copied "123", the point followed, and "45"
    // completes "123.45".
    for (int32_t i = n - d; i < n; ++i)
        work[len++] = digits[i];
    *out = read_decimal(work, len);
    return 1;
}

int32_t __num_itoa(int32_t v, char* buf)
{
    // The longest value, "-2147483648", has 11 characters, so the conversion cannot run out of
    // room and the NUL lands in the 12th byte at the latest.
    std::to_chars_result r = std::to_chars(buf, buf + 11, v);
    *r.ptr = 0;
    return 0;
}

int32_t __num_itoa2(int32_t v, char* buf)
{
    return __num_itoa(v, buf);
}

int32_t __num_itoa_width(int32_t v, char* buf, int32_t n)
{
    if (n <= 0) {
        buf[0] = 0;
        return 0;
    }
    // Widened first, because INT32_MIN has no positive counterpart in 32 bits.
    int64_t magnitude = v < 0 ? -static_cast<int64_t>(v) : v;
    for (int32_t i = n - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    // The sign overwrites whatever digit stands first: -123 with n = 3 gives "-23".
    if (v < 0)
        buf[0] = '-';
    buf[n] = 0;
    return 0;
}

int32_t __num_itoa_width2(int32_t v, char* buf, int32_t n)
{
    return __num_itoa_width(v, buf, n);
}

} // namespace wolm
