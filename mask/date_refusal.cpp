// The check of a date field that is being left.
#include "mask/date_refusal.h"

#include <string>

#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

// The date format named in the message, by entry order and width.
const char* date_format(int width)
{
    static const char* const six[] = {"TTMMJJ", "MMTTJJ", "JJMMTT"};
    static const char* const eight[] = {"TTMMJJJJ", "MMTTJJJJ", "JJJJMMTT"};
    const int order = date_mode >= 1 && date_mode <= 3 ? date_mode - 1 : 0;
    return width == 6 ? six[order] : eight[order];
}

bool not_a_date(const mask_dialog* d)
{
    if (d->field.data_type != 'D' || !d->field.enabled)
        return false;
    const str_obj* v = d->current_value.text;
    if (!v || !v->data || v->len == 0)
        return false;  // no date given
    const int width = d->field.width == 6 ? 6 : 8;
    if (v->len < width)
        return true;
    return __dat_validate(v->data, width) != 1;
}

} // namespace

bool msk_date_refused(const mask_dialog* d)
{
    if (!d || !not_a_date(d))
        return false;
    msk_say_date_refused(d->field.width, d->type);
    return true;
}

void msk_say_date_refused(int width, int dialog_type)
{
    std::string text = "Datum ist fehlerhaft. Format ist ";
    text += date_format(width);
    msg_emit(dialog_type == dialog_input_line ? msg_plain : msg_notice, text.c_str());
}

} // namespace wolm
