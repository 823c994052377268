#pragma once
// The field controls of each window level: one `control_node` per control,
// singly linked per level in creation order. The mask engine creates and
// fills the nodes (mask/ctl_create.h); the window layer reads them to find a
// control by identifier, to colour it and to route its notifications.
//
// The control identifier is 6000 + 512 x level + slot, slot being the node's
// 1-based place in its level's list. Combo and list boxes take two slots:
// their own node and the node of kind 'S' that follows it, holding the
// caption shown beside the list.
#include <cstdint>

#include "plat/font.h"
#include "plat/window.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace wolm {

// Mask types the nodes refer to (defined by the mask engine).
struct field_desc;
struct field_var;

using control_callback = void (*)(int argument);

struct control_node {
    char kind = 0;              // field kind letter; 'S' for the caption of an L or I field
    int row = 0, column = 0;    // the field's cell (descriptor columns 0-1 and 52-54)
    int position = 0;           // the field's tab position
    int field = 0;              // the field's number (tab_order[position])
    char colour_class = 0;      // descriptor column 12
    int focus = 0;              // 1 while the control holds the dialogue's focus state
    int current = 0;            // 1 for the level's last used control
    int width = 0;              // length in cells (picture length; O and T: the option's)
    int max_length = 0;         // E, L, I: maximum text length, else 0
    double height = 0;          // B P C R: height factor; E L I: lines; O T: tenths of a cell
    char accelerator = ' ';     // upper-cased character after the first '&'
    int standard_colours = 0;   // gr_standard_color when made
    int id = 0;                 // control identifier
    int editable = 0;           // 1: combo box with its own edit field ("M" option)
    plat::Window edit_window = plat::no_window;  // the editable combo's edit (the combo itself here)
    int system_font = 0;        // 1: the control keeps its own font
    char multi_line = 'N';      // 'J': multi-line edit field
    int rich_text = 0;          // 1: rich-text edit field
    int read_only = 0;          // 1: read-only edit field
    plat::Window window = plat::no_window;  // none for a drawn control (a graphic object of the id)
    plat::Font font = plat::no_font;  // own font made from the option, owned by the node
    int selection = 0;          // edit selection: start low 16 bits, end high 16 bits
    int pixel_width = 0, pixel_height = 0;  // size at creation
    int font_points = 0, bold = 0, italic = 0;
    char face[16] = {};
    int list_tab_width = 0;
    int dialog_base_unit = 0;
    control_callback callback = nullptr;
    int exit_routine = 0;       // descriptor columns 32-34
    // The mask's tables, referenced (owned by the mask).
    field_desc* desc_table = nullptr;
    field_var* var_table = nullptr;
    str_obj** option_table = nullptr;
    int* tab_order = nullptr;
    mask_dialog* dialog = nullptr;
    const char* desc = nullptr; // this field's descriptor text
    const str_obj* option = nullptr;
    char style_text[128] = {};  // B P C R: the style text in effect (own fields and the default)
    int styled = 0;             // 1: the style text names a drawn style
    plat::WndProc previous_proc = nullptr;  // filter the framework replaced
    control_node* next = nullptr;
};

// The head of each level's list is levels[level].control_list (null = no
// controls). When the window stack takes a level down, its controls go with
// it (windows, own fonts, nodes); when it moves a level, the list moves
// along.

// A new zeroed node. Never null (out of memory ends the program).
control_node* __win_new_control_node();
// Frees a whole list (the windows and fonts are the caller's to destroy first).
void __win_free_control_list(control_node* head);
// Takes the level's list off, destroys its controls (drawn ones with the
// graphic objects of the level's window) and their fonts and frees the
// nodes. Nothing when the level has no controls.
void win_destroy_level_controls(int level);

// The node with the identifier on levels low..high (searched from high down
// when from_top, else from low up), or null.
control_node* win_find_control_id(int id, int low, int high, bool from_top);
// The node whose window is w on levels 0..high, or null; *level its level.
control_node* win_find_control_window(plat::Window w, int high, int* level);
// The node of a 1-based slot of a level, or null.
control_node* win_control_at_slot(int level, int slot);

} // namespace wolm
