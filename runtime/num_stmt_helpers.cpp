/*
 * Exchanges two variables that may differ in kind, and decides whether a FOR loop goes on. For
 * numbers the swap reads both values as doubles before it stores either one; for texts it works
 * from a copy of the first. Both ways end by setting the pool index to the value the caller
 * passed.
 */
#include "runtime/num_stmt_helpers.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/field_digits.h"
#include "runtime/str_obj.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

double read_number(int32_t kind, void* var, int32_t decimals)
{
    switch (kind) {
    case swap_integer:
        return *static_cast<int32_t*>(var);
    case swap_field_digits:
        return __num_field_to_double(static_cast<str_obj*>(var)->data, decimals);
    default:
        return *static_cast<double*>(var);
    }
}

int32_t truncate_to_integer(double x)
{
    // NaN must be caught first: it fails both range tests below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(x))
        return 0;
    // Values outside the int32_t range stop at its ends, as casting them is undefined too. Inside
    // the range the cast drops the fraction: -2.7 gives -2.
    if (x <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    if (x >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<int32_t>(x);
}

void store_number(int32_t kind, void* var, int32_t size, int32_t decimals, double x)
{
    switch (kind) {
    case swap_integer:
        *static_cast<int32_t*>(var) = truncate_to_integer(x);
        break;
    case swap_field_digits:
        __num_store_field(static_cast<str_obj*>(var), size, decimals, x);
        break;
    default:
        *static_cast<double*>(var) = x;
        break;
    }
}

void assign_text(int32_t kind, str_obj* dest, int32_t size, const str_obj* source)
{
    if (kind == swap_fixed_text)
        __str_assign_fixed(dest, size, source);
    else
        __str_assign(dest, source);
}

} // namespace

int __val_swap(int32_t kind1, int32_t size1, void* var1, int32_t decimals1, int32_t kind2, int32_t size2, void* var2,
               int32_t decimals2, int32_t saved_pool_index)
{
    // kind1 alone picks the branch, so kind2 must belong to the same group; var2 is cast
    // accordingly.
    if (kind1 > 1) {
        double x1 = read_number(kind1, var1, decimals1);
        double x2 = read_number(kind2, var2, decimals2);
        // Swapping an integer 7 with a double 3.9 leaves 3 in the integer and 7.0 in the double.
        store_number(kind1, var1, size1, decimals1, x2);
        store_number(kind2, var2, size2, decimals2, x1);
    } else {
        str_obj* t1 = static_cast<str_obj*>(var1);
        str_obj* t2 = static_cast<str_obj*>(var2);
        // The first text is copied aside, since it is overwritten first.
        str_obj copy;
        copy.len = t1->len;
        copy.capacity = t1->len;
        // One byte more than the text, for the NUL. The buffer belongs to this call and is freed
        // once the second assignment has read it.
        copy.data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(t1->len) + 1));
        std::memcpy(copy.data, t1->data, static_cast<std::size_t>(t1->len));
        copy.data[copy.len] = 0;
        assign_text(kind1, t1, size1, t2);
        assign_text(kind2, t2, size2, &copy);
        std::free(copy.data);
    }
    temp_pool.pool_index = saved_pool_index;
    return 1;
}

int __num_for_test(double counter, double limit, double step)
{
    // A step of 0 counts as upward, so such a loop goes on for as long as counter <= limit.
    if (step >= 0)
        return counter <= limit ? 1 : 0;
    return counter >= limit ? 1 : 0;
}

} // namespace wolm
