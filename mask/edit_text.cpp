// Text entry.
#include "mask/edit_text.h"

#include <cstring>
#include <string>

#include "mask/edit_answer.h"
#include "mask/edit_bound.h"
#include "mask/edit_display.h"
#include "mask/edit_leave.h"
#include "mask/mask_options.h"
#include "runtime/key_events.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_case.h"

namespace wolm {

using namespace wolm::literals;

const char* edit_refused_chars = nullptr;
const char* edit_refused_first = nullptr;

namespace {

// strchr also finds the terminating NUL of the set, so without the '\0' test a zero character
// would count as refused whenever a set is present.
bool refused(const char* set, char c) { return set && c != '\0' && std::strchr(set, c); }

// The unsigned parameter keeps codes above 127 out of all ranges, so umlauts fail this class.
bool plain_class(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

} // namespace

// The checks run from the cheapest refusal to the typed-character event, and this function changes
// the value only after them, so a refused key leaves the text as it was.
edit_step msk_edit_text_char(edit_state& s)
{
    char c = static_cast<char>(s.key);
    const field_info& f = s.d->field;
    // Case is converted first, so the sets below see the character that would be stored: with 'G'
    // a typed 'a' is tested as 'A'.
    if (f.case_mode == 'G')
        c = str_upper_char(c);
    else if (f.case_mode == 'K')
        c = __str_lower_char(c);
    if (refused(edit_refused_chars, c) || (s.cursor == 0 && refused(edit_refused_first, c))) {
        if (!s.tab_advance)
            __msk_bad_char(s.type, 0, 0, "Unzulässige Eingabe"_cp850);
        return edit_step::next_key;
    }
    if (f.allowed[0] && !std::strchr(f.allowed, c)) {
        if (!s.tab_advance) {
            std::string message = "Zulässige Zeichen: <"_cp850;
            message += f.allowed;
            message += ">";
            __msk_bad_char(s.type, 0, 0, message.c_str());
        }
        return edit_step::next_key;
    }
    if (f.char_class == 'N' && !plain_class(static_cast<unsigned char>(c))) {
        if (!s.tab_advance)
            msg_beep();
        return edit_step::next_key;
    }
    // Room is measured by the last non-blank: "AB C " in width 5 uses 4, so one more character
    // fits and only the trailing blank is lost.
    if (s.insert && !s.retype && msk_edit_used(s) >= s.width) {
        __msk_bad_char(s.type, 0, 0, "Einfügen nicht möglich: Feld ist voll."_cp850);
        return edit_step::next_key;
    }
    // The cursor may stand at width after the last position was typed in a field without automatic
    // leave; storing there would overwrite the terminator.
    if (s.cursor >= s.width) {
        if (s.tab_advance)
            s.tab_advance = 0;
        else
            __msk_bad_char(s.type, 0, 0, "Feldende");
        return edit_step::next_key;
    }
    if (event_handlers[event_typed_char] && event_arguments[event_typed_char]) {
        // The event's routine works on typed_key: it can exchange the character, or drop it with a
        // number outside 1-255.
        typed_key = static_cast<unsigned char>(c);
        const edit_step step = msk_edit_event(s, event_typed_char);
        if (step == edit_step::leave)
            return step;
        if (s.answer != answer_none && s.answer != answer_undo)
            return edit_step::next_key;
        if (typed_key < 1 || typed_key > 255)
            return edit_step::next_key;
        c = static_cast<char>(typed_key);
    }
    // The first character typed at the start replaces the whole old value.
    if (mask_options.opt_keep_on_first_key == 0 && s.first_key == first_key_none && s.cursor == 0 && !s.retype) {
        std::memset(s.value, ' ', s.width);
        s.first_key = first_key_cleared;
    }
    // With width 5 and cursor 1, the three characters at 1-3 move to 2-4; the one at 4 is pushed
    // out and the terminator at 5 stays.
    if (s.insert && !s.retype)
        std::memmove(s.value + s.cursor + 1, s.value + s.cursor, s.width - s.cursor - 1);
    s.value[s.cursor++] = c;
    msk_edit_show(s);
    if (s.tab_advance && (s.tab_advance > 8 || s.cursor >= s.width))
        s.tab_advance = 0;
    if (s.cursor >= s.width && f.auto_leave)
        return msk_edit_leave_forward(s);
    return edit_step::next_key;
}

} // namespace wolm
