#pragma once
// Two statement helpers on variables: SWAP and the test of FOR loops.
#include <cstdint>

namespace wolm {

// Kinds of the variables SWAP exchanges, as the generated code passes them.
enum swap_kind : int32_t {
    swap_text = 0,         // str_obj*, ordinary assignment
    swap_fixed_text = 1,   // str_obj*, fixed length "size" (padded or cut)
    swap_number = 2,       // double*
    swap_field_digits = 3, // str_obj* holding field digits of width "size" with "decimals"
    swap_integer = 4,      // int32_t*
};

// SWAP: exchanges the values of two variables and sets the temp_pool index
// to saved_pool_index. When kind1 is above 1 both are numbers, each read by
// its own kind and receiving the other's value stored by its own kind (an
// integer truncated toward zero, field digits through __num_store_field);
// otherwise both are texts, each assigned by its own kind. Result 1.
int __val_swap(int32_t kind1, int32_t size1, void* var1, int32_t decimals1, int32_t kind2, int32_t size2, void* var2,
               int32_t decimals2, int32_t saved_pool_index);

// 1 while a FOR loop goes on: with a step of 0 or more while counter <=
// limit, with a negative step while counter >= limit; else 0.
int __num_for_test(double counter, double limit, double step);

} // namespace wolm
