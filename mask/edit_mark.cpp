// Marking, cutting, copying and pasting in the edited field.
#include "mask/edit_mark.h"

#include <cstring>

#include "mask/edit_bound.h"
#include "mask/edit_clipboard.h"
#include "mask/edit_display.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_sink.h"
#include "runtime/str_case.h"

namespace wolm {

namespace {

constexpr int key_backspace = 8, ctrl_k = 11;

// Both ends are inclusive, so a single marked character has equal ends, and a mark whose end lies
// before its start counts as none.
bool marked(const edit_state& s) { return s.mark_start >= 0 && s.mark_end >= s.mark_start; }

void unmark(edit_state& s) { s.mark_start = s.mark_end = -1; }

bool is_marking_key(int k)
{
    return k == key_shift_home || k == key_shift_end || k == key_shift_right || k == key_shift_left;
}

// A leading "-" makes this false, so "-0000" does not count as empty.
bool all_zero(const edit_state& s)
{
    for (int i = 0; i < s.width; ++i)
        if (s.value[i] != '0')
            return false;
    return true;
}

// Copies the marked characters, as many as the field holds.
void copy_mark(const edit_state& s)
{
    // Nothing reaches the clipboard from a password field, but a cut still goes on to delete the
    // mark.
    if (s.password)
        return;
    char text[edit_value_size];
    // Positions 3 to 5 give 3 characters. The width stays below edit_value_size, which leaves room
    // for the NUL.
    const int n = s.mark_end - s.mark_start + 1;
    std::memcpy(text, s.value + s.mark_start, n);
    text[n] = '\0';
    __msk_clipboard_copy(0, text);
}

// Closes the gap from the right and fills the end with the pad character: "12345" with positions 1
// and 2 marked becomes "14500" in a number field.
void delete_mark(edit_state& s)
{
    const int n = s.mark_end - s.mark_start + 1;
    std::memmove(s.value + s.mark_start, s.value + s.mark_end + 1, s.width - s.mark_end - 1);
    std::memset(s.value + s.width - n, s.pad(), n);
    s.cursor = s.mark_start;
    // Nothing is left of the amount, so calculator entry begins afresh at the integer end.
    if (s.number && mask_options.opt_calc_entry == 1 && all_zero(s)) {
        s.cursor = s.int_end();
        s.decimals_started = 0;
        s.calc_typed = 0;
    } else if (s.digits()) {
        // With the cursor at the start and this first-key state, the next digit typed makes
        // left_to_right blank the whole value first.
        s.cursor = 0;
        s.first_key = first_key_from_right;
    }
    unmark(s);
}

char cased(const edit_state& s, char c)
{
    if (s.d->field.case_mode == 'G')
        return str_upper_char(c);
    if (s.d->field.case_mode == 'K')
        return __str_lower_char(c);
    return c;
}

} // namespace

edit_step msk_edit_marking(edit_state& s)
{
    const int k = s.key;
    if (!is_marking_key(k))
        return edit_step::pass;
    if (k == key_shift_home) {
        if (s.cursor == 0) {
            msg_beep();
            return edit_step::next_key;
        }
        // Without a mark the character before the cursor is the last one marked: cursor 3 marks 0
        // to 2. An existing mark keeps its end.
        if (!marked(s))
            s.mark_end = s.cursor - 1;
        s.cursor = 0;
        s.mark_start = 0;
    } else if (k == key_shift_end) {
        if (s.cursor >= s.width) {
            msg_beep();
            return edit_step::next_key;
        }
        if (!marked(s))
            s.mark_start = s.cursor;
        s.cursor = s.text() ? msk_edit_used(s) : s.width;
        s.mark_end = s.cursor - 1;
    } else if (k == key_shift_right) {
        if (s.cursor >= s.width) {
            __msk_bad_char(s.type, 0, 0, "Feldende");
            return edit_step::next_key;
        }
        // The edge the cursor touches moves with it: behind the mark the mark grows, at its start
        // it shrinks.
        if (!marked(s))
            s.mark_start = s.mark_end = s.cursor;
        else if (s.cursor == s.mark_end + 1)
            ++s.mark_end;
        else if (s.cursor == s.mark_start)
            ++s.mark_start;
        ++s.cursor;
    } else {
        if (s.cursor == 0) {
            if (s.scroll > 0)
                --s.scroll;
            else
                __msk_bad_char(s.type, 0, 0, "Feldende");
            return edit_step::next_key;
        }
        if (!marked(s))
            s.mark_start = s.mark_end = s.cursor - 1;
        else if (s.cursor == s.mark_start)
            --s.mark_start;
        else if (s.cursor == s.mark_end + 1)
            --s.mark_end;
        --s.cursor;
    }
    // Shrinking a one-character mark crosses its ends, and so does Shift+End with the cursor
    // behind the last used character. Both leave no mark.
    if (s.mark_end < s.mark_start)
        unmark(s);
    msk_edit_show(s);
    return edit_step::next_key;
}

edit_step msk_edit_marked_key(edit_state& s)
{
    if (s.mark_start < 0 || is_marking_key(s.key))
        return edit_step::pass;
    if (!marked(s)) {
        unmark(s);
        return edit_step::pass;
    }
    const int k = s.key;
    // When msk_edit_slot answers for slot_delete, these keys only remove the mark here and are
    // passed on.
    const bool del = (k == key_delete || k == ctrl_k) && !msk_edit_slot(s, slot_delete);
    const bool cut = k == key_ctrl_x || k == key_shift_delete;
    const bool paste = k == key_ctrl_v || k == key_shift_insert;
    const bool character = k >= 32 && k <= 255;
    if (!(del || cut || paste || character || k == key_backspace || k == key_ctrl_c)) {
        unmark(s);
        msk_edit_show(s);
        // Right is used up by removing the mark, so the cursor stays put, unless slot_right is
        // set.
        return k == key_right && !msk_edit_slot(s, slot_right) ? edit_step::next_key : edit_step::pass;
    }
    if (k == key_ctrl_c || cut)
        copy_mark(s);
    if (k == key_ctrl_c)
        return edit_step::next_key;
    if (paste)
        return edit_step::pass;  // the paste replaces the mark only when its text fits
    delete_mark(s);
    msk_edit_show(s);
    return character || paste ? edit_step::pass : edit_step::next_key;
}

edit_step msk_edit_paste(edit_state& s)
{
    const pool_frame frame;
    const str_obj* clip = __msk_clipboard_paste(0);
    const int n = clip->data ? clip->len : 0;
    if (s.digits()) {
        for (int i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(clip->data[i]);
            // Control characters get through here and are skipped below, so "12" with a line end
            // can be pasted, while "-5" and "1,50" are refused. The unsigned type keeps characters
            // above 127 from looking negative.
            if (c > 31 && (c < '0' || c > '9')) {
                msg_emit(msg_error,
                           "Die Zwischenablage enthält nicht-numerische Daten. Einfügen nicht möglich."_cp850);
                return edit_step::next_key;
            }
        }
    }
    // The text goes into a copy of the value, replacing the mark: when a
    // character of the value would be pushed out of the field, or one of
    // the text finds no place, the paste is refused whole and the field
    // keeps what it held.
    edit_state t = s;
    if (marked(t))
        delete_mark(t);
    else
        unmark(t);
    // Pad characters may be pushed out of the field, and so may the sign of a number.
    const auto significant = [&t](char c) { return c != t.pad() && !(t.number && c == '-'); };
    for (int i = 0; i < n; ++i) {
        const char c = cased(t, clip->data[i]);
        if (static_cast<unsigned char>(c) <= 31)
            continue;
        // Behind the end of a number the text shifts in from the right, below a leading "-":
        // "00012" with "34" pasted becomes "01234". A first digit other than "0" stops it.
        if (t.number && t.cursor >= t.width) {
            const int from = t.value[0] == '-' ? 1 : 0;
            if (t.width - from < 1 || significant(t.value[from])) {
                __msk_bad_char(s.type, 0, 0, "Feldende");
                return edit_step::next_key;
            }
            std::memmove(t.value + from, t.value + from + 1, t.width - from - 1);
            t.value[t.width - 1] = c;
            continue;
        }
        // The last position must be free before each insertion: "AB" in a text field of 5 with the
        // cursor at 1 takes "xyz" as "AxyzB", but a fourth character is refused.
        if (t.cursor >= t.width || significant(t.value[t.width - 1])) {
            __msk_bad_char(s.type, 0, 0, "Feldende");
            return edit_step::next_key;
        }
        std::memmove(t.value + t.cursor + 1, t.value + t.cursor, t.width - t.cursor - 1);
        t.value[t.cursor++] = c;
    }
    // The only place the field changes; each refusal above returns earlier, with value, cursor and
    // mark untouched.
    s = t;
    msk_edit_show(s);
    return edit_step::next_key;
}

} // namespace wolm
