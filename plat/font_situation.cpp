// The font situation read from Qt, the dynamic loader, the file system and
// fontconfig (the font configuration Qt's font database is built on here).
#include "plat/font_situation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "plat/window_registry.h"

namespace plat::detail {
namespace {

// Appends n and one space, so callers can chain numbers and then turn the last space into the line
// end. to_chars ignores the locale, and 24 characters are enough for the longest long long, which
// takes 20.
void add_number(std::string& out, long long n)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, end);
    out += ' ';
}

// "path device inode size seconds nanoseconds", or "path missing".
std::string file_identity(const std::string& path)
{
    std::string out = path + ' ';
    struct stat s;
    // stat follows links, so the numbers are those of the file a link leads to, while the text
    // keeps the path as given. A failed stat gives a text as well, so the file's later appearance
    // changes the result.
    if (::stat(path.c_str(), &s) != 0)
        return out + "missing\n";
    add_number(out, static_cast<long long>(s.st_dev));
    add_number(out, static_cast<long long>(s.st_ino));
    add_number(out, static_cast<long long>(s.st_size));
    add_number(out, static_cast<long long>(s.st_mtim.tv_sec));
    add_number(out, static_cast<long long>(s.st_mtim.tv_nsec));
    out.back() = '\n';
    return out;
}

// Scaled screen pixels give other pixel sizes; the ratio is kept in
// thousandths, so no number goes through a text conversion that depends
// on the process locale.
std::string screen_part()
{
    std::string out = "screen ";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return out + "none\n";
    // A ratio of 1.25 becomes 1250 and 96 dots per inch become 96000, so such a screen gives
    // "screen 1250 96000 96000".
    add_number(out, std::lround(screen->devicePixelRatio() * 1000));
    add_number(out, std::lround(screen->logicalDotsPerInchX() * 1000));
    add_number(out, std::lround(screen->logicalDotsPerInchY() * 1000));
    out.back() = '\n';
    return out;
}

bool renders_fonts(const std::string& path)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is taken
    // as the name. The dot closing each prefix admits libfreetype.so.6 but not a library whose
    // name merely starts alike.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* lib : {"libQt6Gui.", "libfreetype.", "libfontconfig.", "libharfbuzz."})
        if (name.rfind(lib, 0) == 0)
            return true;
    return false;
}

std::string libraries_part()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* list = static_cast<std::vector<std::string>*>(data);
            if (info->dlpi_name != nullptr && renders_fonts(info->dlpi_name))
                list->push_back(info->dlpi_name);
            // Returning 0 keeps the walk going to the next loaded object.
            return 0;
        },
        &paths);
    // This layer itself: a rebuilt search never meets the fonts of another.
    Dl_info self{};
    // dladdr finds the loaded object that holds font_situation, whichever library or program it
    // was linked into.
    if (dladdr(reinterpret_cast<void*>(&font_situation), &self) != 0 && self.dli_fname != nullptr)
        paths.push_back(self.dli_fname);
    // Sorted, so the text does not depend on the order in which the libraries were loaded.
    std::sort(paths.begin(), paths.end());
    std::string out;
    for (const std::string& p : paths)
        out += "library " + file_identity(p);
    return out;
}

std::string fontconfig_part()
{
    std::string out = "fontconfig ";
    add_number(out, FcGetVersion());
    out.back() = '\n';
    FcStrList* files = FcConfigGetConfigFiles(FcConfigGetCurrent());
    std::vector<std::string> paths;
    // The strings belong to the list, so they are copied before FcStrListDone releases it.
    while (FcChar8* f = FcStrListNext(files))
        paths.emplace_back(reinterpret_cast<const char*>(f));
    FcStrListDone(files);
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths)
        out += "config " + file_identity(p);
    return out;
}

std::string environment_part()
{
    std::string out;
    for (const char* name : {"FREETYPE_PROPERTIES"}) {
        const char* value = std::getenv(name);
        out += std::string(name) + '=' + (value ? value : "") + '\n';
    }
    return out;
}

} // namespace

std::string font_situation()
{
    // The screen and the platform name read below need a running GUI, so this comes first.
    ensure_gui();
    std::string out = "rules ";
    add_number(out, font_fit_rules);
    out.back() = '\n';
    out += "qt " + std::string(qVersion()) + ' ' + QGuiApplication::platformName().toStdString() + '\n';
    return out + screen_part() + libraries_part() + fontconfig_part() + environment_part();
}

std::string font_family_files(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // One file can hold several faces; asking for the index as well gives each its own line.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(FcConfigGetCurrent(), pattern, objects);
    std::vector<std::string> faces;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        // The file name stays owned by the set, so file_identity uses it before the set is
        // destroyed.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        std::string face = "face ";
        add_number(face, index);
        faces.push_back(face + file_identity(reinterpret_cast<const char*>(file)));
    }
    if (set != nullptr)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Sorted, so the same faces give the same text in whatever order fontconfig lists them; no
    // faces at all leave it empty.
    std::sort(faces.begin(), faces.end());
    std::string out;
    for (const std::string& f : faces)
        out += f;
    return out;
}

} // namespace plat::detail
