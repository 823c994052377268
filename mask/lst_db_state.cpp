// The active browse list and the lists of the window levels.
#include "mask/lst_db_state.h"

#include "mask/lst_registry.h"

namespace wolm {

// Points to a state it does not own; lst_db_activate sets it and lst_db_forget_all clears it.
browse_state* lst_db_active = nullptr;

namespace {

using registry = lst_registry<browse_state>;

} // namespace

void lst_db_store(browse_state& s) { s.globals = lst_save_globals(); }

// Overwrites the shared globals with this list's copy, so changes belonging to the list active
// until now are lost unless lst_db_store was called for it first.
void lst_db_activate(browse_state& s)
{
    lst_db_active = &s;
    lst_restore_globals(s.globals);
}

void lst_db_register(browse_state& s, int level) { registry::add(s, level); }

void lst_db_unregister(const browse_state& s) { registry::remove(s); }

browse_state* lst_db_of_level(int level) { return registry::of(level); }

bool lst_db_with_level(int level, void (*fn)(browse_state& s))
{
    return lst_with_level(level, lst_db_active, lst_db_store, lst_db_activate, fn);
}

void lst_db_forget_all()
{
    registry::clear();
    lst_db_active = nullptr;
}

} // namespace wolm
