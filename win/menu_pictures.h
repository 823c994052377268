#pragma once
// Pictures beside menu items, named in the item texts ("@name,"): icons
// (".ICO": the program's own icons, else the icon file) and picture files,
// scaled to the menus' picture size. They come from the one picture cache
// (img_cache.h) under the key "!GET:" and the normalised name; pictures
// read from files are read again for each use.
#include <string>

#include "plat/backing.h"

namespace wolm {

// The cache key of a picture name: "!GET:" and the name upper-cased (a-z,
// and ä ö ü to Ä Ö Ü of code page 850), then in the Windows code page.
std::string menu_picture_key(const char* name);

// A picture of width x height for the name (code page 850) on background
// (rescaled as menu_rescale with keep_aspect and centre). An icon is
// first drawn at its own size at the top left of a 32 x 32 picture. false,
// and out left as it was, when nothing of that name can be loaded.
bool menu_get_picture(const char* name, int width, int height, bool keep_aspect, bool centre,
                        plat::colour background, plat::pixel_image& out);

// in rescaled to width x height: with centre and a picture no larger than
// the target, at its own size in the middle of the background; else with
// keep_aspect stretched by the smaller of the two scale factors and placed
// in the middle; else stretched to fill.
void menu_rescale(const plat::pixel_image& in, int width, int height, bool keep_aspect, bool centre,
                    plat::colour background, plat::pixel_image& out);

// Uses of the cached picture of that name (0: not cached).
int menu_picture_refs(const char* name);

// Drops every cached picture whose key begins with prefix (all without
// one), whatever its uses.
void menu_pictures_purge(const char* prefix);

} // namespace wolm
