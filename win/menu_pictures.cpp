// Pictures beside menu items, through the one picture cache.
#include "win/menu_pictures.h"

#include "win/img_cache.h"
#include "win/img_picture.h"

namespace wolm {

// Passes the menus' picture requests on to the shared picture cache, treating a null name as empty
// where a name is looked up.
std::string menu_picture_key(const char* name) { return "!GET:" + __img_picture_name_key(name ? name : ""); }

void menu_rescale(const plat::pixel_image& in, int width, int height, bool keep_aspect, bool centre,
                    plat::colour background, plat::pixel_image& out)
{
    __img_rescale(in, width, height, keep_aspect, centre, background, out, nullptr);
}

bool menu_get_picture(const char* name, int width, int height, bool keep_aspect, bool centre,
                        plat::colour background, plat::pixel_image& out)
{
    const picture_ref picture =
        __img_get_picture(name ? name : "", width, height, keep_aspect, centre, background);
    // The test comes before out is touched, so a failed load leaves the caller's picture alone.
    if (!picture)
        return false;
    out = *picture;
    return true;
}

int menu_picture_refs(const char* name)
{
    // The lookup must use menu_picture_key, since entries are stored under the prefixed,
    // normalised name and not under the caller's spelling.
    const img_cache_entry* e = __img_cache_find(menu_picture_key(name));
    return e ? e->references : 0;
}

void menu_pictures_purge(const char* prefix) { __img_cache_purge(prefix); }

} // namespace wolm
