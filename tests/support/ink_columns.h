#pragma once
// The columns of a drawn button's inside (its frame left out) that carry
// ink: a pixel of another colour than the face at the inside's top left.
#include <vector>

#include "plat/backing.h"
#include "win/gobj_table.h"

namespace test_support {

inline std::vector<bool> ink_columns(const plat::pixel_image& image, const wolm::gr_object& o)
{
    const int x0 = o.painted[0] + 3, x1 = o.painted[0] + o.painted[2] - 3;
    const int y0 = o.painted[1] + 3, y1 = o.painted[1] + o.painted[3] - 3;
    const plat::colour face = image.at(x0, y0);
    std::vector<bool> ink;
    for (int x = x0; x < x1; ++x) {
        bool any = false;
        for (int y = y0; y < y1 && !any; ++y)
            any = image.at(x, y) != face;
        ink.push_back(any);
    }
    return ink;
}

} // namespace test_support
