// The per-level lists of field controls.
#include "win/win_ctl_node.h"

#include <new>

#include "runtime/sys_fatal.h"
#include "win/gobj_table.h"
#include "win/win_hooks.h"

namespace wolm {

namespace {

// When compacting the stack moves a level, its controls move with it.
void level_moved(int from, int to)
{
    // Equal levels must stop here, or the second assignment below would drop the list just kept.
    if (from < 0 || from >= win_level_slots || to < 0 || to >= win_level_slots || from == to)
        return;
    // The target's head is overwritten, so its own controls must be gone by now.
    levels[to].control_list = levels[from].control_list;
    levels[from].control_list = nullptr;
}

// A level taken down takes its controls with it: windows, own fonts, nodes.
void level_destroyed(int level) { win_destroy_level_controls(level); }

const win_level_observer observer{nullptr, level_destroyed, level_moved};

void observe_levels()
{
    static bool added = false;
    // A false answer leaves the flag clear, so the next new node tries again.
    if (!added)
        added = win_add_level_observer(&observer);
}

} // namespace

control_node* __win_new_control_node()
{
    observe_levels();
    auto* node = new (std::nothrow) control_node();
    if (!node)
        __sys_out_of_memory();
    return node;
}

void __win_free_control_list(control_node* head)
{
    while (head) {
        // Read before the delete, which ends the node's life.
        control_node* next = head->next;
        delete head;
        head = next;
    }
}

control_node* win_find_control_id(int id, int low, int high, bool from_top)
{
    if (low < 0)
        low = 0;
    if (high >= win_level_slots)
        high = win_level_slots - 1;
    // Levels 0 to 2 are visited 2, 1, 0 when from_top; a low above high runs no step and gives
    // null.
    for (int i = 0; i <= high - low; ++i) {
        const int level = from_top ? high - i : low + i;
        for (control_node* n = levels[level].control_list; n; n = n->next)
            if (n->id == id)
                return n;
    }
    return nullptr;
}

control_node* win_find_control_window(plat::Window w, int high, int* level)
{
    // Drawn controls also hold no_window, so without this test the first of them would match.
    if (w == plat::no_window)
        return nullptr;
    if (high >= win_level_slots)
        high = win_level_slots - 1;
    for (int l = 0; l <= high; ++l)
        for (control_node* n = levels[l].control_list; n; n = n->next)
            if (n->window == w) {
                if (level)
                    *level = l;
                return n;
            }
    return nullptr;
}

control_node* win_control_at_slot(int level, int slot)
{
    if (level < 0 || level >= win_level_slots || slot < 1)
        return nullptr;
    control_node* n = levels[level].control_list;
    // Slot 3 takes two steps; a slot past the end of the list gives null.
    for (int i = 1; n && i < slot; ++i)
        n = n->next;
    return n;
}

void win_destroy_level_controls(int level)
{
    if (level < 0 || level >= win_level_slots || !levels[level].control_list)
        return;
    control_node* head = levels[level].control_list;
    // Detached first, so lookups during the destruction no longer find these nodes and a repeated
    // call returns at once.
    levels[level].control_list = nullptr;
    // Drawn controls are graphic objects of the level's window.
    if (levels[level].window != plat::no_window)
        __gobj_remove_window(levels[level].window);
    // Each window goes before its font, so no live control is left with a deleted one.
    for (control_node* n = head; n; n = n->next) {
        if (n->window != plat::no_window)
            plat::destroy_window(n->window);
        if (n->font != plat::no_font)
            plat::font_delete(n->font);
    }
    __win_free_control_list(head);
}

} // namespace wolm
