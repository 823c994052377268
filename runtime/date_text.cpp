/*
 * Converts dates between integers, texts and digit buffers by fixed character positions, and
 * supplies the current date and time. None of the conversions checks that a date exists. Today's
 * text and the clock text both take their time from dat_now, so a time fixed with dat_set_now
 * applies to both.
 */
#include "runtime/date_text.h"

#include "plat/system_info.h"
#include "runtime/date_read_int.h"

namespace wolm {

int32_t date_mode = 1;

namespace {

bool now_fixed = false;
local_now fixed_now{};

char clock_time_buffer[9] = "00:00:00";
// Each call of __dat_time_text returns this same object over the same buffer, so the next call
// overwrites a time that a caller still holds.
str_obj clock_time{8, 8, clock_time_buffer};

// Writes the last two digits of v, which must not be negative: 5 gives "05", 2024 gives "24".
void put_two(char* at, int32_t v)
{
    at[0] = static_cast<char>('0' + v / 10 % 10);
    at[1] = static_cast<char>('0' + v % 10);
}

// "DD.MM." followed by the year in year_digits digits; returns the length.
int32_t write_date(char* out, int32_t day, int32_t month, int32_t year, int32_t year_digits)
{
    put_two(out, day);
    out[2] = '.';
    put_two(out + 3, month);
    out[5] = '.';
    if (year_digits == 4) {
        // 2024 is written as 20 and then 24.
        put_two(out + 6, year / 100);
        put_two(out + 8, year);
    } else {
        put_two(out + 6, year);
    }
    int32_t len = 6 + year_digits;
    out[len] = 0;
    return len;
}

void swap_bytes(char* a, char* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        char c = a[i];
        a[i] = b[i];
        b[i] = c;
    }
}

} // namespace

int32_t __dat_text_to_int(const str_obj* text)
{
    if (text->len == 0)
        return 0;
    if (text->len != 8 && text->len != 10)
        return -1;
    const char* t = text->data;
    int32_t day = dat_read_int(t, 2);
    int32_t month = dat_read_int(t + 3, 2);
    // The length decides the year's digits: "01.05.24" leaves 2 and gives 240501, "01.05.2024"
    // leaves 4 and gives 20240501.
    int32_t year = dat_read_int(t + 6, text->len - 6);
    return year * 10000 + month * 100 + day;
}

str_obj* __dat_int_to_text(int32_t date, int32_t flag)
{
    if (date < 0 || date >= 100000000 || (date == 0 && flag == 0))
        return &empty_str;
    char text[12];
    int32_t len;
    // Zero gets here only with a flag other than 0; without the second test it would take the
    // two-digit form for each of them.
    if (date > 999999 || (date == 0 && flag != 1))
        len = write_date(text, date % 100, date / 100 % 100, date / 10000, 4);
    else
        len = write_date(text, date % 100, date / 100 % 100, date / 10000, 2);
    return str_temp_n(text, len);
}

int32_t __dat_convert_order(char* digits, int32_t digit_count, int32_t direction)
{
    if (digit_count == 6) {
        // The month stays in the middle: 240501 becomes 010524, and the same swap turns it back.
        swap_bytes(digits, digits + 4, 2);
    } else if (digit_count == 8) {
        // The year moves across the places of day and month, so writing in place without a copy
        // would destroy digits still to be read.
        char copy[8];
        for (int32_t i = 0; i < 8; ++i)
            copy[i] = digits[i];
        if (direction == 1) {
            // yyyymmdd -> ddmmyyyy
            digits[0] = copy[6];
            digits[1] = copy[7];
            digits[2] = copy[4];
            digits[3] = copy[5];
            for (int32_t i = 0; i < 4; ++i)
                digits[4 + i] = copy[i];
        } else {
            // ddmmyyyy -> yyyymmdd
            for (int32_t i = 0; i < 4; ++i)
                digits[i] = copy[4 + i];
            digits[4] = copy[2];
            digits[5] = copy[3];
            digits[6] = copy[0];
            digits[7] = copy[1];
        }
    }
    // Digit counts other than 6 and 8 leave the buffer as it is, with the same result.
    return 1;
}

void dat_set_now(const local_now* fixed)
{
    now_fixed = fixed != nullptr;
    // The time is copied, so the caller's record need not outlive the call.
    if (fixed != nullptr)
        fixed_now = *fixed;
}

local_now dat_now()
{
    if (now_fixed)
        return fixed_now;
    // The system's local time, its zone read once per run (every insert of
    // a shared dBASE file asks for today's date).
    const plat::local_time t = plat::to_local_time(plat::wall_clock_seconds());
    return local_now{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

int32_t __dat_today_text(char* buf, int32_t flag)
{
    local_now now = dat_now();
    write_date(buf, now.day, now.month, now.year % (flag == 1 ? 100 : 10000), flag == 1 ? 2 : 4);
    return 1;
}

str_obj* __dat_time_text()
{
    // Taken once, so that hour, minute and second belong to the same moment.
    local_now now = dat_now();
    put_two(clock_time_buffer, now.hour);
    clock_time_buffer[2] = ':';
    put_two(clock_time_buffer + 3, now.minute);
    clock_time_buffer[5] = ':';
    put_two(clock_time_buffer + 6, now.second);
    clock_time_buffer[8] = 0;
    clock_time.len = 8;
    return &clock_time;
}

} // namespace wolm
