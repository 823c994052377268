/*
 * Reads and replaces the n-th field of a delimited text, counting from 1. All three functions rely
 * on locate_field for the field's bounds, then copy the bytes into a pool temporary or, for
 * __str_field_c, into allocated memory.
 */
#include "runtime/str_field.h"

#include <cstring>

#include "runtime/str_search.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

// Where field n of a text lies: [begin, end) when it exists; otherwise
// found is false and fields tells how many fields the text has.
struct field_span {
    bool found = false;
    int32_t begin = 0;
    int32_t end = 0;
    int32_t fields = 0;
};

// Skips n - 1 delimiters, then looks for the one that ends the field. In "a;b;c" field 2 is [2,
// 3): the first delimiter at 1 moves pos to 2, the next lies at 3. An n below 1 means field 1.
field_span locate_field(const char* s, int32_t slen, const char* d, int32_t dlen, int32_t n)
{
    field_span span;
    if (n < 1)
        n = 1;
    int32_t pos = 0;
    for (int32_t k = 1; k < n; ++k) {
        int32_t at = str_search_bytes(s, slen, pos, d, dlen);
        if (at < 0) {
            // The k-th search failed, so k - 1 delimiters were passed and the text has k fields;
            // an empty text has one.
            span.fields = k;
            return span;
        }
        pos = at + dlen;
    }
    int32_t at = str_search_bytes(s, slen, pos, d, dlen);
    span.found = true;
    span.begin = pos;
    span.end = at < 0 ? slen : at;
    return span;
}

} // namespace

str_obj* __str_field(const str_obj* s, const str_obj* delimiter, int32_t n)
{
    field_span span = locate_field(s->data, s->len, delimiter->data, delimiter->len, n);
    if (!span.found)
        return &empty_str;
    return str_temp_n(s->data + span.begin, span.end - span.begin);
}

char* __str_field_c(const char* s, const char* delimiter, int32_t n)
{
    int32_t slen = static_cast<int32_t>(std::strlen(s));
    int32_t dlen = static_cast<int32_t>(std::strlen(delimiter));
    field_span span = locate_field(s, slen, delimiter, dlen, n);
    // A missing field and an empty one both give an allocated empty text, so the result can be
    // released the same way in either case.
    std::size_t len = span.found ? static_cast<std::size_t>(span.end - span.begin) : 0;
    char* field = static_cast<char*>(__sys_xmalloc(len + 1));
    if (len > 0)
        std::memcpy(field, s + span.begin, len);
    field[len] = 0;
    return field;
}

str_obj* __str_set_field(const str_obj* s, const str_obj* delimiter, int32_t n, const str_obj* value)
{
    if (n < 1)
        n = 1;
    field_span span = locate_field(s->data, s->len, delimiter->data, delimiter->len, n);
    int32_t prefix = span.found ? span.begin : s->len;
    // Delimiters needed to reach field n: setting field 5 of "a;b;c" to x adds 5 - 3 = 2 and gives
    // "a;b;c;;x".
    int32_t missing = span.found ? 0 : n - span.fields;
    int32_t rest = span.found ? s->len - span.end : 0;
    int64_t total = int64_t{prefix} + int64_t{missing} * delimiter->len + value->len + rest;
    if (__str_temp_slot(static_cast<int32_t>(total)) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index++];
    char* out = slot.data;
    std::memcpy(out, s->data, static_cast<std::size_t>(prefix));
    out += prefix;
    for (int32_t i = 0; i < missing; ++i) {
        std::memcpy(out, delimiter->data, static_cast<std::size_t>(delimiter->len));
        out += delimiter->len;
    }
    std::memcpy(out, value->data, static_cast<std::size_t>(value->len));
    out += value->len;
    // The rest starts at the delimiter after the old field, so that delimiter is kept and none has
    // to be written.
    if (rest > 0)
        std::memcpy(out, s->data + span.end, static_cast<std::size_t>(rest));
    slot.len = static_cast<int32_t>(total);
    slot.data[slot.len] = 0;
    return &slot;
}

} // namespace wolm
