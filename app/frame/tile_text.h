#pragma once
// Captions of masks for the tiles of a tile control.
#include "runtime/str_obj.h"

namespace qz4 {

// The caption of mask index item (its title; empty for a mask without one)
// as a temporary, and the tile control's tile_item_class by its kind
// (5 screen mask, 2 window mask). Items outside 1..55 give
// the empty text and leave the class unchanged.
wolm::str_obj* app_tile_text(int item);

} // namespace qz4
