/*
 * Builds texts as pool temporaries. CHR$ and integers are made in a local buffer and copied by
 * str_temp_n, while STRING$ fills a pool slot directly.
 */
#include "runtime/str_build.h"

#include <cstdio>
#include <cstring>

#include "runtime/msg_sink.h"
#include "runtime/str_error.h"

namespace wolm {

str_obj* __str_chr(int32_t n)
{
    if (n < 0 || n > 255) {
        msg_emit(msg_error, "Zahl < 0 oder > 255 in CHR$");
        n = 0;
    }
    const char byte = static_cast<char>(n);
    // The length is passed explicitly because the byte may be 0.
    return str_temp_n(&byte, 1);
}

str_obj* __str_string(int32_t n, const str_obj* c)
{
    if (n < 0) {
        str_error_with_number("Fehlerhafte Anzahl bei STRING$/SPACE$: ", n);
        return &empty_str;
    }
    const char fill = c->len > 0 ? c->data[0] : 0;
    // The slot must be made ready for n characters before pool_index steps past it and the fill
    // starts.
    if (__str_temp_slot(n) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index++];
    std::memset(slot.data, fill, static_cast<std::size_t>(n));
    slot.data[n] = 0;
    slot.len = n;
    return &slot;
}

str_obj* __str_from_int(int flag, int32_t v)
{
    char text[16];
    int len = std::snprintf(text, sizeof text, flag == 1 ? " %ld" : "%ld", static_cast<long>(v));
    return str_temp_n(text, len);
}

} // namespace wolm
