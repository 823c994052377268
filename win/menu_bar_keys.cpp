#include "win/menu_bar_keys.h"

#include "plat/menu.h"
#include "plat/msg.h"
#include "win/win_level.h"

namespace wolm {
namespace {

int bar_keys = 0;         // 1 while the bar was highlighted by keyboard
int character_taken = 0;  // the character of the key the bar took last

// The highlighted top-level item, -1 when the bar is not highlighted at the
// top (or a submenu is open, which takes its keys itself).
int highlighted_item()
{
    int path[2] = {-1, -1};
    return plat::highlighted_menu_path(levels[0].window, path, 2) == 1 ? path[0] : -1;
}

} // namespace

void menu_bar_keys_begin()
{
    bar_keys = 1;
    character_taken = 0;
}

bool menu_bar_key(int vk)
{
    character_taken = 0;
    if (!bar_keys)
        return false;
    const plat::Window main = levels[0].window;
    const int item = highlighted_item();
    if (item < 0) {
        bar_keys = 0;
        return false;
    }
    switch (vk) {
    case plat::vk::ret:
    case plat::vk::space:
    case plat::vk::down:
    case plat::vk::up: {
        bar_keys = 0;
        character_taken = vk == plat::vk::ret ? '\r' : vk == plat::vk::space ? ' ' : 0;
        if (!plat::choose_highlighted(main)) {
            // An item with a submenu: it opens with its first item.
            const int path[2] = {item, 0};
            plat::open_menu_path(main, path, 2);
        }
        return true;
    }
    case plat::vk::left:
    case plat::vk::right: {
        const int count = plat::menu_bar_item_count(main);
        if (count > 0) {
            const int next = (item + (vk == plat::vk::right ? 1 : count - 1)) % count;
            plat::open_menu_path(main, &next, 1);
        }
        return true;
    }
    case plat::vk::escape:
        bar_keys = 0;
        plat::close_menus(main);
        return true;
    default:
        bar_keys = 0;
        plat::close_menus(main);
        return false;
    }
}

bool menu_bar_char(int c)
{
    const bool taken = character_taken != 0 && c == character_taken;
    character_taken = 0;
    return taken;
}

} // namespace wolm
