#include "mask/display_scroll.h"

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
                                 const std::function<int(std::string_view)>& measure)
{
    // A cursor just behind the text needs room for one more character.
    const int shown_len = static_cast<int>(shown.size());
    cursor = cursor < 0 ? 0 : (cursor > shown_len ? shown_len : cursor);
    std::string room(shown);
    if (cursor == shown_len)
        room.push_back(' ');
    const std::string_view text = room;
    const int len = static_cast<int>(text.size());
    if (offset > cursor)
        offset = cursor;
    if (offset > len)
        offset = len;
    if (offset < 0)
        offset = 0;
    int count = offset < len ? fitting(text, offset, field_px, measure) : 0;
    while (cursor >= offset + count && offset < len) {
        ++offset;
        count = offset < len ? fitting(text, offset, field_px, measure) : 0;
    }
    if (offset + count < len)
        ++count;
    std::string visible(text.substr(static_cast<size_t>(offset), static_cast<size_t>(count)));
    if (static_cast<int>(visible.size()) < n)
        visible.append(static_cast<size_t>(n) - visible.size(), ' ');
    return visible;
}

} // namespace wolm
