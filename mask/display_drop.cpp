#include "mask/display_drop.h"

#include <cstring>

#include "mask/edit_date.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"

namespace wolm {
namespace {

// The text's digits as a number (blanks around them allowed); -1 for any
// other character or more than eight digits.
long digits_value(const char* t, int& count)
{
    long v = 0;
    count = 0;
    for (const char* p = t; *p != 0; ++p) {
        if (*p == ' ')
            continue;
        if (*p < '0' || *p > '9' || count == 8)
            return -1;
        v = v * 10 + (*p - '0');
        ++count;
    }
    return v;
}

int refuse()
{
    msg_beep();
    return 0;
}

} // namespace

int msk_drop_date_text(const char* text, int source_decimals, int target_width, char* out, int size)
{
    if (text == nullptr || out == nullptr || size < 9)
        return 0;
    if (source_decimals > 0)
        return refuse();
    int count = 0;
    const long value = digits_value(text, count);
    if (value < 0)
        return refuse();
    if (value != 0 && __dat_add_diff(1, static_cast<int32_t>(value), 0) == -1)
        return refuse();
    const size_t n = std::strlen(text);
    if (n == 6 && count == 6 && target_width == 8) {
        // Year first: the century as for a year typed with two digits.
        const int year = msk_entry_year((text[0] - '0') * 10 + (text[1] - '0'), dat_now());
        out[0] = static_cast<char>('0' + year / 1000 % 10);
        out[1] = static_cast<char>('0' + year / 100 % 10);
        std::memcpy(out + 2, text, 7);
        return 1;
    }
    const size_t keep = n < static_cast<size_t>(size - 1) ? n : static_cast<size_t>(size - 1);
    std::memcpy(out, text, keep);
    out[keep] = 0;
    return 1;
}

} // namespace wolm
