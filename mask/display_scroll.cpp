#include "mask/display_scroll.h"

#include <algorithm>

namespace wolm {
namespace {

// Characters from offset that fit strictly inside the field (at least one).
int fitting(std::string_view text, int offset, int field_px, const std::function<int(std::string_view)>& measure)
{
    int count = static_cast<int>(text.size()) - offset;
    while (count > 1 && measure(text.substr(static_cast<size_t>(offset), static_cast<size_t>(count))) >= field_px - 1)
        --count;
    return count < 1 ? 1 : count;
}

} // namespace

int msk_scroll_field_width(int n, int cell_width)
{
    if (n == 1)
        return static_cast<int>(one_char_field_cells * cell_width);
    if (n == 2)
        return static_cast<int>(two_char_field_cells * cell_width);
    return n * cell_width;
}

std::string msk_scroll_visible(std::string_view shown, int n, int field_px, int cursor, int& offset,
                                 const std::function<int(std::string_view)>& measure, bool* whole)
{
    // A cursor just behind the text needs room for one more character -
    // unless the text fills the field's cells: nothing more goes in, and the
    // cursor stands at the field's end behind all of them.
    const int shown_len = static_cast<int>(shown.size());
    cursor = cursor < 0 ? 0 : (cursor > shown_len ? shown_len : cursor);
    std::string room(shown);
    if (cursor == shown_len && shown_len == n && n > 0)
        --cursor;
    else if (cursor == shown_len)
        room.push_back(' ');
    const std::string_view text = room;
    const int len = static_cast<int>(text.size());
    if (offset > cursor)
        offset = cursor;
    if (offset > len)
        offset = len;
    if (offset < 0)
        offset = 0;
    // As many characters as fit in their natural width, but never fewer
    // than the field has cells: those are shown whole, narrowed to fit.
    bool narrowed = false;
    auto visible_count = [&] {
        if (offset >= len)
            return 0;
        const int natural = fitting(text, offset, field_px, measure);
        const int cells = std::min(n, len - offset);
        narrowed = natural < cells;
        return narrowed ? cells : natural;
    };
    int count = visible_count();
    while (cursor >= offset + count && offset < len) {
        ++offset;
        count = visible_count();
    }
    if (!narrowed && offset + count < len)
        ++count;
    if (whole)
        *whole = narrowed;
    std::string visible(text.substr(static_cast<size_t>(offset), static_cast<size_t>(count)));
    if (static_cast<int>(visible.size()) < n)
        visible.append(static_cast<size_t>(n) - visible.size(), ' ');
    return visible;
}

} // namespace wolm
