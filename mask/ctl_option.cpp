// Option texts of control fields.
#include "mask/ctl_option.h"

#include <cstring>

namespace wolm {
namespace {

// Reads an option as fixed columns counted from 0. The text is not copied, so it must outlive this
// object; a null pointer reads as an empty text.
struct columns {
    const char* text;
    int length;

    explicit columns(const char* t) : text(t ? t : ""), length(static_cast<int>(std::strlen(t ? t : ""))) {}

    // Columns past the end read as blank, so a short option needs no length checks: its missing
    // switches are off and its missing numbers 0.
    char at(int c) const { return c < length ? text[c] : ' '; }
    bool yes(int c) const { return at(c) == 'J'; }

    // Digits of a fixed-width column; blanks read as 0, reading stops at
    // the first other character.
    int number(int c, int width) const
    {
        int value = 0;
        for (int i = c; i < c + width; ++i) {
            const char ch = at(i);
            // A blank is skipped without adding a digit, so "  12 " gives 12 and "1 2" also gives
            // 12; "1x2" gives 1.
            if (ch == ' ')
                continue;
            if (ch < '0' || ch > '9')
                break;
            value = value * 10 + (ch - '0');
        }
        return value;
    }

    std::string text_of(int c, int width) const
    {
        std::string s;
        for (int i = c; i < c + width && i < length; ++i)
            s += text[i];
        // Only trailing padding is removed; leading blanks and blanks inside a face name stay.
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
};

} // namespace

edit_option fld_read_edit_option(const char* option)
{
    const columns o(option);
    edit_option e;
    e.max_length = o.number(0, 5);
    e.lines = o.number(5, 2);
    e.multi_line = o.yes(7);
    e.hscroll = o.yes(8);
    e.auto_hscroll = o.yes(9);
    e.vscroll = o.yes(10);
    e.auto_vscroll = o.yes(11);
    e.password = o.yes(12);
    e.want_return = o.yes(13);
    e.border = o.yes(14);
    // Anything but "Z" or "R", a blank included, means left alignment.
    e.align = o.at(15) == 'Z' || o.at(15) == 'R' ? o.at(15) : 'L';
    e.own_font = o.yes(16);
    e.points = o.number(17, 2);
    e.bold = o.yes(19);
    e.italic = o.yes(20);
    e.face = o.text_of(21, 15);
    e.read_only = o.yes(36);
    e.rich = o.yes(38);
    return e;
}

list_option fld_read_list_option(const char* option)
{
    const columns o(option);
    list_option l;
    l.editable = o.at(0) == 'M';
    l.sorted = o.yes(1);
    l.lines = o.number(2, 2);
    l.hscroll = o.yes(4);
    // An option that ends before column 10 leaves max_length at the value list_option starts with.
    if (o.length > 10)
        l.max_length = o.number(5, 5);
    l.own_font = o.yes(10);
    l.points = o.number(11, 2);
    l.bold = o.yes(13);
    l.italic = o.yes(14);
    l.face = o.text_of(15, 15);
    // This switch works the other way round: "N" sets it, while a blank or "J" leaves the scroll
    // bar on.
    l.no_vscroll = o.at(30) == 'N';
    l.extended = o.yes(31);
    return l;
}

scroll_option fld_read_scroll_option(const char* option)
{
    const columns o(option);
    scroll_option s;
    s.horizontal = o.at(0) == 'H';
    s.rows = o.number(1, 3);
    // Options longer than 25 characters carry a four-digit width in columns 22-25, which replaces
    // the three digits in columns 4-6. Rows and width are tenths of a cell, as fld_control_rect
    // uses them.
    s.width = o.length > 25 ? o.number(22, 4) : o.number(4, 3);
    s.minimum = o.number(7, 5);
    s.maximum = o.number(12, 5);
    s.page = o.number(17, 5);
    return s;
}

static_option fld_read_static_option(const char* option)
{
    const columns o(option);
    static_option t;
    t.rows = o.number(0, 3);
    t.width = o.number(3, 3);
    t.points = o.number(6, 2);
    t.face = o.text_of(8, 15);
    t.align = o.at(23) == 'Z' || o.at(23) == 'R' ? o.at(23) : 'L';
    t.disabled = o.yes(24);
    t.no_wrap = o.yes(25);
    t.no_prefix = o.yes(26);
    t.border = o.yes(27);
    t.sunken = o.yes(28);
    t.client_edge = o.yes(29);
    t.modal_frame = o.yes(30);
    t.bold = o.yes(31);
    t.italic = o.yes(32);
    // A positive four-digit width overrides the three-digit one read above; blank or 0 keeps the
    // earlier value.
    const int wide = o.number(33, 4);
    if (wide > 0)
        t.width = wide;
    return t;
}

// Fields count from 1: in "a;b;c" field 2 is returned at the second ";", field 3 only after the
// loop. Field 4 gives an empty string, just as an empty field does, so callers cannot tell the two
// apart.
std::string fld_option_field(const char* text, int n)
{
    if (!text || n < 1)
        return {};
    int field = 1;
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == ';') {
            if (field == n)
                return out;
            ++field;
            continue;
        }
        if (field == n)
            out += *p;
    }
    return field == n ? out : std::string();
}

} // namespace wolm
