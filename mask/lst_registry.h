#pragma once
// The lists of the window levels: a list is registered for the levels it
// draws on, so the window layer's hooks and the routines of its events find
// the list of the current level. A window-stack observer keeps the
// registrations in step: a level taken down under a list (the menu closing
// every level) marks the list `levels_gone`, and a level moved by the stack
// takes its list and the list's level numbers along.
//
// List is a state type with the members base_level, own_level, rows_level,
// header_level and levels_gone.
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

template <class List>
class lst_registry {
public:
    static void add(List& s, int level)
    {
        if (!observing_)
            observing_ = win_add_level_observer(&observer_);
        if (level > 0 && level < win_level_slots)
            lists_[level] = &s;
    }
    static void remove(const List& s)
    {
        for (List*& l : lists_)
            if (l == &s)
                l = nullptr;
    }
    // The list of a level: registered there, or, for a list's header
    // level, the one of the level above.
    static List* of(int level)
    {
        if (level < 1 || level >= win_level_slots)
            return nullptr;
        if (lists_[level])
            return lists_[level];
        if (level + 1 < win_level_slots && lists_[level + 1] && lists_[level + 1]->header_level == level)
            return lists_[level + 1];
        return nullptr;
    }
    static void clear()
    {
        for (List*& l : lists_)
            l = nullptr;
    }

private:
    static void destroyed(int level)
    {
        if (level < 0 || level >= win_level_slots)
            return;
        if (List* s = lists_[level])
            s->levels_gone = 1;
        lists_[level] = nullptr;
    }
    static void moved(int from, int to)
    {
        if (from < 0 || to < 0 || from >= win_level_slots || to >= win_level_slots)
            return;
        List* s = lists_[from];
        lists_[to] = s;
        lists_[from] = nullptr;
        if (!s)
            return;
        for (int* l : {&s->base_level, &s->own_level, &s->rows_level, &s->header_level})
            if (*l == from)
                *l = to;
    }

    static inline List* lists_[win_level_slots] = {};
    static inline const win_level_observer observer_{nullptr, destroyed, moved};
    static inline bool observing_ = false;
};

} // namespace wolm

namespace wolm {

// Runs fn with the list of a level active: the list active before (when
// another) is stored first and made active again afterwards. false when the
// level has no list.
template <class List>
bool lst_with_level(int level, List*& active, void (*store)(List&), void (*activate)(List&), void (*fn)(List&))
{
    List* s = lst_registry<List>::of(level);
    if (!s)
        return false;
    List* before = active;
    if (before && before != s)
        store(*before);
    if (before != s)
        activate(*s);
    fn(*s);
    if (before && before != s) {
        store(*s);
        activate(*before);
    }
    return true;
}

} // namespace wolm
