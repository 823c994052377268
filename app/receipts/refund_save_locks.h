#pragma once
// The locks a refund booking takes before it writes: the claim billing
// chosen in the claim lists (ABRREC_KJ / ABRREC_ID; none when no billing is
// chosen, a billing 0 would count every receipt not yet billed) first, then
// the receipt in the ABR variables, as every save that recounts a billing
// takes them.
namespace qz4 {

class whole_save;

// false when another program holds one of them (said with
// save_locked_text; the save has changed nothing).
bool refund_save_locked(whole_save& save);

} // namespace qz4
