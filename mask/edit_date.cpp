// The completion of a shortened date on entry.
#include "mask/edit_date.h"

#include <cstring>

namespace wolm {

namespace {

bool all_digits(const char* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (v[i] < '0' || v[i] > '9')
            return false;
    return true;
}

// Fills exactly four places from the last digit back and writes no terminator; the callers add it.
void put_year(char* out, int year)
{
    for (int i = 3; i >= 0; --i) {
        out[i] = static_cast<char>('0' + year % 10);
        year /= 10;
    }
}

} // namespace

int msk_entry_year(int two_digits, const local_now& today)
{
    // In 2026, 37 gives 2037, past 2036, and becomes 1937; in 2095, 03 gives 2003, not after 2005,
    // and becomes 2103.
    const int century = today.year / 100 * 100;
    int year = century + two_digits;
    // The hundred years that end ten years after today.
    if (year > today.year + 10)
        year -= 100;
    else if (year <= today.year + 10 - 100)
        year += 100;
    return year;
}

int msk_complete_date(char* value, int typed, int order, const local_now& today)
{
    if (!value || std::strlen(value) != 8 || !all_digits(value, 8))
        return 0;
    if (std::strcmp(value, "00000000") == 0 || value[0] != '0' || value[1] != '0')
        return 0;
    if (order == 3) {
        // yymmdd right-aligned: the two year digits stand at 2-3.
        const int yy = (value[2] - '0') * 10 + (value[3] - '0');
        // In 2026, 00210315 becomes 20210315; typed plays no part in this order.
        char out[9];
        put_year(out, msk_entry_year(yy, today));
        std::memcpy(out + 4, value + 4, 4);
        out[8] = '\0';
        std::memcpy(value, out, 9);
        return 1;
    }
    char out[9];
    int year;
    if (typed <= 4) {
        // Day and month (right-aligned in the last four places).
        std::memcpy(out, value + 4, 4);
        year = today.year;
    } else if (typed == 5) {
        // The digits 15031 stand as 00015031: 1503 is day and month, and the last 1 gives 2021 in
        // the 2020s.
        std::memcpy(out, value + 3, 4);
        year = today.year / 10 * 10 + (value[7] - '0');
    } else {
        // 00150321 gives 1503 and the year digits 21.
        std::memcpy(out, value + 2, 4);
        year = msk_entry_year((value[6] - '0') * 10 + (value[7] - '0'), today);
    }
    put_year(out + 4, year);
    out[8] = '\0';
    // Nine bytes, the terminator included; the length check above guarantees room for them.
    std::memcpy(value, out, 9);
    return 1;
}

void msk_blank_empty_date(char type, double value, char* digits, int width)
{
    if (type != 'D' || value != 0)
        return;
    // Only the width places are overwritten; no terminator is added.
    for (int i = 0; i < width; ++i)
        digits[i] = ' ';
}

} // namespace wolm
