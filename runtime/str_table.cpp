/*
 * Reads constant tables, either by index against a stored count or by a linear scan up to the end
 * entry.
 */
#include "runtime/str_table.h"

#include <cstdlib>
#include <cstring>

namespace wolm {

int32_t __str_list_item(const int32_t* table, int32_t n)
{
    if (n < 1 || n > table[0])
        return 0;
    return table[n];
}

str_obj* __str_lookup_triple(const char* const* table, int32_t a, int32_t b)
{
    for (; *table != nullptr && **table != 0; ++table) {
        const char* entry = *table;
        const char* first = std::strchr(entry, ',');
        if (first == nullptr)
            continue;
        const char* second = std::strchr(first + 1, ',');
        if (second == nullptr)
            continue;
        // atoi stops at a comma, so nothing has to be split: "5,1,H_MASKE$" yields 5, then 1.
        if (std::atoi(entry) == a && std::atoi(first + 1) == b)
            return __str_temp(second + 1);
    }
    return &empty_str;
}

} // namespace wolm
