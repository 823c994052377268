#pragma once
// The menu tree: items defined one by one by dotted paths ("3.2" is item 2
// of the submenu of top-level item 3), the split of an item text into
// caption and accelerator, and the searches over the tree (by command id,
// by caption, by remembered id).
//
// A node is the root of a menu or the submenu of one item: its item list
// in ascending item number, and its child nodes (the submenus of its items;
// a new child is linked in front of its siblings). An item has a submenu
// exactly when its parent node has a child with the item's number.
namespace wolm {

// Menus are addressed by index; index 0 is the main window's menu bar.
constexpr int menu_index_count = 8;
constexpr int menu_caption_max = 79;
constexpr int menu_max_depth = 20;   // depths 0..19

using menu_callback = void (*)(int argument);

struct menu_item {
    int number = 0;                       // 1-based, unique in its list
    char caption[menu_caption_max + 1] = {};  // icon prefixes kept, accelerator removed
    char accelerator[8] = {};             // "STRG/S", "F13", "SF2" or empty
    int command_id = 0;                   // 0: submenu or empty caption; else from the last build
    int remembered_id = 0;                // command_id when the last action started
    menu_callback callback = nullptr;
    int argument = 0;
};

struct menu_item_list {
    int count = 0;
    int capacity = 0;      // grows by 5 items
    menu_item* items = nullptr;
};

struct menu_node {
    int number = 0;        // item number in the parent's list; 0 for the root
    menu_item_list list;
    menu_node* parent = nullptr;
    menu_node* child = nullptr;   // first child
    menu_node* next = nullptr;    // next sibling
};

// Root of each menu index, null before its first definition.
extern menu_node* menu_roots[menu_index_count];

// Result codes of the menu.
constexpr int menu_bad_path = 6001;
constexpr int menu_already_shown = 6002;
constexpr int menu_too_many_commands = 6003;
constexpr int menu_not_defined = 6008;
constexpr int menu_submenu_failed = 6011;
constexpr int menu_command_failed = 6012;
constexpr int menu_separator_failed = 6013;
constexpr int menu_destroy_failed = 6014;
constexpr int menu_levels_open = 6016;

// Splits an item text into caption (at most 79 characters) and accelerator
// (at most 7 characters plus NUL). The accelerator is the last
// blank-separated word when it is "CTRL/" or "STRG/" (any case) and one
// upper-case letter, "F" and 1..24, or "SF" and 1..12; the blanks before it
// are dropped from the caption. Otherwise the whole text is the caption.
void menu_split_text(const char* text, char* caption, char* accelerator);

// Defines one item (see the header comment). sub_items: ";"-separated
// captions of a submenu to give the item (empty parts are placeholders),
// or empty/null for none. Replaces an item of the same number (its command
// id stays) and drops its old submenu. 0, or 6001 when the path names no
// existing submenu or its last number is below 1. When the menu is shown,
// it is rebuilt and the build's result is returned.
int __menu_define_item(int index, const char* path, const char* text, const char* sub_items, menu_callback callback,
                       int argument);

// The item with that command id (> 0) in the tree of the index, or null.
menu_item* menu_find_id(int index, int command_id);

// The child node of `node` whose number is `number`, or null.
menu_node* menu_child(menu_node* node, int number);

// The caption without icon prefixes ("@name," once or twice; a prefix
// without comma leaves " "), into out (80 bytes).
void menu_plain_caption(const char* caption, char* out);
// The same with the first "&" removed (the text `menu_choice` receives).
void menu_choice_text(const char* caption, char* out);

// Paths for reopening the bar: per depth the item's position among the
// items of its list that have a caption (0-based), ending with -2. by_text:
// the caption equals text, ignoring "&" in both, icon prefixes and the
// accelerator; by_id: the remembered id equals id. Searched depth first,
// each item before its submenu, the first matching child in child order
// winning; depths of 20 and more are not searched. The number of positions
// (0 when not found; out then holds only -2). out needs room for 21 entries.
int menu_path_by_text(int index, const char* text, int* out);
int menu_path_by_id(int index, int id, int* out);

// Copies every item's command id into its remembered id.
void menu_remember_ids(int index);

// Frees the whole tree of the index (tests and program end).
void menu_free_tree(int index);

} // namespace wolm
