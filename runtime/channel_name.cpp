/*
 * Prepares names for comparison: one function cuts trailing blanks, the other lowers ASCII
 * capitals without consulting a locale.
 */
#include "runtime/channel_name.h"

namespace wolm {

std::string ch_name_trimmed(const char* name)
{
    std::string s = name;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string ch_name_lowered(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace wolm
