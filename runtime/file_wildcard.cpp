/*
 * Matches a file name against a pattern, trying the special endings "." and ".*" around one plain
 * star matcher that ignores case.
 */
#include "runtime/file_wildcard.h"

#include <cstring>
#include <string>

#include "runtime/str_case.h"

namespace wolm {

namespace {

bool same_letter(char a, char b)
{
    return str_upper_char(a) == str_upper_char(b);
}

// Classic star matching with one backtrack point: the last "*" seen.
bool match(const char* p, const char* n)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p && same_letter(*p, *n))) {
            ++p;
            ++n;
        } else if (star) {
            // On a mismatch the last "*" takes one more character and matching restarts behind it.
            // With "*ab" and "aab", the "b" fails at the second "a", resume moves to 1 and "ab"
            // then matches. Earlier stars need no retry.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may remain.
    while (*p == '*')
        ++p;
    return *p == 0;
}

} // namespace

int sys_wildcard_match(const char* pattern, const char* name)
{
    std::size_t len = std::strlen(pattern);
    if (std::strcmp(pattern, "*.*") == 0)
        return 1;
    if (len > 0 && pattern[len - 1] == '.') {
        // A name with a dot is refused, except the entries "." and "..", which go on to the stem.
        if (std::strchr(name, '.') && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            return 0;
        std::string stem(pattern, len - 1);
        return match(stem.c_str(), name) ? 1 : 0;
    }
    if (match(pattern, name))
        return 1;
    // "name.*" also finds "name" without an extension.
    if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*') {
        std::string stem(pattern, len - 2);
        return match(stem.c_str(), name) ? 1 : 0;
    }
    return 0;
}

} // namespace wolm
