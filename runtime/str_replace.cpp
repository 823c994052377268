/*
 * Replaces in two passes of the same left-to-right scan: the first counts the matches, the second
 * copies gaps and replacements into a heap buffer of the computed size. The pool slot is taken
 * only once that buffer is complete.
 */
#include "runtime/str_replace.h"

#include <cstdlib>
#include <cstring>

#include "runtime/str_search.h"
#include "runtime/sys_fatal.h"

namespace wolm {

str_obj* __str_replace(const str_obj* s, const str_obj* t, const str_obj* u, int32_t n)
{
    int32_t count = 0;
    if (t->len > 0) {
        for (int32_t at = str_search_bytes(s->data, s->len, 0, t->data, t->len); at >= 0;
             at = str_search_bytes(s->data, s->len, at + t->len, t->data, t->len))
            ++count;
    }
    if (n > 0 && n < count)
        count = n;
    if (count == 0)
        return str_temp_n(s->data, s->len);

    // Each replacement changes the length by u->len - t->len: "a;b;c" with ";" replaced by "--"
    // gives 5 + 2 * 1 = 7.
    int64_t total = int64_t{s->len} + int64_t{count} * (u->len - t->len);
    // Built in one heap buffer, then copied into the slot; the buffer is
    // freed before returning.
    char* work = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(total) + 1));
    char* out = work;
    int32_t from = 0;
    for (int32_t done = 0; done < count; ++done) {
        // Repeats the counting scan, so at cannot be -1 within the first count matches. Only s is
        // searched, so inserted text is not replaced again.
        int32_t at = str_search_bytes(s->data, s->len, from, t->data, t->len);
        std::memcpy(out, s->data + from, static_cast<std::size_t>(at - from));
        out += at - from;
        std::memcpy(out, u->data, static_cast<std::size_t>(u->len));
        out += u->len;
        from = at + t->len;
    }
    std::memcpy(out, s->data + from, static_cast<std::size_t>(s->len - from));
    str_obj* result = str_temp_n(work, static_cast<int32_t>(total));
    std::free(work);
    return result;
}

} // namespace wolm
