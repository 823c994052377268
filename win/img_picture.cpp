// Loading pictures and icons, rescaling, and menu pictures through the cache.
#include "win/img_picture.h"

#include <algorithm>

#include "plat/clipboard.h"
#include "plat/codepage.h"
#include "plat/dc.h"
#include "plat/icon_file.h"
#include "plat/path.h"
#include "runtime/str_case.h"
#include "win/img_bmp_read.h"
#include "win/img_jpeg.h"
#include "win/pictures/picture_set.h"

namespace wolm {

namespace {

// The prefix keeps pictures requested through __img_get_picture apart from entries other users of
// the cache store under a bare name.
constexpr char get_prefix[] = "!GET:";
constexpr char clipboard_name[] = "<CLIPBOARD>";

std::string upper(std::string s)
{
    // Each byte is replaced by one byte, so a position found in the upper-cased copy is valid in
    // the original too. without_bmp and __img_icon_from_file cut the original text by such
    // positions.
    for (char& c : s)
        c = str_upper_char(c);
    return s;
}

// The part after the last ':', '\' or '/'.
std::string base_name(const std::string& name)
{
    const size_t cut = name.find_last_of(":\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool ends_with(const std::string& s, const char* tail)
{
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A name with its ".BMP" cut off (the first occurrence, in any case).
std::string without_bmp(const std::string& name)
{
    // The search runs on the upper-cased copy but the cut is made in the original, which keeps the
    // folders' case for the file lookup. Whatever follows the match goes as well: "Dir/a.bmp.old"
    // becomes "Dir/a".
    const size_t at = upper(name).find(".BMP");
    return at == std::string::npos ? name : name.substr(0, at);
}

// The image is moved, not copied, so the caller's object must not be read afterwards. That is why
// __img_load_file takes width and height before it calls this.
picture_ref shared(plat::pixel_image&& image) { return std::make_shared<const plat::pixel_image>(std::move(image)); }

bool load_dib_file(const std::string& name, bool jpeg, dib_block& dib)
{
    if (jpeg) {
        // The decoder's message ends here; callers learn of a failed JPEG only through the result.
        std::string text;
        return __img_load_jpeg(plat::match_file_case(name), false, false, dib, text);
    }
    const std::string plain = without_bmp(name);
    if (__img_read_bmp_file(plat::match_file_case(plain), dib))
        return true;
    // The second attempt is made only when a ".BMP" was cut off; otherwise it would look for the
    // same file again.
    return plain != name && __img_read_bmp_file(plat::match_file_case(name), dib);
}

} // namespace

// Upper-casing must come first, because it works on code page 850 bytes. After the conversion the
// umlauts have other codes and would be missed or changed wrongly.
std::string __img_picture_name_key(const std::string& name) { return plat::cp850_to_ansi(upper(name)); }

bool __img_load_file(const std::string& name, img_loaded& out, int* error)
{
    int dummy = 0;
    // error may be null; e then refers to the local dummy, so the code below can assign it without
    // testing.
    int& e = error ? *error : dummy;
    e = 0;
    out = img_loaded{};
    // Only the ending decides. A ".JPG" name goes straight to the file and never reaches the
    // clipboard or the built-in bitmaps.
    const bool jpeg = ends_with(upper(name), ".JPG");
    if (!jpeg) {
        plat::pixel_image picture;
        const std::string resource = without_bmp(name);
        bool made = false;
        // The comparison is made after the cut, so "<clipboard>.bmp" means the clipboard too.
        if (upper(resource) == clipboard_name)
            made = plat::clipboard_get_image(picture);
        else
            made = img_resource_bitmap(base_name(resource), picture);
        // An empty clipboard is a failure at once; without this test the name would be tried as a
        // file name further down.
        if (upper(resource) == clipboard_name && !made) {
            e = -1;
            return false;
        }
        // A built-in bitmap wins over a file of the same base name in any folder:
        // "C:\X\wolmcr03.bmp" gives the drawn check box. from_file stays false, which lets
        // __img_get_picture cache it unconditionally.
        if (made) {
            out.width = picture.width;
            out.height = picture.height;
            out.bitmap = shared(std::move(picture));
            return true;
        }
    }
    dib_block dib;
    if (!load_dib_file(name, jpeg, dib)) {
        e = -1;
        return false;
    }
    out.from_file = true;
    plat::pixel_image picture;
    if (__img_dib_to_bitmap(&dib, picture, nullptr)) {
        out.width = picture.width;
        out.height = picture.height;
        out.bitmap = shared(std::move(picture));
    } else {
        // The file was read but no bitmap could be made from it. The result is still true, with
        // bitmap null and the DIB handed over, so callers have to test bitmap before using it. The
        // size is read from the header before dib is moved away.
        dib_header h;
        img_dib_read_header(dib, h);
        out.width = h.width;
        out.height = h.height;
        out.dib = std::move(dib);
    }
    return true;
}

picture_ref __img_icon_from_file(const std::string& file, bool* from_file)
{
    if (from_file)
        *from_file = false;
    std::string base = base_name(file);
    const std::string u = upper(base);
    // Only an ending ".ICO" is removed, and only for the built-in lookup; the file is opened under
    // the full name with its folder.
    if (ends_with(u, ".ICO"))
        base.resize(base.size() - 4);
    plat::pixel_image icon;
    if (img_resource_icon(base, icon))
        return shared(std::move(icon));
    if (!plat::load_picture_file_alpha(plat::match_file_case(file), icon))
        return nullptr;
    if (from_file)
        *from_file = true;
    return shared(std::move(icon));
}

picture_ref __img_load_icon(const std::string& name, int number, int* flags)
{
    std::string n = name.substr(0, 128);
    for (char& c : n)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    // Lowering A-Z leaves the length alone, so this position also fits name. "Dir/F1.ICO" gives
    // position 6, hence the file "Dir/F1.ico" and the lookup name "dir/f1". The folder stays in
    // the lookup name here, unlike in __img_icon_from_file.
    const size_t ico = n.find(".ico");
    // The file keeps the folders' case as given; its own name is matched
    // in any case, as the original's file system matched it.
    const std::string file = name.substr(0, ico != std::string::npos ? ico : std::min<size_t>(name.size(), 128)) + ".ico";
    if (ico != std::string::npos)
        n.resize(ico);
    static const char* const built_in[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f11", "f12", "f14",
                                           "g_file", "schrift", "prntr", "leer"};
    bool known = false;
    for (const char* b : built_in)
        known = known || n == b;
    // The flag depends on the name alone and is set before loading, so it is valid even when null
    // is returned. flags must have room for index number; entry 0 is never written.
    if (number > 0 && flags)
        flags[number] = known ? 1 : 0;
    plat::pixel_image icon;
    if (img_resource_icon(n, icon))
        return shared(std::move(icon));
    if (!plat::load_picture_file_alpha(plat::match_file_case(file), icon))
        return nullptr;
    return shared(std::move(icon));
}

bool __img_icon_to_bitmap(const plat::pixel_image& icon, plat::colour background, int width, int height,
                          plat::pixel_image& out)
{
    if (width <= 0 || height <= 0)
        return false;
    // out is emptied before the icon is drawn, so icon and out must be different objects.
    out = plat::pixel_image{};
    out.resize(width, height, background);
    plat::Dc dc = plat::Dc::for_image(out);
    dc.draw_image(plat::rect{0, 0, icon.width, icon.height}, icon, plat::rect{0, 0, icon.width, icon.height}, true);
    return true;
}

bool __img_rescale(const plat::pixel_image& in, int width, int height, bool keep_aspect, bool centre,
                   plat::colour background, plat::pixel_image& out, int* error)
{
    if (error)
        *error = 0;
    if (width <= 0 || height <= 0 || in.width <= 0 || in.height <= 0) {
        if (error)
            *error = -5;
        return false;
    }
    // Drawing goes to a separate image and out is replaced at the end. So out may be the same
    // object as in, and it stays unchanged when the sizes are refused.
    plat::pixel_image result;
    result.resize(width, height, background);
    int w = width, h = height;
    // centre takes effect only if the picture fits in both directions, and then it goes before
    // keep_aspect. A 40 x 20 picture in 100 x 100 keeps its size and lands at left 30, top 40. A
    // larger one falls through to the other rules.
    if (centre && width >= in.width && height >= in.height) {
        w = in.width;
        h = in.height;
    } else if (keep_aspect) {
        // The smaller factor makes both sides fit. For 40 x 20 in 100 x 100 the factors are 2.5
        // and 5, so the picture becomes 100 x 50 and is placed at left 0, top 25, with background
        // above and below.
        const double scale = std::min(static_cast<double>(width) / in.width, static_cast<double>(height) / in.height);
        w = static_cast<int>(in.width * scale);
        h = static_cast<int>(in.height * scale);
    }
    const int left = (width - w) / 2, top = (height - h) / 2;
    plat::Dc::for_image(result).draw_image(plat::rect{left, top, left + w, top + h}, in,
                                           plat::rect{0, 0, in.width, in.height});
    out = std::move(result);
    return true;
}

picture_ref __img_get_picture(const std::string& name, int width, int height, bool keep_aspect, bool centre,
                              plat::colour background)
{
    if (name.empty() || width <= 0 || height <= 0)
        return nullptr;
    const std::string key = get_prefix + __img_picture_name_key(name);
    // A hit returns before any file or built-in picture is touched. The use is counted here, on
    // behalf of the caller.
    if (img_cache_entry* e = __img_cache_find(key)) {
        __img_cache_ref(e);
        return e->bitmap;
    }
    // Files are looked for under the name as given: folders keep their case here.
    plat::pixel_image picture;
    bool from_file = false;
    if (upper(name).find(".ICO") == std::string::npos) {
        img_loaded loaded;
        // A file that yields only a DIB counts as not loaded here, since the steps below need
        // pixels.
        if (!__img_load_file(name, loaded, nullptr) || !loaded.bitmap)
            return nullptr;
        // The loaded picture is shared and constant, so a copy is taken that may be replaced by
        // the scaled one.
        picture = *loaded.bitmap;
        from_file = loaded.from_file;
    } else {
        const picture_ref icon = __img_icon_from_file(name, &from_file);
        // Icons are first laid on a 32 x 32 background; any rescaling then works on that opaque
        // square, not on the icon's own size.
        if (!icon || !__img_icon_to_bitmap(*icon, background, img_icon_size, img_icon_size, picture))
            return nullptr;
    }
    if (picture.width != width || picture.height != height) {
        plat::pixel_image scaled;
        __img_rescale(picture, width, height, keep_aspect, centre, background, scaled, nullptr);
        picture = std::move(scaled);
    }
    picture_ref result = shared(std::move(picture));
    // With img_cache_files at 0 a picture from a file is returned but not kept, so the next call
    // loads it again. Built-in and clipboard pictures are inserted in either case.
    if (!from_file || img_cache_files > 0)
        __img_cache_insert(key, result, nullptr, width, height);
    return result;
}

} // namespace wolm
