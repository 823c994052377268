// Pictures of graphic objects through the picture cache.
#include "win/gobj_picture.h"

#include "win/img_picture.h"

namespace wolm {

namespace {

constexpr char clipboard_name[] = "<CLIPBOARD>";
int clipboard_pastes = 0;

std::string trimmed(const std::string& s)
{
    // Strips blanks but not tabs; a name of nothing but blanks gives an empty string, which ends a
    // load early.
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A type icon of the push buttons ("WOLMBR01", "WOLKBP05.ICO", ...).
bool type_icon_name(const std::string& key)
{
    return key.size() >= 8 && (key.compare(0, 4, "WOLM") == 0 || key.compare(0, 4, "WOLK") == 0) && key[4] == 'B';
}

} // namespace

std::string __gobj_picture_key(const std::string& name)
{
    std::string key = __img_picture_name_key(trimmed(name));
    if (key.empty())
        return key;
    if (key.find(".ICO") == std::string::npos && key != clipboard_name && key.find('.') == std::string::npos)
        key += ".BMP";
    return key;
}

std::unique_ptr<gr_picture> __gobj_load_picture(int type, const std::string& name, int* status)
{
    (void)type;
    int dummy = 0;
    int& st = status ? *status : dummy;
    // Set before the first early return, so that every null return leaves the failure code; the
    // two successful paths write 0 over it.
    st = gobj_picture_not_loaded;
    std::string key = __gobj_picture_key(name);
    if (key.empty())
        return nullptr;
    auto p = std::make_unique<gr_picture>();
    if (img_cache_entry* e = __img_cache_find(key)) {
        // A hit shares the cached bitmap and icon and takes one more use, which __img_release
        // gives back. The dib stays unset on this path.
        __img_cache_ref(e);
        p->key = key;
        p->bitmap = e->bitmap;
        p->icon = e->icon;
        p->width = e->width;
        p->height = e->height;
        st = 0;
        return p;
    }
    // The file is looked for under the name as given (upper case on this
    // system only matters for the key).
    const std::string file = trimmed(name);
    bool from_file = false;
    if (key.find(".ICO") != std::string::npos) {
        p->icon = __img_icon_from_file(file, &from_file);
        if (!p->icon)
            return nullptr;
        p->width = p->height = 32;
        // The K in fourth place picks the small size: WOLKBP05.ICO becomes 20 x 18, while
        // WOLMBR01.ICO becomes 29 x 32.
        if (type_icon_name(key)) {
            const bool small = key[3] == 'K';
            p->width = small ? 20 : 29;
            p->height = small ? 18 : 32;
        }
    } else {
        img_loaded loaded;
        const std::string load_name = key == clipboard_name ? std::string(clipboard_name)
                                      : file.find('.') == std::string::npos ? file + ".BMP"
                                                                            : file;
        if (!__img_load_file(load_name, loaded, nullptr))
            return nullptr;
        p->bitmap = loaded.bitmap;
        p->dib = std::move(loaded.dib);
        p->width = loaded.width;
        p->height = loaded.height;
        from_file = loaded.from_file;
    }
    // Numbered after the cache lookup, which uses the bare name: the first paste gets 1 at the end
    // of its key, the next 2, so a later paste goes to the loader again.
    if (key == clipboard_name)
        key += std::to_string(++clipboard_pastes);
    p->key = key;
    if ((p->bitmap || p->icon) && (!from_file || img_cache_files > 0))
        __img_cache_insert(key, p->bitmap, p->icon, p->width, p->height);
    st = 0;
    return p;
}

void __gobj_set_transparent(gr_picture* picture, int red, int green, int blue)
{
    if (!picture)
        return;
    if (red == -1 || green == -1 || blue == -1) {
        picture->transparent = 0;
        return;
    }
    picture->transparent = 1;
    // Brings a component into 0 to 255, negatives included: 300 becomes 44 and -2 becomes 254. The
    // value -1 does not get here, as it means no transparency.
    picture->transparent_colour = plat::make_rgb(((red % 256) + 256) % 256, ((green % 256) + 256) % 256,
                                                 ((blue % 256) + 256) % 256);
}

void __img_release(std::unique_ptr<gr_picture>& picture)
{
    if (!picture)
        return;
    // The cache finds its entry by the bitmap and icon, so this comes before the reset, which
    // drops the picture's own holds and empties the caller's pointer.
    img_cache_release(picture->bitmap, picture->icon);
    picture.reset();
}

} // namespace wolm
