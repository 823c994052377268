#pragma once
// The application's key-bar slots and key indexes by name, as app_bind_key
// and app_clear_key take them. A slot is a place on the bar, not a key
// code: fkey_slot::f11 is slot 11, where wolm::key_f11 is the key's code.
// Slots 1..12 are F1..F12, slots 13 and 14 the keys the masks call F13 and
// F14 (Shift+F1, Shift+F2); end and the cursor keys are the mask engine's
// slots of its End and cursor keys (mask/edit_bound.h), which never show on
// the bar.
#include "mask/edit_bound.h"

namespace qz4::fkey_slot {

constexpr int f6 = 6, f7 = 7, f8 = 8, f9 = 9, f11 = 11, f12 = 12, f13 = 13, f14 = 14;
constexpr int end = wolm::slot_exit;
constexpr int left = wolm::slot_left, right = wolm::slot_right, up = wolm::slot_up, down = wolm::slot_down;

} // namespace qz4::fkey_slot
