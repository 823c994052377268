// Pictures beside menu items and their cache.
#include "win/menu_pictures.h"

#include <algorithm>
#include <optional>

#include "plat/codepage.h"
#include "plat/dc.h"
#include "plat/icon_file.h"
#include "runtime/str_case.h"
#include "win/keybar_icons.h"

namespace wolm {

namespace {

constexpr char key_prefix[] = "!GET:";
constexpr int icon_size = 32;

struct cache_entry {
    std::string key;
    int references = 0;
    plat::pixel_image picture;
};

std::optional<cache_entry> cache[menu_picture_cache_size];

cache_entry* find(const std::string& key)
{
    for (auto& e : cache)
        if (e && e->key == key)
            return &*e;
    return nullptr;
}

// Caches a picture: the first empty position, else the first entry nobody
// references any more. Nothing when every entry is referenced.
void insert(const std::string& key, const plat::pixel_image& picture)
{
    std::optional<cache_entry>* place = nullptr;
    for (auto& e : cache)
        if (!e) {
            place = &e;
            break;
        }
    if (!place)
        for (auto& e : cache)
            if (e->references == 0) {
                place = &e;
                break;
            }
    if (place)
        *place = cache_entry{key, 1, picture};
}

// The part of a name after its folder (after the last ':', '\' or '/').
std::string base_name(const std::string& name)
{
    const size_t cut = name.find_last_of(":\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string upper(const char* name)
{
    std::string s = name;
    for (char& c : s)
        c = __str_upper_char(c);
    return s;
}

// An icon drawn at its own size at the top left of a 32 x 32 picture.
plat::pixel_image icon_picture(const plat::pixel_image& icon, plat::colour background)
{
    plat::pixel_image picture;
    picture.resize(icon_size, icon_size, background);
    plat::Dc dc = plat::Dc::for_image(picture);
    dc.blit(0, 0, std::min(icon.width, icon_size), std::min(icon.height, icon_size), icon, 0, 0);
    return picture;
}

} // namespace

std::string __menu_picture_key(const char* name)
{
    return key_prefix + plat::cp850_to_ansi(upper(name));
}

void __menu_rescale(const plat::pixel_image& in, int width, int height, bool keep_aspect, bool centre,
                    plat::colour background, plat::pixel_image& out)
{
    plat::pixel_image result;
    result.resize(width, height, background);
    int w = width, h = height;
    if (in.width > 0 && in.height > 0) {
        if (centre && width >= in.width && height >= in.height) {
            w = in.width;
            h = in.height;
        } else if (keep_aspect) {
            const double scale = std::min(static_cast<double>(width) / in.width, static_cast<double>(height) / in.height);
            w = static_cast<int>(in.width * scale);
            h = static_cast<int>(in.height * scale);
        }
        const int left = (width - w) / 2, top = (height - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                result.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(width) + static_cast<size_t>(left + x)] =
                    0xFF000000u | in.at(x * in.width / w, y * in.height / h);
    }
    out = std::move(result);
}

bool __menu_get_picture(const char* name, int width, int height, bool keep_aspect, bool centre,
                        plat::colour background, plat::pixel_image& out)
{
    if (!name || !name[0] || width <= 0 || height <= 0)
        return false;
    const std::string key = __menu_picture_key(name);
    if (cache_entry* e = find(key)) {
        ++e->references;
        out = e->picture;
        return true;
    }
    const std::string upper_name = upper(name);
    plat::pixel_image loaded;
    bool own_icon = false;
    if (upper_name.find(".ICO") != std::string::npos) {
        plat::pixel_image icon;
        own_icon = __fk_builtin_icon(base_name(upper_name), icon, background);
        if (!own_icon && !plat::load_picture_file(name, icon, background))
            return false;
        loaded = icon_picture(icon, background);
    } else if (!plat::load_picture_file(name, loaded, background)) {
        return false;
    }
    plat::pixel_image picture = std::move(loaded);
    if (picture.width != width || picture.height != height) {
        plat::pixel_image scaled;
        __menu_rescale(picture, width, height, keep_aspect, centre, background, scaled);
        picture = std::move(scaled);
    }
    // Pictures from files are read again next time: the file may change.
    if (own_icon)
        insert(key, picture);
    out = std::move(picture);
    return true;
}

int __menu_picture_refs(const char* name)
{
    const cache_entry* e = find(__menu_picture_key(name));
    return e ? e->references : 0;
}

void __menu_pictures_purge(const char* prefix)
{
    const std::string p = prefix ? prefix : "";
    for (auto& e : cache)
        if (e && e->key.compare(0, p.size(), p) == 0)
            e.reset();
}

} // namespace wolm
