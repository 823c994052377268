#pragma once
// The program's own pictures: every icon and bitmap the program names,
// drawn in code by the files of this folder, in one table by name. The
// folder's LICENSE.md names the file that draws each picture.
//
// Names are the pictures' base names, upper case, without extension (the
// loaders cut ".ico" and ".bmp"): "STOP" for "stop.ico", "BSCHRIFT" for
// "bschrift.bmp", "BW-ICO" for "BW-ICO.bmp". Icons are img_icon_size square
// and transparent around their drawing (a push button's type icon fills
// its top left 29 x 32, or 20 x 18 for the small "WOLK" forms); bitmaps
// are opaque. A name the table lacks is a picture that cannot be loaded.
#include <string>
#include <vector>

#include "plat/backing.h"
#include "win/pictures/picture_draw.h"

namespace wolm {

enum class picture_form { icon, bitmap };

struct picture_entry {
    const char* name;
    picture_form form;
    void (*draw)(const std::string& name, plat::pixel_image& out);
    const char* source;  // the file of this folder that draws it
};

// Every picture of the program, in the table's order.
const std::vector<picture_entry>& img_picture_set();

// The icon of that name (any case, ".ico" at the end ignored); false when
// the program has none of that name.
bool img_resource_icon(const std::string& name, plat::pixel_image& out);
// The bitmap of that name (any case); false when the program has none.
bool img_resource_bitmap(const std::string& name, plat::pixel_image& out);

} // namespace wolm
