#pragma once
// The mask switch: rebuilds the current window level with the mask named
// by current_mask (the mask engine calls it when a routine asked for another
// mask; the main menu uses it to bring the start screen back).
namespace qz4 {

// 1. Nothing happens when current_mask is the mask being built.
int app_switch_mask();

// The same in the form the mask engine and the run-time masks call it.
int app_switch_mask_hook(int mask_index);

} // namespace qz4
