// Texts between the program's string variables and the common dialogs.
#include "win/dlg_text.h"

#include <algorithm>
#include <cstring>

namespace wolm {

std::string dlg_text(const str_obj* s, std::size_t max_chars)
{
    if (!s || !s->data || s->len <= 0)
        return std::string();
    std::string text(s->data, static_cast<std::size_t>(s->len));
    // Cut before the blanks are trimmed, so that blanks the cut leaves at the end go too: "ab cd"
    // with max_chars 3 becomes "ab".
    if (max_chars > 0 && text.size() > max_chars)
        text.resize(max_chars);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void dlg_put(str_obj* v, std::string_view text)
{
    if (!v || !v->data)
        return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(v->capacity, 0)));
    std::memcpy(v->data, text.data(), n);
    // A text that fills the variable puts the terminator at data[capacity], so the buffer must
    // have one byte beyond its capacity.
    v->data[n] = '\0';
    v->len = static_cast<int32_t>(n);
}

} // namespace wolm
