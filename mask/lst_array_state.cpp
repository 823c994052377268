// The active array list and the lists of the window levels.
#include "mask/lst_array_state.h"

#include <algorithm>

#include "mask/lst_registry.h"
#include "win/win_scroll.h"

namespace wolm {

// Tracks which array list is active, which window levels belong to a list, and who owns the
// modeless lists. Switching works by copying: storing saves the shared list globals into a state's
// block, and activating puts a block's copy back and republishes its scroll figures. A list that
// is being left must therefore be stored before another is activated, or its latest changes to
// those globals are lost.
array_list_state* lst_array_active = nullptr;

namespace {

std::vector<std::unique_ptr<array_list_state>> modeless_lists;

using registry = lst_registry<array_list_state>;

} // namespace

void lst_array_store(array_list_state& s) { s.globals = lst_save_globals(); }

void lst_array_activate(array_list_state& s)
{
    lst_array_active = &s;
    lst_restore_globals(s.globals);
    lst_array_publish_scroll(s);
}

void lst_array_publish_scroll(const array_list_state& s)
{
    list_scroll_t& l = list_scroll[2];
    l.h_pos = s.h_offset;
    l.top_row = s.top;
    l.total_cols = s.total_width;
    l.total_rows = s.count;
    l.visible_rows = s.page_rows;
}

bool lst_array_with_level(int level, void (*fn)(array_list_state& s))
{
    return lst_with_level(level, lst_array_active, lst_array_store, lst_array_activate, fn);
}

void lst_array_register(array_list_state& s, int level) { registry::add(s, level); }

void lst_array_unregister(const array_list_state& s) { registry::remove(s); }

array_list_state* lst_array_of_level(int level) { return registry::of(level); }

void lst_array_forget_all()
{
    // Registrations and the active pointer go first, because they refer to states that the last
    // step frees.
    registry::clear();
    lst_array_active = nullptr;
    modeless_lists.clear();
}

void lst_array_keep(std::unique_ptr<array_list_state> s) { modeless_lists.push_back(std::move(s)); }

std::unique_ptr<array_list_state> lst_array_release(array_list_state* s)
{
    auto it = std::find_if(modeless_lists.begin(), modeless_lists.end(),
                           [s](const std::unique_ptr<array_list_state>& p) { return p.get() == s; });
    if (it == modeless_lists.end())
        return nullptr;
    std::unique_ptr<array_list_state> kept = std::move(*it);
    // The pointer was moved out above, so this erases an empty slot and the state lives on with
    // the caller.
    modeless_lists.erase(it);
    return kept;
}

} // namespace wolm
