/*
 * Compares a counted text with a NUL-terminated one. __str_compare selects plain or collated order
 * by the operator's range, gets -1, 0 or 1 from the matching routine, and lets relation_holds turn
 * that into a yes or no.
 */
#include "runtime/str_compare.h"

#include <cstring>

#include "runtime/str_collation.h"

namespace wolm {

namespace {

int compare_bytes(const unsigned char* a, int32_t alen, const unsigned char* b, int32_t blen)
{
    int32_t common = alen < blen ? alen : blen;
    for (int32_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    // With equal common bytes the length decides: "ab" is less than "abc".
    return alen == blen ? 0 : (alen < blen ? -1 : 1);
}

int compare_collated(const unsigned char* a, int32_t alen, const unsigned char* b, int32_t blen)
{
    int32_t longer = alen > blen ? alen : blen;
    for (int32_t i = 0; i < longer; ++i) {
        // A shorter text is padded with byte 0, so a text and the same text followed by NUL bytes
        // are equal here, though not in compare_bytes.
        uint8_t wa = collation_weight[i < alen ? a[i] : 0];
        uint8_t wb = collation_weight[i < blen ? b[i] : 0];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return 0;
}

int relation_holds(int relation, int order)
{
    switch (relation) {
    case rel_equal: return order == 0;
    case rel_less: return order < 0;
    case rel_greater: return order > 0;
    case rel_not_equal: return order != 0;
    case rel_greater_equal: return order >= 0;
    case rel_less_equal: return order <= 0;
    default: return 0;
    }
}

} // namespace

int __str_compare(const str_obj* a, int op, const char* b)
{
    const auto* ab = reinterpret_cast<const unsigned char*>(a->data);
    const auto* bb = reinterpret_cast<const unsigned char*>(b);
    int32_t blen = static_cast<int32_t>(std::strlen(b));
    int result = 0;
    // For example, 14 is tested as relation 4 on the collated order; 7 to 10 fit neither range and
    // leave 0.
    if (op >= rel_equal && op <= rel_less_equal)
        result = relation_holds(op, compare_bytes(ab, a->len, bb, blen));
    else if (op > rel_collated && op <= rel_collated + rel_less_equal)
        result = relation_holds(op - rel_collated, compare_collated(ab, a->len, bb, blen));
    // Runs for unknown operators too, so each call gives up the temporaries.
    __str_pool_reset();
    return result;
}

} // namespace wolm
