#pragma once
// The run-time masks that are running now, and the framework's reference to
// the mask switch of the dialogue set in charge, which a run-time mask
// empties while it runs.
#include "mask/mask_dialog.h"

namespace wolm {

// Room for nested run-time masks.
constexpr int runtime_mask_slots = 32;

// Each slot is empty or names the busy flag of a run-time mask that runs.
extern int* runtime_mask_registry[runtime_mask_slots];

// The mask switch of the dialogue set in charge: the application registers
// its own at start; the framework's dialogs put theirs here while they run
// and restore the previous one. Null while a run-time mask runs.
extern mask_switch_fn mask_switch_hook;

// Takes the first empty slot for the busy flag: its index, or -1 when all
// slots are taken.
int msk_registry_take(int* busy_flag);
// Empties the slot when it still names the busy flag (a menu command may
// have emptied it meanwhile and another mask taken it).
void msk_registry_release(int slot, const int* busy_flag);

// Choosing a menu command: every registered busy flag becomes 0 and every
// slot empty.
void msk_runtime_masks_reset();

} // namespace wolm
