// The active array list and the lists of the window levels.
#include "mask/lst_array_state.h"

#include <algorithm>

#include "win/win_hooks.h"
#include "win/win_scroll.h"

namespace wolm {

array_list_state* __lst_array_active = nullptr;

namespace {

array_list_state* level_list[win_level_slots] = {};
std::vector<std::unique_ptr<array_list_state>> modeless_lists;

// A list whose level is taken down by someone else (the menu closing every
// level) ends at its next step without touching windows.
void level_destroyed(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    if (array_list_state* s = level_list[level])
        s->levels_gone = 1;
    level_list[level] = nullptr;
}

void level_moved(int from, int to)
{
    if (from < 0 || to < 0 || from >= win_level_slots || to >= win_level_slots)
        return;
    array_list_state* s = level_list[from];
    level_list[to] = s;
    level_list[from] = nullptr;
    if (!s)
        return;
    for (int* l : {&s->base_level, &s->own_level, &s->rows_level, &s->header_level})
        if (*l == from)
            *l = to;
}

const win_level_observer observer{nullptr, level_destroyed, level_moved};
bool observing = false;

} // namespace

void __lst_array_store(array_list_state& s) { s.globals = __lst_save_globals(); }

void __lst_array_activate(array_list_state& s)
{
    __lst_array_active = &s;
    __lst_restore_globals(s.globals);
    __lst_array_publish_scroll(s);
}

void __lst_array_publish_scroll(const array_list_state& s)
{
    list_scroll_t& l = list_scroll[2];
    l.h_pos = s.h_offset;
    l.top_row = s.top;
    l.total_cols = s.total_width;
    l.total_rows = s.count;
    l.visible_rows = s.page_rows;
}

bool __lst_array_with_level(int level, void (*fn)(array_list_state& s))
{
    array_list_state* s = __lst_array_of_level(level);
    if (!s)
        return false;
    array_list_state* before = __lst_array_active;
    if (before && before != s)
        __lst_array_store(*before);
    if (before != s)
        __lst_array_activate(*s);
    fn(*s);
    if (before && before != s) {
        __lst_array_store(*s);
        __lst_array_activate(*before);
    }
    return true;
}

void __lst_array_register(array_list_state& s, int level)
{
    if (!observing) {
        observing = __win_add_level_observer(&observer);
    }
    if (level > 0 && level < win_level_slots)
        level_list[level] = &s;
}

void __lst_array_unregister(const array_list_state& s)
{
    for (array_list_state*& l : level_list)
        if (l == &s)
            l = nullptr;
}

array_list_state* __lst_array_of_level(int level)
{
    if (level < 1 || level >= win_level_slots)
        return nullptr;
    if (level_list[level])
        return level_list[level];
    if (level + 1 < win_level_slots && level_list[level + 1] && level_list[level + 1]->header_level == level)
        return level_list[level + 1];
    return nullptr;
}

void __lst_array_forget_all()
{
    for (array_list_state*& l : level_list)
        l = nullptr;
    __lst_array_active = nullptr;
    modeless_lists.clear();
}

void __lst_array_keep(std::unique_ptr<array_list_state> s) { modeless_lists.push_back(std::move(s)); }

std::unique_ptr<array_list_state> __lst_array_release(array_list_state* s)
{
    auto it = std::find_if(modeless_lists.begin(), modeless_lists.end(),
                           [s](const std::unique_ptr<array_list_state>& p) { return p.get() == s; });
    if (it == modeless_lists.end())
        return nullptr;
    std::unique_ptr<array_list_state> kept = std::move(*it);
    modeless_lists.erase(it);
    return kept;
}

} // namespace wolm
