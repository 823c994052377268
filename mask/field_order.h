#pragma once
// The tab order of a mask: which field stands at which position.
namespace wolm {

// Makes the tab order. has_list 0: both tables the identity 1..count.
// Otherwise both are cleared for 1..count and the comma-separated field
// numbers of list are read from the left: the i-th number n gives
// tab_order[i] = n and tab_position[n] = i (numbers outside 1..count are
// not entered into tab_position); a list that ends early leaves 0 for the
// remaining positions. Both tables hold count + 1 entries. 1.
int __msk_init_field_order(int has_list, int count, const char* list, int* tab_order, int* tab_position);

} // namespace wolm
