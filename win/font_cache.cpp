/*
 * Keeps made fonts in one list, searched from the front by class, face and size. The released flag
 * steers their life: the sweep may delete at 0, must leave 1 alone, and uses -1 only between
 * deleting a font and erasing its entry. Fonts held here belong to the cache.
 */
#include "win/font_cache.h"

#include <algorithm>
#include <vector>

#include "win/font_classes.h"

namespace wolm {
namespace {

std::vector<font_cache_entry>& cache()
{
    static std::vector<font_cache_entry> entries;
    return entries;
}

bool used_by_class(plat::Font f)
{
    for (plat::Font c : font_class_font)
        if (c == f)
            return true;
    return false;
}

} // namespace

plat::Font win_font_cache_find(int font_class, const std::string& face, int height, int width)
{
    for (const font_cache_entry& e : cache())
        if (e.released != -1 && e.font_class == font_class && e.height == height && e.width == width && e.face == face)
            return e.font;
    return plat::no_font;
}

bool win_font_cache_add(plat::Font f, int font_class, const std::string& face, int height, int width)
{
    // When full, the font stays with the class that has it; set_class_font deletes it on
    // replacement, since win_font_cache_holds is false for it.
    if (static_cast<int>(cache().size()) >= font_cache_limit)
        return false;
    cache().push_back(font_cache_entry{f, face, width, height, font_class, 0});
    return true;
}

bool win_font_cache_holds(plat::Font f)
{
    return std::any_of(cache().begin(), cache().end(),
                       [f](const font_cache_entry& e) { return e.font == f && e.released != -1; });
}

int win_font_cache_count() { return static_cast<int>(cache().size()); }

void win_font_cache_keep(plat::Font f, int keep)
{
    for (font_cache_entry& e : cache())
        if (e.font == f && e.released != -1)
            e.released = keep ? 1 : 0;
}

int __win_fonts_delete()
{
    for (font_cache_entry& e : cache())
        if (e.released == 0 && !used_by_class(e.font)) {
            plat::font_delete(e.font);
            e.released = -1;
        }
    // Erased in a second pass, because erasing inside the loop above would invalidate its
    // iterator.
    auto& c = cache();
    c.erase(std::remove_if(c.begin(), c.end(), [](const font_cache_entry& e) { return e.released == -1; }), c.end());
    return 1;
}

void win_font_cache_clear()
{
    // Takes kept fonts and fonts in use too, so the classes must let go of theirs first.
    for (font_cache_entry& e : cache())
        if (e.released != -1)
            plat::font_delete(e.font);
    cache().clear();
}

} // namespace wolm
