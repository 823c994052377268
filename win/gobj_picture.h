#pragma once
// The pictures of graphic objects: loaded through the picture cache under
// their normalised name, and released back to it.
#include <memory>
#include <string>

#include "win/gobj_table.h"

namespace wolm {

constexpr int gobj_picture_not_loaded = 7500;

// The normalised name: blanks trimmed, upper-cased and in the Windows code
// page; ".BMP" appended to a name with no '.' that is neither an ".ICO"
// name nor "<CLIPBOARD>". Empty for a blank name.
std::string __gobj_picture_key(const std::string& name);

// Loads the picture of a name: from the cache when its key is there (one
// use more), else an ".ICO" name as an icon (32 x 32; a type icon of the
// push buttons 29 x 32, or 20 x 18 for the small ones), any other through
// the picture loader. A new picture is entered into the cache unless it
// came from a file while img_cache_files is 0; a "<CLIPBOARD>" key gets a
// running number so that every paste is an entry of its own. *status 0,
// or 7500 (null returned) when nothing could be loaded. type is the
// caller's (-1 for pictures and picture faces).
std::unique_ptr<gr_picture> __gobj_load_picture(int type, const std::string& name, int* status);

// Sets the transparent colour (any component -1: none).
void __gobj_set_transparent(gr_picture* picture, int red, int green, int blue);

// Releases a picture: when the cache holds exactly its picture and icon,
// one use of that entry is dropped; the picture's own holds go with it.
void __img_release(std::unique_ptr<gr_picture>& picture);

} // namespace wolm
