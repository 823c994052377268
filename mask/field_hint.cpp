// The message line while fields are edited.
#include "mask/field_hint.h"

#include <string>

#include "mask/mask_options.h"
#include "runtime/msg_sink.h"
#include "win/status_window.h"

namespace wolm {

namespace {

// What a field put on the message line last (code page 850).
std::string field_text;

bool field_text_shown() { return !field_text.empty() && status_text == field_text.substr(0, status_text_limit); }

} // namespace

void msk_field_line(int kind, const char* text)
{
    msg_emit(kind, text);
    field_text = text;
}

void msk_show_field_hint(mask_dialog& d, int position)
{
    if (mask_options.opt_field_hint != 1 || d.refs.help_provider == nullptr || position == d.last_hint_position)
        return;
    const char* hint = d.refs.help_provider(d.mask_index, position, 0);
    if (hint != nullptr && *hint != '\0') {
        msk_field_line(msg_line, hint);  // the message line, no wait
        d.last_hint_position = position;
        return;
    }
    if (field_text_shown())
        msg_emit(msg_line, "");
    field_text.clear();
    d.last_hint_position = 0;
}

} // namespace wolm
