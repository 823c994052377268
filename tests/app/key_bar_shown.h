#pragma once
// What the function-key bar shows, slot by slot: each slot's icon name
// ("@F1.ICO") or label, "-" for an empty slot, separated by blanks; and
// the slots that show a picture of no key bound now (what a closed mask
// left behind).
#include <string>

#include "win/keybar_state.h"

namespace key_bar {

inline std::string shown()
{
    std::string out;
    for (int slot = 1; slot <= wolm::fk_bar_slots; ++slot)
        out += (slot > 1 ? " " : "") +
               (wolm::fk_bar[slot].current == wolm::fk_empty_icon ? std::string("-") : wolm::fk_bar[slot].current);
    return out;
}

// "F<slot> <picture>" for each slot painted with a picture that is neither
// the key bound to it now nor the slot's own editor key; "" when none.
inline std::string pictures_of_no_key()
{
    using namespace wolm;
    std::string out;
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        const fk_bar_slot& s = fk_bar[slot];
        if (s.painted.empty() || s.painted == " " || s.painted == fk_empty_icon)
            continue;
        const char* text = bar_texts[fk_text_index(slot, bar_text_mode == 1 ? 1 : 0)];
        if (text != nullptr ? fk_prepare_text(text) == s.painted : s.painted == s.default_icon)
            continue;
        out += (out.empty() ? "F" : " F") + std::to_string(slot) + " " + s.painted;
    }
    return out;
}

} // namespace key_bar
