// The key names of the key help screen and their adjustment to the keys
// the application bound.
#include "mask/key_help.h"

#include <cstring>

namespace wolm {

const char* const key_help_texts[16] = {
    "  F1   od. ^A ",  "  INS  od. ^B ",  "  F5   od. ^D ",  "  F12  od. ^E ",
    "  SF7  od. ^F ",  "           ^H ",  "  DEL  od. ^K ",  "  F6   od. ^L ",
    "               ", "  F7   od. ^P ",  "  END  od. ^Q ",  "  F8   od. ^R ",
    "  SF1  od. ^U ",  "  F9   od. ^Z ",  "  F3   od. ^+ ",  "  F4   od. ^- ",
};

namespace {

constexpr char up_arrow = 24;

bool bound(const int* routines, int slot) { return routines && routines[slot] != 0; }

// Blanks every occurrence of name that stands after a blank and before one.
void blank_key(std::string& s, const std::string& name)
{
    for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1)) {
        const size_t end = at + name.size();
        if (at > 0 && s[at - 1] == ' ' && end < s.size() && s[end] == ' ')
            s.replace(at, name.size(), name.size(), ' ');
    }
}

// Rewrites every occurrence of name as the up arrow and the Shift name.
void shift_form(std::string& s, const std::string& name, const std::string& shifted)
{
    const std::string with_arrow = std::string(1, up_arrow) + shifted;
    for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + with_arrow.size()))
        s.replace(at, name.size(), with_arrow);
}

} // namespace

std::string __msk_key_help_text(const int* routines, const std::string& key_text)
{
    std::string s = key_text;
    for (int i = 1; i <= 20; ++i) {
        if (!bound(routines, i))
            continue;
        blank_key(s, "F" + std::to_string(i));
        if (i > 12)
            blank_key(s, "SF" + std::to_string(i - 12));
    }
    for (int i = 13; i <= 20; ++i)
        shift_form(s, "F" + std::to_string(i), "F" + std::to_string(i - 12));
    for (int slot = 36; slot <= 38; ++slot) {
        const int key = slot - 15, shifted = slot - 27;
        if (bound(routines, slot)) {
            blank_key(s, "F" + std::to_string(key));
            blank_key(s, "SF" + std::to_string(shifted));
        }
        shift_form(s, "F" + std::to_string(key), "F" + std::to_string(shifted));
    }
    const size_t od = s.find("od.");
    if (od != std::string::npos && s.find_first_not_of(' ') == od)
        s.replace(od, 3, 3, ' ');
    const size_t sf = s.find("SF");
    if (sf != std::string::npos) {
        s[sf] = up_arrow;
        s[sf + 1] = 'F';
    }
    return s;
}

} // namespace wolm
