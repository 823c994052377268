/*
 * Reads a bounded integer, testing the length before each character.
 */
#include "runtime/date_read_int.h"

namespace wolm {

int32_t dat_read_int(const char* text, int32_t n)
{
    int32_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int32_t value = 0;
    // The last step starts from 99999999 at most, so the value ends no higher than 999999999.
    while (i < n && text[i] >= '0' && text[i] <= '9' && value < 100000000) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

} // namespace wolm
