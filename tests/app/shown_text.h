#pragma once
// The text the field editor last showed of each field, caught on its way to
// the display: what the user reads in a field while typing into it.
#include <map>
#include <string>

#include "mask/edit_display.h"

namespace shown_text {

inline std::map<int, std::string> last;
inline void (*show_before)(int, const char*, int, int, int) = nullptr;

inline void record(int field, const char* shown, int cursor, int mark_start, int mark_end)
{
    last[field] = shown ? shown : "";
    if (show_before)
        show_before(field, shown, cursor, mark_start, mark_end);
}

// From now on every text the editor shows is caught first.
inline void catch_it()
{
    if (wolm::edit_display.show_field != record) {
        show_before = wolm::edit_display.show_field;
        wolm::edit_display.show_field = record;
    }
}

} // namespace shown_text
