// Entering numbers and dates.
#include "mask/edit_number.h"

#include <cstring>

#include "mask/edit_leave.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int sign_width(const edit_state& s) { return s.number && s.value[0] == '-' ? 1 : 0; }

// Moves the digits of [from, cursor) so that they end at `end`, "0" before
// them (a leading "-" stays first).
void right_align(edit_state& s, int end)
{
    const int from = sign_width(s);
    int n = s.cursor - from;
    if (n < 0)
        n = 0;
    if (n > end - from)
        n = end - from;
    char digits[edit_value_size];
    std::memcpy(digits, s.value + from, n);
    std::memset(s.value + from, '0', end - from - n);
    std::memcpy(s.value + end - n, digits, n);
}

edit_step minus_key(edit_state& s)
{
    if (s.d->field.negative == 'N') {
        __msk_bad_char(s.type, 0, 0, "Vorzeichen unzulässig"_cp850);
        return edit_step::next_key;
    }
    const bool at_start = s.cursor == 0;
    if (at_start && (mask_options.opt_keep_on_first_key == 0 || s.first_key == first_key_from_right) && !s.retype) {
        std::memset(s.value + 1, ' ', s.width - 1);
        s.first_key = first_key_cleared;
    }
    if (s.retype)
        s.value[0] = '-';
    else
        s.value[0] = s.value[0] == '-' ? '0' : '-';
    if (at_start)
        s.cursor = 1;
    return edit_step::next_key;
}

// "." after one typed digit of the day or month puts a "0" before it.
edit_step date_point(edit_state& s)
{
    int digit = -1;
    if (date_mode == 3) {
        if (s.cursor == s.width - 3)
            digit = s.cursor - 1;
    } else if (s.cursor == 1 || s.cursor == 3) {
        digit = s.cursor - 1;
    }
    if (digit < 0)
        return edit_step::next_key;
    s.value[digit + 1] = s.value[digit];
    s.value[digit] = '0';
    s.cursor = digit + 2;
    return edit_step::next_key;
}

edit_step decimal_mark(edit_state& s)
{
    if (s.decimals_started || s.decimals == 0 || (s.cursor > s.int_end() && s.cursor < s.width)) {
        msg_beep();
        return edit_step::next_key;
    }
    if (s.cursor >= s.width) {
        // Everything typed so far was the integer part.
        const int from = sign_width(s);
        std::memmove(s.value + from, s.value + from + s.decimals, s.int_end() - from);
        std::memset(s.value + s.int_end(), '0', s.decimals);
    } else {
        right_align(s, s.int_end());
    }
    s.cursor = s.int_end();
    s.decimals_started = 1;
    return edit_step::next_key;
}

// A digit shifted in from the right at the end of `end` positions. A digit
// that would push out a leading digit of the value (or of a date typed in
// full) is refused: a number too long for its field is never cut.
edit_step shift_in(edit_state& s, char c, int end)
{
    const int from = sign_width(s);
    if (end - from >= 1 && ((s.value[from] >= '1' && s.value[from] <= '9') || (s.date && s.calc_typed >= end - from))) {
        __msk_bad_char(s.type, 0, 0, "Feldende");
        return edit_step::next_key;
    }
    if (end - from >= 1) {
        std::memmove(s.value + from, s.value + from + 1, end - from - 1);
        s.value[end - 1] = c;
    }
    ++s.calc_typed;
    if (s.calc_typed >= end - from && s.d->field.auto_leave)
        return msk_edit_leave_forward(s);
    return edit_step::next_key;
}

edit_step left_to_right(edit_state& s, char c)
{
    if (s.cursor >= s.width) {
        if (s.tab_advance) {
            s.tab_advance = 0;
            return edit_step::next_key;
        }
        __msk_bad_char(s.type, 0, 0, "Feldende");
        return edit_step::next_key;
    }
    if ((mask_options.opt_keep_on_first_key == 0 || s.first_key == first_key_from_right) && s.cursor == 0 &&
        !s.retype && s.first_key != first_key_cleared) {
        std::memset(s.value, ' ', s.width);
        s.first_key = first_key_cleared;
    }
    // A date typed from inside the field overtypes it from the cursor on:
    // the value is taken as it then stands (no completion), and the full
    // field is not left by itself, so no further key goes on to the next
    // field.
    if (s.typed++ == 0 && s.date && s.cursor > 0 && !s.retype)
        s.overtype = 1;
    s.value[s.cursor++] = c;
    if (s.cursor >= s.width && s.d->field.auto_leave && !s.overtype)
        return msk_edit_leave_forward(s);
    return edit_step::next_key;
}

} // namespace

edit_step msk_edit_digit_key(edit_state& s)
{
    const int c = s.key;
    if (c < 32 || c > 255)
        return edit_step::pass;
    if (s.retype && s.number && !s.decimals_started && mask_options.opt_calc_entry == 1) {
        s.decimals_started = 1;
        return edit_step::next_key;
    }
    if (c == '-' && s.number)
        return minus_key(s);
    if (c == '.' && s.date)
        return date_point(s);
    if ((c == '.' || c == ',') && s.number && (mask_options.opt_calc_entry == 1 || mask_options.opt_decimal_plain == 0))
        return decimal_mark(s);
    if (!is_digit(c))
        return edit_step::pass;
    const char ch = static_cast<char>(c);
    if (s.number && mask_options.opt_calc_entry == 1 && !s.decimals_started && s.cursor == s.int_end())
        return shift_in(s, ch, s.int_end());
    if (s.date && s.cursor >= s.width && !s.overtype)
        return shift_in(s, ch, s.width);
    return left_to_right(s, ch);
}

edit_step msk_edit_number_backspace(edit_state& s)
{
    if (!s.number || s.width < 2 || mask_options.opt_calc_entry != 1)
        return edit_step::pass;
    const int from = sign_width(s);
    int end;
    if (s.cursor >= s.width)
        end = s.width;
    else if (!s.decimals_started && s.cursor == s.int_end())
        end = s.int_end();  // takes back the last digit typed from the right
    else
        return edit_step::pass;
    if (end - from < 1)
        return edit_step::pass;
    std::memmove(s.value + from + 1, s.value + from, end - from - 1);
    s.value[from] = '0';
    if (s.calc_typed > 0)
        --s.calc_typed;
    return edit_step::next_key;
}

void msk_edit_align_digits(edit_state& s)
{
    if (s.overtype)
        return;
    if (s.date || (s.number && mask_options.opt_calc_entry == 0 && mask_options.opt_decimal_plain == 1)) {
        if (s.cursor < s.width)
            right_align(s, s.width);
        return;
    }
    if (s.cursor <= s.int_end()) {
        right_align(s, s.int_end());
        std::memset(s.value + s.int_end(), '0', s.decimals);
    } else {
        for (int i = s.cursor; i < s.width; ++i)
            s.value[i] = '0';
    }
}

void msk_edit_zero_blanks(edit_state& s)
{
    for (int i = 0; i < s.width; ++i)
        if (s.value[i] == ' ')
            s.value[i] = '0';
}

} // namespace wolm
