#pragma once
// Sub-masks: a routine opens another mask as a nested dialogue; when it
// ends, everything that describes the caller's mask is as before and the
// caller's routine goes on.
#include <cstdint>

namespace qz4 {

// Which key bindings a sub-mask starts without (they are given back when it
// ends): 1 the function keys, 2 the events and key-bar slot texts, 3 both.
constexpr int sub_mask_keep_keys = 1;
constexpr int sub_mask_keep_events = 2;

// mode 1 (every routine of this program): runs mask `index` as a nested
// dialogue and restores the caller's state afterwards, also when a tile
// control's page switch leaves the dialogue. page: non-null when a tile
// control runs the mask as its page; the mask is then built into the
// page's level. mode 0: rebuilds the current level with the mask when
// a dialogue is installed there, else parks it there as a nested input
// that runs user_value when it ends. pool_index: the caller's kept pool
// position (the caller's temporaries stay untouched). 1.
int app_call_mask(int index, int32_t pool_index, const void* page, int mode, int user_value, int key_lists = 0);

} // namespace qz4
