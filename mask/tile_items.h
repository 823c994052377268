#pragma once
// Building the tiles of a control from its item list.
#include "mask/tile_menu.h"

namespace wolm {

// One tile for the item number: its caption from the control's text
// call-back (an "@name," prefix names a picture, the first "&" marks the
// hot letter and is removed), the colour class the call-back left, and the
// picture's size (scaled by tile_picture_mode and tile_height_default to
// the line height). A picture that cannot be loaded keeps size 0.
tile_item __tile_item_new(const tile_menu& t, int number);

// Fills t.items from the list (entries separated by ";"; an entry's leading
// digits are its item number, an empty entry is 0) and gives every tile
// without a hot letter the first character of its caption that no tile
// uses as its hot letter yet (position 0 when every one is taken). count
// is the number of ";" + 1.
void __tile_parse_items(tile_menu& t, const char* list);

// The picture size of a tile as creation and drawing work it out: height
// and width in pixels from the picture's own size, the tile's mode and
// scale and the current line height.
void tile_picture_size(int own_width, int own_height, int mode, double scale, int* width, int* height);

} // namespace wolm
