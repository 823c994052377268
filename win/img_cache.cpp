// The picture cache.
#include "win/img_cache.h"

#include <optional>

namespace wolm {

// Keeps loaded pictures in a fixed array of places, found by a linear search on the key or on the
// picture pointers. Insert starts an entry with one use, ref and release count the uses, and a
// count of 0 only makes the place reusable.
int img_cache_files = 0;

namespace {

std::optional<img_cache_entry> cache[img_cache_size];

} // namespace

img_cache_entry* __img_cache_find(const std::string& key)
{
    for (auto& e : cache)
        if (e && e->key == key)
            return &*e;
    return nullptr;
}

int __img_cache_insert(const std::string& key, picture_ref bitmap, picture_ref icon, int width, int height)
{
    std::optional<img_cache_entry>* place = nullptr;
    for (auto& e : cache)
        if (!e) {
            place = &e;
            break;
        }
    // Unused entries are given up only once no place is empty, so until then they can still be
    // found.
    if (!place)
        for (auto& e : cache)
            if (e->references == 0) {
                place = &e;
                break;
            }
    if (!place)
        return 0;
    *place = img_cache_entry{key, 1, std::move(bitmap), std::move(icon), width, height};
    return 1;
}

void __img_cache_ref(img_cache_entry* entry)
{
    if (entry)
        ++entry->references;
}

bool img_cache_release(const picture_ref& bitmap, const picture_ref& icon)
{
    if (!bitmap && !icon)
        return false;
    for (auto& e : cache)
        if (e && e->bitmap == bitmap && e->icon == icon) {
            if (e->references > 0)
                --e->references;
            return true;
        }
    return false;
}

void __img_cache_purge(const char* prefix)
{
    const std::string p = prefix ? prefix : "";
    // Pointers from __img_cache_find point into these places, so none may be kept across a purge.
    for (auto& e : cache)
        if (e && e->key.compare(0, p.size(), p) == 0)
            e.reset();
}

int img_cache_count()
{
    int n = 0;
    for (const auto& e : cache)
        n += e ? 1 : 0;
    return n;
}

} // namespace wolm
