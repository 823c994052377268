/*
 * Moves one bound of the kept range inward over blanks, then copies that range into a pool slot.
 */
#include "runtime/str_trim.h"

namespace wolm {

str_obj* __str_trim(int flag, const str_obj* s)
{
    int32_t from = 0;
    int32_t to = s->len;
    if (flag != 0) {
        while (to > 0 && s->data[to - 1] == ' ')
            --to;
    } else {
        while (from < to && s->data[from] == ' ')
            ++from;
    }
    return str_temp_n(s->data + from, to - from);
}

} // namespace wolm
