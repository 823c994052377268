// The graphic objects' services in the window layer.
#include "win/gobj_install.h"

#include "win/click_reach.h"
#include "win/gobj_mouse.h"
#include "win/gobj_ops.h"
#include "win/picture_items.h"
#include "win/win_control.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {

namespace {

bool mouse_down(plat::Window w, int x, int y)
{
    // The grid's cell height goes in as b and its width as a. A hit on a disabled control yields
    // field 0 and so counts as not handled here.
    return __gobj_mouse_down(w, x, y, cell_height, cell_width, click_reach.buttons, click_reach.radios,
                             click_reach.checks, current_level) != 0;
}

bool mouse_up(plat::Window w, int x, int y, int press)
{
    return __gobj_mouse_up(w, x, y, press, cell_height, cell_width) != 0;
}

int show(plat::Window w, int level, const char* name, double row, double column, int kind, double height,
         double width, int replace, int b, int a, int red, int green, int blue)
{
    // A null name becomes an empty one, because a std::string must not be built from a null
    // pointer.
    return __gobj_show_picture(w, level, name ? name : "", row, column, kind, height, width, replace, b, a, red,
                               green, blue);
}

int move(const char* name, double row, double column, double old_row, double old_column, int b, int a)
{
    return __gobj_move_picture(name ? name : "", row, column, old_row, old_column, b, a);
}

int size(const char* name, int* width, int* height) { return __gobj_picture_size(name ? name : "", width, height); }

int remove(plat::Window w, const char* name, int b, int a, double row, double column, int flag)
{
    return __gobj_remove_picture(w, name ? name : "", b, a, row, column, flag);
}

// A level taken down takes every object of its window along.
void destroyed(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    // The objects are found by window handle, so the level's entry must still hold its window when
    // this runs.
    const plat::Window w = levels[level].window;
    if (w == plat::no_window)
        return;
    // The capture is a plain pointer to an object in the table, so it is dropped before objects
    // are freed, whichever window it belongs to.
    gobj_forget_capture(nullptr);
    for (auto& o : gobj_table)
        if (o && o->window == w)
            __gobj_free(o);
}

void moved(int from, int to)
{
    // Only the level number is rewritten; the objects keep their slots and their window.
    for (auto& o : gobj_table)
        if (o && o->level == from)
            o->level = to;
}

// Registered by address, so it has static lifetime.
const win_level_observer observer{nullptr, destroyed, moved};

} // namespace

void gobj_install()
{
    win_services.objects_mouse_down = mouse_down;
    win_services.objects_mouse_up = mouse_up;
    picture_hooks.show = show;
    picture_hooks.move = move;
    picture_hooks.size = size;
    picture_hooks.remove = remove;
    // Set only when the observer was accepted: a later call then does not add it twice, but does
    // try again after a refusal.
    static bool attached = false;
    if (!attached)
        attached = win_add_level_observer(&observer);
}

} // namespace wolm
