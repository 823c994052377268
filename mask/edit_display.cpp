// Building the shown text of the edited field.
#include "mask/edit_display.h"

#include <cstring>

#include "mask/display_field.h"
#include "mask/field_desc.h"

namespace wolm {

edit_display_hooks edit_display;

namespace {

bool is_placeholder(char c) { return c == '&' || c == '$' || c == '#' || c == '^'; }

const char* picture_of(const edit_state& s) { return s.d->field.picture ? s.d->field.picture : ""; }

} // namespace

int __msk_picture_length(const field_desc* d, int n)
{
    if (!d || !d->text)
        return 0;
    const int len = static_cast<int>(std::strlen(d->text));
    int literals = 0;
    for (int i = fd_picture; i <= fd_picture + n && i < len; ++i)
        if (!is_placeholder(d->text[i]))
            ++literals;
    return literals;
}

int msk_edit_shown_text(const edit_state& s, char* out, int size)
{
    if (size < 1)
        return 0;
    const char* picture = picture_of(s);
    const int limit = size - 1;
    int n = 0, pos = 0;
    bool leading = s.number;  // still within leading zeros of a number
    // In a proportional font a number shows the separators of its picture
    // among its leading blanks, as the field shows them when it is not
    // edited: blanks there would make the edited amount wider than its
    // box and move its digits.
    const bool separators = s.number && msk_field_font_proportional();
    const char* p = picture;
    // Without a usable picture the value is shown as it stands.
    bool has_placeholder = false;
    for (const char* q = picture; *q; ++q)
        has_placeholder = has_placeholder || is_placeholder(*q);
    while (n < limit && pos < s.width) {
        char c;
        if (has_placeholder && *p && !is_placeholder(*p)) {
            c = leading && *p != ',' && !separators ? ' ' : *p;
            if (*p == ',')
                leading = false;
            ++p;
        } else {
            c = s.value[pos];
            const char kind = has_placeholder && *p ? *p : '&';
            if (*p)
                ++p;
            if (s.number) {
                if (c == '-' || c == ' ') {
                    // sign or not yet typed: shown as it is
                } else if (kind == '$' && leading && c == '0') {
                    c = ' ';
                } else {
                    leading = false;
                }
            }
            if (s.password && c != ' ')
                c = '*';
            ++pos;
        }
        out[n++] = c;
    }
    // Literals behind the last placeholder (a closing bracket, a unit).
    while (n < limit && has_placeholder && *p && !is_placeholder(*p))
        out[n++] = *p++;
    out[n] = '\0';
    return n;
}

int msk_edit_shown_column(const edit_state& s, int position)
{
    const char* picture = picture_of(s);
    int column = 0, pos = 0;
    const char* p = picture;
    for (; *p && pos < position; ++p, ++column)
        if (is_placeholder(*p))
            ++pos;
    if (pos < position)
        return column + (position - pos);
    // Literals before the position's placeholder stand left of the cursor.
    while (position < s.width && *p && !is_placeholder(*p)) {
        ++p;
        ++column;
    }
    return column;
}

int msk_edit_show(const edit_state& s)
{
    if (!edit_display.show_field || s.control)
        return 1;
    char shown[edit_shown_size];
    msk_edit_shown_text(s, shown, sizeof shown);
    const int ms = s.mark_start >= 0 ? msk_edit_shown_column(s, s.mark_start) : -1;
    const int me = s.mark_end >= 0 ? msk_edit_shown_column(s, s.mark_end) : -1;
    edit_display.show_field(s.own_field(), shown, msk_edit_shown_column(s, s.cursor), ms, me);
    return 1;
}

} // namespace wolm
