/*
 * Finds the character boundary under the mouse by measuring shorter and shorter prefixes of a copy
 * of the text.
 */
#include "mask/display_cursor.h"

#include <string>

#include "mask/display_state.h"

namespace wolm {

int msk_cursor_chars(std::string_view text, int available_px, bool numeric, int field_px,
                       const std::function<int(std::string_view)>& measure)
{
    std::string t(text.substr(0, text.size() < display_value_max ? text.size() : display_value_max));
    if (numeric) {
        for (char& c : t)
            if (c == ' ')
                c = '9';
        const int shift = field_px - measure(t);
        // In a field of 80 pixels a number 56 wide is shifted by 24, so 60 available pixels become
        // 36.
        if (numeric_align == 1 || (numeric_align == 0 && shift > 0))
            available_px -= shift;
    }
    int n = static_cast<int>(t.size());
    while (n > 0 && measure(std::string_view(t).substr(0, static_cast<size_t>(n))) > available_px)
        --n;
    return n;
}

} // namespace wolm
