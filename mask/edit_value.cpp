// The editor's copy of a field's value: loading it from the variable,
// storing it back, assigning answers of routines.
#include <cstring>

#include "mask/edit_state.h"
#include "mask/field_hint.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"
#include "runtime/num_text.h"
#include "runtime/str_obj.h"
#include "runtime/str_var.h"

namespace wolm {

namespace {

// Day-first entry order and year-first stored order are only exchanged for
// the orders that put the year last.
bool order_differs() { return date_mode != 3; }

// A digit field of width 5 given "42" becomes "00042", and an empty text becomes all zeros. Other
// fields are filled from the left and padded with pad(). Text beyond the width is cut, and
// value[width] is written as the terminator.
void fill(edit_state& s, const char* text, int len)
{
    if (len < 0)
        len = 0;
    if (s.digits() && len < s.width) {
        // Digits are right-aligned: a shorter number keeps its value.
        const int lead = s.width - len;
        std::memset(s.value, '0', lead);
        std::memcpy(s.value + lead, text, len);
    } else {
        const int n = len < s.width ? len : s.width;
        std::memcpy(s.value, text, n);
        std::memset(s.value + n, s.pad(), s.width - n);
    }
    s.value[s.width] = '\0';
}

} // namespace

int edit_state::field_number() const { return msk_edit_field_number(d); }

// Position and table count from 1, so 0 can stand for "no field"; without a field count every
// position is out of range.
int msk_edit_field_number(const mask_dialog* d)
{
    if (!d || !d->refs.current_field || !d->tables.tab_order)
        return 0;
    const int p = *d->refs.current_field;
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    if (p < 1 || p > count)
        return 0;
    return d->tables.tab_order[p];
}

int msk_edit_load(edit_state& s)
{
    if (s.control)
        return 1;  // a control's variable is its own
    const str_obj* v = s.d->current_value.text;
    if (!v || !v->data) {
        fill(s, "", 0);
        return 1;
    }
    fill(s, v->data, v->len);
    // Only the editor's copy is turned into entry order. msk_edit_store applies the same condition
    // with direction 2, so the two tests must stay alike or dates come back with their parts
    // exchanged.
    if (s.date && order_differs() && (s.width == 6 || s.width == 8))
        __dat_convert_order(s.value, s.width, 1);
    return 1;
}

int msk_edit_store(edit_state& s)
{
    str_obj* v = s.d->current_value.text;
    if (!v || s.control)
        return 1;
    char out[edit_value_size];
    // The order is converted in a second copy, so the value being edited stays in entry order
    // after a store.
    std::memcpy(out, s.value, s.width + 1);
    if (s.date && order_differs() && (s.width == 6 || s.width == 8))
        __dat_convert_order(out, s.width, 2);
    // Length and terminator stay untouched here: "ABCDEFGH" shown in a field of width 3 and edited
    // to "xyz" becomes "xyzDEFGH".
    if (v->len > s.width && v->data) {
        // A text longer than the field keeps what the field does not show.
        std::memcpy(v->data, out, s.width);
        return 1;
    }
    if (v->capacity < s.width || !v->data)
        __str_set_length(v, s.width);
    std::memcpy(v->data, out, s.width);
    v->data[s.width] = '\0';
    // The variable takes the full field width, trailing blanks included.
    v->len = s.width;
    return 1;
}

void msk_edit_assign_text(edit_state& s, const char* text)
{
    if (!text)
        text = "";
    // Text for a number field goes through a double, so that it gets the field's decimals and
    // digit layout instead of being copied.
    if (s.number) {
        msk_edit_assign_number(s, __num_val(text));
        return;
    }
    fill(s, text, static_cast<int>(std::strlen(text)));
}

void msk_edit_assign_number(edit_state& s, double x)
{
    if (s.number) {
        char digits[edit_value_size];
        // A number that cannot be turned into digits of this width leaves the old value standing.
        if (__num_to_field_digits(x, digits, s.width, s.decimals))
            fill(s, digits, s.width);
        return;
    }
    const pool_frame frame;
    const str_obj* t = __num_str(0, x);
    fill(s, t->data ? t->data : "", t->len);
}

void msk_edit_place_on_entry(edit_state& s)
{
    s.cursor = s.number && mask_options.opt_calc_entry == 1 ? s.int_end() : 0;
    s.mark_start = s.mark_end = -1;
    // Marking on entry overrides the cursor set above. mark_end is inclusive: "ABC" gives cursor 3
    // and mark 0-2, while an empty text gives -1, which removes the mark.
    if (mask_options.opt_mark_on_entry == 1 && s.d->field.enabled) {
        s.cursor = s.text() ? msk_edit_used(s) : s.width;
        s.mark_start = 0;
        s.mark_end = s.cursor - 1;
        if (s.mark_end < 0)
            s.mark_start = s.mark_end = -1;
    }
}

bool msk_edit_empty_date(const edit_state& s)
{
    if (!s.date)
        return false;
    // Zeros count as empty because digit fields are filled with them: "00000000" is no date yet.
    for (int i = 0; i < s.width; ++i)
        if (s.value[i] != '0' && s.value[i] != ' ')
            return false;
    return true;
}

// Only trailing blanks are dropped: "A B  " gives 3.
int msk_edit_used(const edit_state& s)
{
    int n = s.width;
    while (n > 0 && s.value[n - 1] == ' ')
        --n;
    return n;
}

int __msk_bad_char(int type, int, int, const char* message)
{
    msg_beep();
    const char* const allowed_prefix = "Zulässige Zeichen: <"_cp850;
    // The message is recognised by its opening words, so they must match those msk_edit_text_char
    // builds. With hints off just this text is withheld; the beep has already sounded.
    if (mask_options.opt_hints == 0 && std::strncmp(message, allowed_prefix, std::strlen(allowed_prefix)) == 0)
        return 1;
    msk_field_line(type == dialog_input_line ? msg_line : msg_notice, message);
    return 1;
}

} // namespace wolm
