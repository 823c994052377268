// Building the native menu from the tree.
#include "win/menu_build.h"

#include <cstring>
#include <string>

#include "win/keybar_menu_place.h"
#include "win/menu_pictures.h"
#include "win/menu_tree.h"
#include "win/win_level.h"

namespace wolm {

menu_native_t menu_native[menu_index_count];

namespace {

// The native text of an item: caption without icon prefixes, then a tab and
// the accelerator when there is one.
std::string item_text(const menu_item& item)
{
    char plain[menu_caption_max + 1];
    menu_plain_caption(item.caption, plain);
    std::string text = plain;
    if (item.accelerator[0]) {
        text += '\t';
        text += item.accelerator;
    }
    return text;
}

// Menu pictures keep their proportions and stay at their own size when
// they are small enough, on white.
constexpr bool picture_keep_aspect = true;
constexpr bool picture_centre = true;
constexpr plat::colour picture_background = plat::make_rgb(255, 255, 255);

// The pictures an item's caption names in its icon prefixes ("@name," for
// the normal state, a second one for the ticked state; a prefix without a
// comma names a picture and leaves no caption), set on the item just
// appended to m. An item without prefixes, or whose pictures cannot be
// loaded, shows its text alone.
void set_item_pictures(plat::Menu m, const menu_item& item)
{
    const char* p = item.caption;
    if (*p != '@')
        return;
    std::string names[2];
    for (int prefix = 0; prefix < 2 && *p == '@'; ++prefix) {
        const char* comma = std::strchr(p, ',');
        names[prefix] = comma ? std::string(p + 1, comma) : std::string(p + 1);
        if (!comma)
            break;
        p = comma + 1;
    }
    const int size = plat::menu_picture_size();
    plat::pixel_image pictures[2];
    bool any = false;
    for (int i = 0; i < 2; ++i) {
        if (names[i].find_first_not_of(' ') == std::string::npos)
            continue;
        any = menu_get_picture(names[i].c_str(), size, size, picture_keep_aspect, picture_centre,
                                 picture_background, pictures[i]) || any;
    }
    if (any)
        plat::set_menu_item_pictures(m, plat::menu_item_count(m) - 1, pictures[0], pictures[1]);
}

int build_list(menu_node* node, plat::Menu m, int depth, bool bar_top, int& next_id)
{
    for (int i = 0; i < node->list.count; ++i) {
        menu_item& item = node->list.items[i];
        item.command_id = 0;
        if (!item.caption[0]) {
            if (!bar_top && !plat::append_menu_separator(m))
                return menu_separator_failed;
            continue;
        }
        if (menu_node* child = menu_child(node, item.number)) {
            if (depth + 1 >= menu_max_depth)
                return menu_submenu_failed;
            const plat::Menu sub = plat::create_popup_menu();
            if (!plat::append_menu_submenu(m, sub, item_text(item))) {
                plat::destroy_menu(sub);
                return menu_submenu_failed;
            }
            set_item_pictures(m, item);
            if (const int r = build_list(child, sub, depth + 1, false, next_id))
                return r;
            continue;
        }
        if (next_id > menu_max_command_id)
            return menu_too_many_commands;
        item.command_id = next_id++;
        if (!plat::append_menu_command(m, menu_command_base + item.command_id, item_text(item)))
            return menu_command_failed;
        set_item_pictures(m, item);
    }
    return 0;
}

} // namespace

bool menu_is_shown(int index)
{
    return index >= 0 && index < menu_index_count && menu_native[index].shown;
}

int __menu_build(int index)
{
    if (index < 0 || index >= menu_index_count || !menu_roots[index])
        return menu_not_defined;
    menu_native_t& n = menu_native[index];
    if (n.menu != plat::no_menu) {
        if (!plat::destroy_menu(n.menu))
            return menu_destroy_failed;
        n.menu = plat::no_menu;
        n.created = 0;
    }
    n.menu = index == 0 ? plat::create_menu_bar() : plat::create_popup_menu();
    n.created = 1;
    int next_id = 1;
    const int r = build_list(menu_roots[index], n.menu, 0, index == 0, next_id);
    if (index == 0) {
        plat::set_window_menu(levels[0].window, n.menu);
        fk_follow_menu_bar();
    }
    return r;
}

int __menu_disable_bar(int flag)
{
    if (!menu_is_shown(0))
        return 0;
    if (flag == 0) {
        const plat::Menu bar = menu_native[0].menu;
        for (int i = 0; i < plat::menu_item_count(bar); ++i)
            plat::enable_menu_item(bar, i, false);
        plat::redraw_menu_bar(levels[0].window);
        return 1;
    }
    const int r = __menu_build(0);
    return r ? r : 1;
}

int __menu_refresh_icons()
{
    if (!menu_is_shown(0))
        return 0;
    if (!plat::destroy_menu(menu_native[0].menu))
        return menu_destroy_failed;
    menu_native[0].menu = plat::no_menu;
    menu_pictures_purge("!GET:");
    return __menu_build(0);
}

void menu_native_reset(int index)
{
    if (index < 0 || index >= menu_index_count)
        return;
    if (menu_native[index].menu != plat::no_menu)
        plat::destroy_menu(menu_native[index].menu);
    menu_native[index] = menu_native_t{};
    if (index == 0)
        fk_follow_menu_bar();
}

} // namespace wolm
