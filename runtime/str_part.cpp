/*
 * Cuts a piece out of a text by clamping the requested range to the source length and passing its
 * address and byte count to str_temp_n, which makes the pool copy. Arguments are checked before
 * that copy, so a rejected call reserves no slot here.
 */
#include "runtime/str_part.h"

#include "runtime/str_error.h"

namespace wolm {

namespace {
constexpr int32_t mid_start_limit = 65534;
}

str_obj* __str_left(const str_obj* s, int32_t n)
{
    if (n < 0) {
        str_error_with_number("Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: ", n);
        return &empty_str;
    }
    return str_temp_n(s->data, n < s->len ? n : s->len);
}

str_obj* __str_right(const str_obj* s, int32_t n)
{
    if (n < 0) {
        str_error_with_number("Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: ", n);
        return &empty_str;
    }
    int32_t take = n < s->len ? n : s->len;
    return str_temp_n(s->data + (s->len - take), take);
}

str_obj* __str_mid(const str_obj* s, int32_t start, int32_t count)
{
    if (count == mid_to_end) {
        // From start 3 in a 5-byte text, rest is 5 - 3 + 1 = 3. A start one past the end gives 0
        // and leaves through the count == 0 exit below. The 64-bit sum cannot overflow for a very
        // negative start.
        int64_t rest = int64_t{s->len} - start + 1;
        if (rest < 0)
            return &empty_str;
        count = rest > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rest);
    }
    if (start < 1 || count < 0) {
        bool start_ok = start >= 1 && start <= mid_start_limit;
        str_error_with_number("Argument < 1 oder > 65534 bei MID$: ", start_ok ? count : start);
        return &empty_str;
    }
    if (start > s->len || count == 0)
        return &empty_str;
    int32_t left = s->len - (start - 1);
    return str_temp_n(s->data + (start - 1), count < left ? count : left);
}

str_obj* __str_rstrip(const str_obj* s, int32_t n)
{
    if (n < 0) {
        str_error_with_number("Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: ", n);
        return &empty_str;
    }
    // An n at or above the length becomes keep 0, so __str_left never sees a negative count.
    int32_t keep = n < s->len ? s->len - n : 0;
    return __str_left(s, keep);
}

} // namespace wolm
