// The caret as an overlay: every change only asks for the caret's old and
// new rectangles to be shown again from the backing image.
#include "plat/caret.h"

#include "plat/backing.h"
#include "plat/window_view.h"

namespace plat {
namespace {

caret_state the_caret;

rect caret_rect()
{
    return rect{the_caret.x, the_caret.y, the_caret.x + the_caret.width, the_caret.y + the_caret.height};
}

void refresh()
{
    if (the_caret.owner != no_window && window_exists(the_caret.owner))
        backing_changed(the_caret.owner, caret_rect());
}

// A window that shows a part of its client follows the shown caret: where
// the user types is seen.
void follow()
{
    if (the_caret.shown && window_exists(the_caret.owner))
        scroll_into_view(the_caret.owner, caret_rect());
}

} // namespace

bool caret_create(Window w, int width, int height)
{
    if (!window_exists(w) || width < 1 || height < 1)
        return false;
    caret_destroy();
    the_caret = caret_state{w, 0, 0, width, height, false};
    return true;
}

void caret_destroy()
{
    if (the_caret.shown)
        refresh();
    the_caret = caret_state{};
}

void caret_set_pos(int x, int y)
{
    if (the_caret.owner == no_window)
        return;
    refresh();
    the_caret.x = x;
    the_caret.y = y;
    refresh();
    follow();
}

void caret_show()
{
    if (the_caret.owner == no_window || the_caret.shown)
        return;
    the_caret.shown = true;
    refresh();
    follow();
}

void caret_hide()
{
    if (the_caret.owner == no_window || !the_caret.shown)
        return;
    the_caret.shown = false;
    refresh();
}

caret_state caret_current()
{
    if (the_caret.owner != no_window && !window_exists(the_caret.owner))
        the_caret = caret_state{};
    return the_caret;
}

} // namespace plat
