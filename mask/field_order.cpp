// The tab order of a mask from its builder's field list.
#include "mask/field_order.h"

#include <cstdlib>

namespace wolm {

int __msk_init_field_order(int has_list, int count, const char* list, int* tab_order, int* tab_position)
{
    for (int i = 1; i <= count; ++i) {
        tab_order[i] = has_list ? 0 : i;
        tab_position[i] = has_list ? 0 : i;
    }
    if (!has_list || !list)
        return 1;
    const char* p = list;
    // "3,1,2" gives tab_order[1] = 3 and tab_position[3] = 1. A field listed twice keeps its later
    // position.
    for (int i = 1; i <= count && *p; ++i) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // No digits were read, as in "3,,1": positions from 2 on stay 0.
        if (end == p)
            break;
        tab_order[i] = static_cast<int>(n);
        // The range check guards the write, since n is used as an index.
        if (n >= 1 && n <= count)
            tab_position[n] = i;
        p = end;
        while (*p == ' ')
            ++p;
        if (*p != ',')
            break;
        ++p;
    }
    return 1;
}

} // namespace wolm
