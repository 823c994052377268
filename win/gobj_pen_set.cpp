/*
 * Fills and clears the one shared set of colours that the drawing code reads, and ties its
 * release, together with that of the objects and cached pictures, to the window layer's shutdown.
 */
#include "win/gobj_pen_set.h"

#include "plat/dc_sys_colour.h"
#include "win/gobj_table.h"
#include "win/img_cache.h"
#include "win/win_shutdown.h"

namespace wolm {

gobj_pens gobj_pen_set;

void __gobj_slot_init()
{
    using plat::sys_colour;
    gobj_pens& p = gobj_pen_set;
    p.highlight = plat::system_colour(sys_colour::button_highlight);
    p.shadow = plat::system_colour(sys_colour::button_shadow);
    p.face = plat::system_colour(sys_colour::button_face);
    p.window = plat::system_colour(sys_colour::window);
    p.blue = plat::make_rgb(0, 0, 255);
    p.dark_blue = plat::make_rgb(0, 0, 128);
    p.green = plat::make_rgb(0, 255, 0);
    p.dark_green = plat::make_rgb(0, 128, 0);
    p.light_grey = plat::make_rgb(192, 192, 192);
    p.grey = plat::make_rgb(128, 128, 128);
    p.dark_grey = plat::make_rgb(64, 64, 64);
    p.made = true;
    win_on_shutdown(__gobj_slot_free);
}

void __gobj_slot_free()
{
    gobj_free_all();
    __img_cache_purge(nullptr);
    // Puts made back to false, so that pens() in the shape painting makes the set again if
    // something is painted later.
    gobj_pen_set = gobj_pens{};
}

} // namespace wolm
