#include "runtime/num_round.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/num_text.h"

namespace wolm {

namespace {

// Half a unit in the 16th significant digit for 10^k <= m < 10^(k+1), k = 0..13.
constexpr double power_of_ten[15] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
constexpr double correction_for[14] = {5e-15, 5e-14, 5e-13, 5e-12, 5e-11, 5e-10, 5e-9,
                                       5e-8,  5e-7,  5e-6,  5e-5,  5e-4,  5e-3,  5e-2};

// The correction for a scaled value of magnitude m: 5e-16 below one, none
// from 10^14 on (there a double holds no digit behind the 15th).
double correction(double m)
{
    if (m == 0.0 || m >= power_of_ten[14])
        return 0.0;
    if (m < 1.0)
        return 5e-16;
    int k = 0;
    while (m >= power_of_ten[k + 1])
        ++k;
    return correction_for[k];
}

// Reads back the rounded integer t as a decimal number scaled by 10^n,
// through its number text, so that the result is the double nearest to the
// decimal value (1.01, not 101 * 0.01).
double scale_back(int32_t n, double t)
{
    char text[num_text_size + 32];
    int32_t len = num_text15(0, std::fabs(t), text);
    if (n < 0) {
        int32_t decimals = -n;
        if (len < decimals) {
            int32_t pad = decimals - len;
            std::memmove(text + pad, text, static_cast<std::size_t>(len) + 1);
            std::memset(text, '0', static_cast<std::size_t>(pad));
            len = decimals;
        }
        std::memmove(text + len - decimals + 1, text + len - decimals, static_cast<std::size_t>(decimals) + 1);
        text[len - decimals] = '.';
        ++len;
    } else {
        std::memset(text + len, '0', static_cast<std::size_t>(n));
        len += n;
        text[len] = 0;
    }
    double value = 0.0;
    std::from_chars(text, text + len, value);
    return t < 0 ? -value : value;
}

} // namespace

double __num_round(int32_t n, double x)
{
    if (n < -15)
        n = -15;
    if (n > 15)
        n = 15;

    double s = x;
    for (int32_t i = 0; i < -n; ++i)
        s = s * 10.0;
    for (int32_t i = 0; i < n; ++i)
        s = s / 10.0;

    double t = std::trunc(s);
    double c = s < 0 ? -correction(-s) : correction(s);
    double u = s + c;
    if (u >= 0 && u - t >= 0.5)
        t = t + 1.0;
    else if (u < 0 && u - t <= -0.5)
        t = t - 1.0;

    if (n == 0 || !std::isfinite(t))
        return t;
    return scale_back(n, t);
}

} // namespace wolm
