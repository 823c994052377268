// Leaving the edited field.
#include "mask/edit_leave.h"

#include <cstring>
#include <string>

#include "mask/edit_date.h"
#include "mask/edit_display.h"
#include "mask/edit_number.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/str_var.h"

namespace wolm {

// Takes a field from its last key to its variable, and from the variable back into the edit
// buffer. The leave functions decide whether the field may be left; msk_edit_finish then fills
// blanks, completes a date, stores the value and copies it to a hidden field. The check of allowed
// characters covers the full width, trailing blanks included, so a list without a blank demands a
// full field. The zero byte has its own test because strchr also finds the list's terminator.
int msk_edit_allowed_ok(const edit_state& s)
{
    const char* list = s.d->field.allowed;
    if (!s.text() || s.control || !list[0])
        return 1;
    for (int i = 0; i < s.width; ++i)
        if (!std::strchr(list, s.value[i]) || s.value[i] == '\0')
            return 0;
    return 1;
}

namespace {

void refuse_allowed(edit_state& s)
{
    std::string message = "Zulässige Zeichen: <"_cp850;
    message += s.d->field.allowed;
    message += ">";
    // F12 sets this before trying to leave; after a refusal the user stays in the field, so the
    // input must not count as ended.
    input_end_pending = 0;
    __msk_bad_char(s.type, 0, 0, message.c_str());
}

} // namespace

edit_step msk_edit_leave_forward(edit_state& s)
{
    if (!msk_edit_allowed_ok(s)) {
        refuse_allowed(s);
        return edit_step::next_key;
    }
    if (s.digits()) {
        msk_edit_zero_blanks(s);
        msk_edit_show(s);
    }
    return edit_step::leave;
}

edit_step msk_edit_leave_backward(edit_state& s, bool check_allowed)
{
    // With any other value of this option the way back is open even for characters that are not
    // allowed.
    if (mask_options.opt_keep_on_first_key == 0) {
        if (check_allowed && !msk_edit_allowed_ok(s)) {
            refuse_allowed(s);
            return edit_step::next_key;
        }
    }
    s.d->backward = 1;
    moving_back = 1;
    return edit_step::leave;
}

void msk_edit_complete_short_date(edit_state& s)
{
    // A date that was not typed into, or is already filled to its end, stays as it is.
    if (!s.date || s.control || s.overtype || s.date_completed || s.typed == 0 || s.cursor >= s.width)
        return;
    msk_edit_align_digits(s);
    if (s.width == 8)
        msk_complete_date(s.value, s.cursor, date_mode, dat_now());
    // The field holds a whole date now: the cursor stands behind it.
    s.cursor = s.width;
    // Keeps msk_edit_finish from completing the same date again.
    s.date_completed = 1;
    msk_edit_show(s);
}

void msk_edit_finish(edit_state& s)
{
    if (s.control)
        return;
    if (s.digits())
        msk_edit_zero_blanks(s);
    // The call comes last in the condition, so an overtyped or already completed date never
    // reaches it. It must precede msk_edit_store, or the short date would be stored.
    if (s.date && s.width == 8 && !s.overtype && !s.date_completed &&
        msk_complete_date(s.value, s.cursor, date_mode, dat_now()))
        msk_edit_show(s);
    msk_edit_store(s);
    // The field the editor stood in: a routine run meanwhile (a control's
    // click) may have asked for another field already.
    const int f = s.own_field();
    if (f > 0 && s.d->field.kind == field_kind_variable)
        __msk_store_hidden(f, s.d->tables.desc, s.d->tables.var, s.d->current_value.text, s.width, s.decimals);
    if (!s.d->leave && s.type != dialog_input_line)
        msk_edit_show(s);
}

int __msk_store_hidden(int f, const field_desc* desc_table, field_var* var_table, const str_obj* value, int,
                       int decimals)
{
    if (!desc_table || !var_table || !value || !value->data)
        return 1;
    if (fld_desc_char(desc_table[f], fd_kind) != field_kind_variable)
        return 1;
    field_var& v = var_table[f];
    const char type = fld_desc_char(desc_table[f], fd_type);
    // Number and date fields prefer the numeric variable; dates are read with 0 decimals. Anything
    // else goes to the text, unless that is the very object being copied.
    if (v.number && (type == 'N' || type == 'D')) {
        *v.number = __num_field_to_double(value->data, type == 'D' ? 0 : decimals);
        return 1;
    }
    if (v.text && v.text != value)
        __str_assign(v.text, value);
    return 1;
}

int __msk_load_edit_buffer(const field_desc* desc, field_var variable, str_obj* buffer, int width, int decimals)
{
    if (!desc)
        return 1;
    const char kind = fld_desc_char(*desc, fd_kind);
    if ((kind == field_kind_check || kind == field_kind_radio) && variable.text) {
        __str_set_length(variable.text, 1);
        return 1;
    }
    if (kind != field_kind_variable || !buffer || !buffer->data)
        return 1;
    if (width > buffer->capacity)
        width = buffer->capacity;
    // Leaves a place for the closing zero written at data[width].
    if (width >= edit_value_size)
        width = edit_value_size - 1;
    if (width < 0)
        width = 0;
    // A variable with both a number and a text is loaded from its text.
    if (variable.number && !variable.text) {
        if (!num_field_digits_lowest(*variable.number, buffer->data, width, decimals))
            return 1;
        msk_blank_empty_date(fld_desc_char(*desc, fd_type), *variable.number, buffer->data, width);
    } else {
        const char* text = variable.text && variable.text->data ? variable.text->data : "";
        const int len = variable.text ? variable.text->len : 0;
        // Longer text is cut and shorter text filled with blanks: "AB" at width 5 gets three.
        // Without a text the buffer becomes all blanks.
        const int n = len < width ? len : width;
        std::memmove(buffer->data, text, n);
        std::memset(buffer->data + n, ' ', width - n);
    }
    buffer->data[width] = '\0';
    buffer->len = width;
    return 1;
}

} // namespace wolm
