#pragma once
// String comparison of the generated code: relation of a text to a plain text.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Relation operators of __str_compare.
enum str_relation : int {
    rel_equal = 1,
    rel_less = 2,
    rel_greater = 3,
    rel_not_equal = 4,
    rel_greater_equal = 5,
    rel_less_equal = 6,
    rel_collated = 10, // added to 1..6: the same relation by collation weight
};

// 1 when "a op b" holds, else 0; any other operator gives 0. Operators 1..6
// compare unsigned bytes up to the first difference (a text that is a prefix
// of the other is less). Operators 11..16 compare the collation weights
// position by position, the end of a text weighing as byte 0. Resets the
// pool after comparing, so a and b must not be needed afterwards.
int __str_compare(const str_obj* a, int op, const char* b);

} // namespace wolm
