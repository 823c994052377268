/*
 * Converts amounts between field digits, decimal text and whole units, and does the price
 * divisions in integers. The units carry no scale of their own, so a caller must use the same
 * number of decimals when reading and writing an amount. The three price functions build 128-bit
 * numerators and leave the rounding to round_quotient. Nothing is kept between calls; each result
 * depends on the arguments alone.
 */
#include "app/prices/price_decimal.h"

#include <cmath>

namespace qz4 {

namespace {

// An n of 0 gives 1, which text_units needs when all decimals were present in the text. The
// 128-bit result holds powers up to 10^38.
__int128 power_of_ten(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

// A blank shifts the digits like a zero, so "1 5" gives 105, while other characters are skipped
// without a shift, so "12.50" gives 1250. A "-" counts only as the first character.
int64_t digits_units(const std::string& digits)
{
    int64_t units = 0;
    bool negative = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (i == 0 && c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            units = units * 10 + (c - '0');
        else if (c == ' ')
            units = units * 10;
    }
    return negative ? -units : units;
}

std::string units_digits(int64_t units, int width)
{
    const bool negative = units < 0;
    // Subtracting in unsigned arithmetic also gives the magnitude of the smallest int64_t, whose
    // plain negation would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // The sign takes one place: -42 in width 5 becomes "-0042", but -12345 in width 5 gives "".
    const int places = negative ? width - 1 : width;
    if (places < 0 || static_cast<int>(digits.size()) > places)
        return std::string();
    digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

int64_t round_quotient(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        return 0;
    // The sign moves to the numerator because the half added below needs a positive denominator: 5
    // / -2 becomes -5 / 2, then (10 + 2) / 4 = 3, returned as -3.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 n = negative ? -numerator : numerator;
    // Half away from zero: floor(n / d + 1/2) = floor((2n + d) / 2d).
    const __int128 exact = (2 * n + denominator) / (2 * denominator);
    return static_cast<int64_t>(negative ? -exact : exact);
}

int64_t number_units(double x, int decimals)
{
    // Rounding instead of truncating matters here: a product that lands just below 1234 in binary
    // still gives 1234.
    return static_cast<int64_t>(std::llround(x * static_cast<double>(power_of_ten(decimals))));
}

int64_t text_units(const std::string& text, int decimals)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    __int128 units = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        units = units * 10 + (text[i] - '0');
    int taken = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (taken < decimals) {
                units = units * 10 + (text[i] - '0');
                ++taken;
            }
    // Missing decimals are filled up: with 2 decimals "12.5" has reached 125 with one taken, and
    // times 10 gives 1250. "12.567" stops at 1256.
    units *= power_of_ten(decimals - taken);
    return static_cast<int64_t>(negative ? -units : units);
}

std::string units_text(int64_t units, int decimals)
{
    const bool negative = units < 0;
    std::string digits = std::to_string(negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units));
    // Padding to decimals + 1 digits keeps the whole part from being empty: 5 units with 2
    // decimals become "005", then "0.05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = fraction.empty() ? whole : whole + "." + fraction;
    return negative ? "-" + text : text;
}

int64_t unit_price_micro(int64_t total_cents, int64_t count, int64_t factor_micro)
{
    // Example: 1000 cents, count 2, factor 1500000 give 10^13 / 3000000, rounded to 3333333, which
    // is 3.333333 euros.
    if (count == 0)
        count = 1;
    // (cents / 100) / count / (factor / 10^6) in millionths: cents x 10^10 / (count x factor).
    return round_quotient(static_cast<__int128>(total_cents) * power_of_ten(10),
                          static_cast<__int128>(count) * factor_micro);
}

int64_t points_of_unit_price(int64_t unit_price_micro, int64_t point_value_cent_micro)
{
    // Example: 2300000 (2.30 euros) at 5750000 (5.75 cents per point) gives 230000000 / 5750000 =
    // 40 points.
    if (unit_price_micro <= 0 || point_value_cent_micro <= 0)
        return 0;
    // (euros / cents per point) x 100: both in millionths, so price x 100 / value.
    return round_quotient(static_cast<__int128>(unit_price_micro) * 100, point_value_cent_micro);
}

// The point value is in euros here, not in cents as in points_of_unit_price: 5.75 cents are 57500,
// and 40 points give 2300000 / 10^4 = 230 cents.
int64_t cents_of_points(int64_t points, int64_t point_value_euro_micro)
{
    // points x euros (millionths) is in millionths of a euro; 10^4 of them make a cent.
    return round_quotient(static_cast<__int128>(points) * point_value_euro_micro, power_of_ten(4));
}

} // namespace qz4
