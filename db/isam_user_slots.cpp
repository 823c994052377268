#include "db/isam_user_slots.h"

#include "db/isam_file_names.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

// This process's slots are held on the slot handle when there is one.
int slot_owner(const isam_file_t& f)
{
    return f.slot_handle >= 0 ? f.slot_handle : f.index_handle;
}

bool lock_once(const isam_file_t& f, int slot)
{
    isam_range r = isam_user_slot_range(f.key_count, f.page_size, slot);
    return plat::file_lock(slot_owner(f), r.start, r.length, plat::lock_exclusive) == 0;
}

void unlock(const isam_file_t& f, int slot)
{
    isam_range r = isam_user_slot_range(f.key_count, f.page_size, slot);
    plat::file_unlock(slot_owner(f), r.start, r.length);
}

// Whether another process holds the slot byte (tried once, given back at once).
bool taken(const isam_file_t& f, int slot)
{
    if (!lock_once(f, slot))
        return true;
    unlock(f, slot);
    return false;
}

// The highest slot this process holds in any open file, -1 when none.
int highest_own_slot()
{
    int m = -1;
    for (int file = 1; file <= isam_max_file; ++file)
        if (isam_files[file].name[0] != '\0' && isam_files[file].user_slot > m)
            m = isam_files[file].user_slot;
    return m;
}

} // namespace

int __isam_user_slot(int reserve)
{
    isam_file_t& f = isam_cur();
    if (!reserve) {
        if (f.user_slot >= 0)
            unlock(f, f.user_slot);
        f.user_slot = -1;
        if (f.slot_handle >= 0)
            plat::file_close(f.slot_handle);  // the changer slot goes with it
        f.slot_handle = -1;
        return 1;
    }
    if (f.shared != 1)
        return 0;
    if (f.slot_handle < 0)
        f.slot_handle = plat::file_open(isam_index_path(), plat::open_read | plat::open_write);
    // Starting above the highest slot held elsewhere spreads a process's
    // slots, so it tends to get the same byte in every file.
    const int m = highest_own_slot();
    for (int s = m + 1; s < f.page_size; ++s) {
        if (lock_once(f, s)) {
            f.user_slot = s;
            return 0;
        }
    }
    for (int s = 1; s <= m; ++s) {
        if (lock_once(f, s)) {
            f.user_slot = s;
            return 0;
        }
    }
    return -1;
}

int __isam_count_users()
{
    const isam_file_t& f = isam_cur();
    if (f.shared != 1)
        return 1;
    const int p = f.page_size;
    int s = f.user_slot + 1;
    while (s < p) {
        isam_range rest = isam_user_slots_from(f.key_count, p, s);
        if (plat::file_lock(f.index_handle, rest.start, rest.length, plat::lock_exclusive) == 0) {
            plat::file_unlock(f.index_handle, rest.start, rest.length);
            break;
        }
        if (s + 32 >= p) {
            s = p;
            break;
        }
        s += 32;
    }
    int users = 1;
    for (int b = 0; b < s; ++b)
        if (b != f.user_slot && taken(f, b))
            ++users;
    return users;
}

} // namespace wolm
