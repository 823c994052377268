#pragma once
// Loading pictures and icons: the program's own (pictures/picture_set.h), ".BMP"
// and ".JPG" files, ".ico" files, the clipboard ("<CLIPBOARD>"), and
// pictures of a requested size for menus through the cache (img_cache.h).
//
// Names are program text (code page 850). A picture's key is its name
// upper-cased (a-z and ä ö ü of code page 850) and then in the Windows code
// page. On this system file names are case-sensitive, so a file is found
// under its name as given or, failing that, under any spelling of its last
// part that differs only in case (as the original's file system did).
#include <string>

#include "plat/backing.h"
#include "win/img_cache.h"
#include "win/img_dib.h"

namespace wolm {

// The key of a name (no "!GET:"); blanks are kept.
std::string __img_picture_name_key(const std::string& name);

// What __img_load_file found: a picture, or (when the picture cannot be
// made from it) the DIB itself; from_file when it was read from a file.
struct img_loaded {
    picture_ref bitmap;
    dib_block dib;
    bool from_file = false;
    int width = 0, height = 0;
};

// Loads the picture of a name: a name ending in ".JPG" (in any case) is
// read as JPEG; any other: "<CLIPBOARD>" (the clipboard's picture),
// else the program's own bitmap of its base name (".BMP" cut off), else
// the ".BMP" file, first without its ".BMP", then with it. false with
// *error -1 when nothing could be loaded.
bool __img_load_file(const std::string& name, img_loaded& out, int* error);

// The icon of a ".ICO" file name: the program's own icon of its base name
// (without folder and ".ICO"), else the file's first icon (*from_file
// set). None when neither exists.
picture_ref __img_icon_from_file(const std::string& file, bool* from_file);

// The icon of a function key or the program: the name (any case, cut at
// ".ico") is looked up among the program's own icons, else read from
// name + ".ico". For the built-in key icons ("f1" ... "f14", "g_file",
// "schrift", "prntr", "leer") flags[number] becomes 1, for others 0 (when
// number > 0). None when nothing is found.
picture_ref __img_load_icon(const std::string& name, int number, int* flags);

// A width x height picture filled with background and the icon laid over
// its top left at its own size.
bool __img_icon_to_bitmap(const plat::pixel_image& icon, plat::colour background, int width, int height,
                          plat::pixel_image& out);

// The picture rescaled to width x height on background: with centre and a
// picture that fits, at its own size in the middle; else with keep_aspect
// stretched by the smaller factor and centred; else stretched to fill.
// false with *error -5 when the size is not positive.
bool __img_rescale(const plat::pixel_image& in, int width, int height, bool keep_aspect, bool centre,
                   plat::colour background, plat::pixel_image& out, int* error);

// A width x height picture for a menu item, from the cache under "!GET:"
// and the key; loaded (icons drawn on the background), rescaled and cached
// when missing (pictures from files only while img_cache_files > 0).
// Each call that finds it adds a use. None when nothing can be loaded.
picture_ref __img_get_picture(const std::string& name, int width, int height, bool keep_aspect, bool centre,
                              plat::colour background);

} // namespace wolm
