/*
 * Routes every search through one scan that takes explicit lengths and 0-based offsets. The
 * wrappers get the lengths from a str_obj or from strlen and turn the scan's -1 into 0 or null.
 */
#include "runtime/str_search.h"

#include <cstring>

namespace wolm {

int32_t str_search_bytes(const char* s, int32_t slen, int32_t from, const char* t, int32_t tlen)
{
    if (tlen <= 0 || from < 0)
        return -1;
    // The bound keeps memcmp inside s: with slen 5 and tlen 2 the last i tried is 3. A from beyond
    // the end simply runs no iteration.
    for (int32_t i = from; i + tlen <= slen; ++i) {
        // First byte first, then the whole search text.
        if (s[i] == t[0] && std::memcmp(s + i, t, static_cast<std::size_t>(tlen)) == 0)
            return i;
    }
    return -1;
}

namespace {

int32_t count_bytes(const char* s, int32_t slen, const char* t, int32_t tlen)
{
    int32_t count = 0;
    // Resuming at at + tlen keeps matches from overlapping: "aa" in "aaaaa" is found at 0 and 2,
    // giving 2.
    for (int32_t at = str_search_bytes(s, slen, 0, t, tlen); at >= 0;
         at = str_search_bytes(s, slen, at + tlen, t, tlen))
        ++count;
    return count;
}

const char* find_bytes(const char* s, int32_t slen, int32_t offset, const char* t, int32_t tlen)
{
    if (offset < 0 || offset >= slen)
        return nullptr;
    int32_t at = str_search_bytes(s, slen, offset, t, tlen);
    return at < 0 ? nullptr : s + at;
}

int32_t length_of(const char* text)
{
    return static_cast<int32_t>(std::strlen(text));
}

} // namespace

int32_t __str_instr(int32_t start, const str_obj* s, const str_obj* t)
{
    if (start == 0)
        start = 1;
    if (start < 0 || start > s->len)
        return 0;
    int32_t at = str_search_bytes(s->data, s->len, start - 1, t->data, t->len);
    // Adding 1 turns the 0-based offset into a position and the scan's -1 into the 0 for "not
    // found".
    return at + 1;
}

int32_t __str_count(const str_obj* s, const str_obj* t)
{
    return count_bytes(s->data, s->len, t->data, t->len);
}

int32_t __str_count_c(const char* s, const char* t)
{
    return count_bytes(s, length_of(s), t, length_of(t));
}

const char* __str_find(const str_obj* s, int32_t offset, const str_obj* t)
{
    return find_bytes(s->data, s->len, offset, t->data, t->len);
}

const char* __str_find_c(const char* s, int32_t offset, const char* t)
{
    return find_bytes(s, length_of(s), offset, t, length_of(t));
}

int32_t __str_pos_c(int32_t start, const char* s, const char* t)
{
    // A negative start is raised to 1 here, whereas __str_instr answers it with 0. A start past
    // the end needs no check, because the scan then returns -1 and the sum is 0.
    if (start < 1)
        start = 1;
    return str_search_bytes(s, length_of(s), start - 1, t, length_of(t)) + 1;
}

} // namespace wolm
