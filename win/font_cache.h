#pragma once
// The font cache: fonts made for the grid, kept by class, face, height and
// width so that the same request never makes a font twice. Fonts of the
// cache are deleted only by __win_fonts_delete, and only when no font class
// uses them any more.
#include <string>

#include "plat/font.h"

namespace wolm {

constexpr int font_cache_limit = 200;

struct font_cache_entry {
    plat::Font font;
    std::string face;
    int width;
    int height;
    int font_class;
    int released;  // 0 in use, 1 kept by a drawing call-back, -1 released
};

// The cached font of that class, face, height and width, or no_font.
plat::Font win_font_cache_find(int font_class, const std::string& face, int height, int width);
// Enters a font; false (not cached) when the cache is full.
bool win_font_cache_add(plat::Font f, int font_class, const std::string& face, int height, int width);
bool win_font_cache_holds(plat::Font f);
int win_font_cache_count();
// Marks a cached font as kept (1) or in use (0).
void win_font_cache_keep(plat::Font f, int keep);

// Deletes every cached font whose released flag is 0 and that no font
// class uses, then removes the released entries from the cache. 1.
int __win_fonts_delete();

// Deletes every cached font (program end, tests).
void win_font_cache_clear();

} // namespace wolm
