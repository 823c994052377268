#pragma once
// The main menu of the start screen and the handler of its commands.
namespace qz4 {

// One item of the main menu: its path in the tree, its text ("&" before the
// accelerator letter) and the captions that prepare its submenu.
struct main_menu_item {
    const char* path;
    const char* text;
    const char* sub_items;
};

constexpr int main_menu_item_count = 26;
extern const main_menu_item main_menu_items[main_menu_item_count];

// Defines the 26 items of menu 0, each calling routine 512. 0, or the
// first error of the menu definition.
int app_define_main_menu();

// Routine 512: runs the chosen command (menu_choice). "Ende" ends the
// program from the start screen.
int app_main_menu_command();

// The menu's last step after every command: the command's windows closed,
// the default colours, the main grid cleared, and the start screen built on
// it again (unless the command ends the program) - on the same level and
// without nesting another dialogue, so a session of any number of commands
// keeps the window and dialogue stack as it was. Installed as the menu's
// screen reset.
void app_after_menu_command();

} // namespace qz4
