#pragma once
// Opening a nested mask from a routine, and leaving a mask that
// cannot work.
namespace qz4 {

// Runs mask `index` as a sub-mask and closes its window afterwards (a mask
// that did not open, not offered yet, left none).
void md_open_nested(int index);
// The same with the caller's function keys lent: the sub-mask starts
// without them (the caller's End key does not end it) and the caller has
// them back afterwards.
void md_open_nested_keys_lent(int index);

// The mask is left; run as the first level (neither nested nor a sub-mask)
// the program ends instead.
void md_leave_or_end();

} // namespace qz4
