// Registered hooks and per-level observers of the window stack.
#include "win/win_hooks.h"

namespace wolm {

// Keeps a fixed table of observer addresses and passes each level event to the registered ones in
// slot order, skipping callbacks an observer left null.
win_dialog_hook_table win_dialog_hooks;

namespace {

constexpr int max_observers = 16;
const win_level_observer* observers[max_observers];

} // namespace

bool win_add_level_observer(const win_level_observer* observer)
{
    // The whole table is searched before a free slot is taken, because removal leaves gaps. Taking
    // the first gap at once could enter an observer twice, and it would then be called twice per
    // event.
    for (auto& slot : observers)
        if (slot == observer)
            return true;
    for (auto& slot : observers) {
        if (!slot) {
            slot = observer;
            return true;
        }
    }
    return false;
}

void win_remove_level_observer(const win_level_observer* observer)
{
    for (auto& slot : observers)
        if (slot == observer)
            slot = nullptr;
}

void win_notify_opened(int level)
{
    for (auto* o : observers)
        if (o && o->opened)
            o->opened(level);
}

void win_notify_destroyed(int level)
{
    for (auto* o : observers)
        if (o && o->destroyed)
            o->destroyed(level);
}

void win_notify_moved(int from, int to)
{
    for (auto* o : observers)
        if (o && o->moved)
            o->moved(from, to);
}

} // namespace wolm
