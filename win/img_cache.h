#pragma once
// The one cache of loaded pictures: at most 100 entries, each a picture
// (and/or an icon) under a key, with the number of its users. Menus keep
// their pictures under "!GET:" and the normalised name, graphic objects
// under the normalised file name (img_picture.h).
//
// Pictures are shared: the cache and every user hold the same image, and
// an image lives until its last holder lets it go. Purging an entry only
// drops the cache's hold, so a picture still shown somewhere stays valid.
#include <memory>
#include <string>

#include "plat/backing.h"

namespace wolm {

using picture_ref = std::shared_ptr<const plat::pixel_image>;

constexpr int img_cache_size = 100;

struct img_cache_entry {
    std::string key;
    int references = 0;    // 1 when inserted; users add and release
    picture_ref bitmap;    // the picture, or none
    picture_ref icon;      // an icon (with transparency), or none
    int width = 0, height = 0;
};

// Pictures read from files are cached only while this is above 0 (the
// window system raises it for a step of a picture animation); pictures of
// the program's own and from the clipboard always are. 0 at start.
extern int img_cache_files;

// The first entry whose key equals key exactly, or null.
img_cache_entry* __img_cache_find(const std::string& key);
// Caches the picture in the first empty place, else in the place of the
// first entry nobody uses any more: 1. 0 when every entry is in use
// (nothing cached).
int __img_cache_insert(const std::string& key, picture_ref bitmap, picture_ref icon, int width, int height);
void __img_cache_ref(img_cache_entry* entry);
// Drops one use of the entry holding exactly this bitmap and icon (not
// below 0): true. false when no entry holds them (or both are none).
bool img_cache_release(const picture_ref& bitmap, const picture_ref& icon);
// Drops every entry whose key begins with prefix (every entry without
// one), whatever its users; their pictures live on with their users.
void __img_cache_purge(const char* prefix);
// The number of entries (tests and the menus' own count).
int img_cache_count();

} // namespace wolm
