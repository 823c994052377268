// The registry of running run-time masks.
#include "mask/rt_mask_registry.h"

namespace wolm {

// Lets nested run-time masks register the address of their busy flag in a fixed table, so that one
// reset can mark them all as not running.
int* runtime_mask_registry[runtime_mask_slots] = {};
mask_switch_fn mask_switch_hook = nullptr;

int msk_registry_take(int* busy_flag)
{
    for (int i = 0; i < runtime_mask_slots; ++i) {
        if (!runtime_mask_registry[i]) {
            runtime_mask_registry[i] = busy_flag;
            return i;
        }
    }
    return -1;
}

void msk_registry_release(int slot, const int* busy_flag)
{
    if (slot >= 0 && slot < runtime_mask_slots && runtime_mask_registry[slot] == busy_flag)
        runtime_mask_registry[slot] = nullptr;
}

void msk_runtime_masks_reset()
{
    for (int*& slot : runtime_mask_registry) {
        // Writes through the stored pointer, so a set must outlive its registration.
        if (slot)
            *slot = 0;
        slot = nullptr;
    }
}

} // namespace wolm
