/*
 * Each call overwrites the whole shared list_shading record, so nothing of an earlier shading
 * remains; numbers are stored without a range check.
 */
#include "runtime/prn_list_shading.h"

#include <cstring>

namespace wolm {

list_shading_settings list_shading;

int __prn_list_shading(const char* letters, int band_height, int red1, int green1, int blue1, int red2, int green2,
                       int blue2)
{
    const char* l = letters ? letters : "";
    // Null counts as empty and turns both on, whereas "k" gives header only and "x" neither.
    const bool none = *l == '\0';
    list_shading.header = none || std::strpbrk(l, "KkHh") != nullptr;
    list_shading.footer = none || std::strpbrk(l, "Ff") != nullptr;
    list_shading.band_height = band_height;
    list_shading.first[0] = red1;
    list_shading.first[1] = green1;
    list_shading.first[2] = blue1;
    list_shading.second[0] = red2;
    list_shading.second[1] = green2;
    list_shading.second[2] = blue2;
    return 1;
}

} // namespace wolm
