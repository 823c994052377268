#include "app/save/save_locks.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "app/save/save_journal.h"
#include "db/isam_hooks.h"
#include "plat/file.h"

namespace qz4 {

namespace {

constexpr const char* lock_file_name = "Speichern.lck";

struct held_lock {
    save_owner owner;
    int count;
};

int handle = -1;
std::string handle_folder;
std::vector<held_lock> held;
std::string problem;

// The byte of the owner: kinds 10^15 apart, the year and number inside
// (years have 4 digits, numbers at most 10).
int64_t place(const save_owner& o)
{
    return static_cast<int64_t>(o.kind) * 1000000000000000LL + static_cast<int64_t>(o.year) * 10000000000LL +
           static_cast<int64_t>(o.number);
}

held_lock* find(const save_owner& o)
{
    for (held_lock& h : held)
        if (h.owner == o)
            return &h;
    return nullptr;
}

// The lock file of the current data folder, opened once (again when the
// data folder changed while no lock was held).
bool lock_file()
{
    const std::string folder = save_journal_folder();
    if (handle >= 0 && (folder == handle_folder || !held.empty()))
        return true;
    if (handle >= 0)
        plat::file_close(handle);
    handle = -1;
    if (!save_journal_folder_made(problem))
        return false;
    const int h = plat::file_open(folder + "/" + lock_file_name,
                                  plat::open_read | plat::open_write | plat::open_create | plat::open_private);
    if (h < 0) {
        problem = plat::error_text(-h);
        return false;
    }
    handle = h;
    handle_folder = folder;
    return true;
}

// One attempt: 0, -EAGAIN while another program holds it, else -errno.
int attempt(const save_owner& o)
{
    if (held_lock* h = find(o)) {
        ++h->count;
        return 0;
    }
    const int rc = plat::file_lock(handle, place(o), 1, plat::lock_exclusive);
    if (rc == 0)
        held.push_back({o, 1});
    return rc;
}

bool take(const save_owner& o, bool wait)
{
    problem.clear();
    if (!lock_file())
        return false;
    const int tries = wait && wolm::isam_lock_wait_ms >= 10 ? wolm::isam_lock_wait_ms / 10 : 1;
    for (int t = 0;; ++t) {
        const int rc = attempt(o);
        if (rc == 0)
            return true;
        if (rc != -EAGAIN) {
            problem = plat::error_text(-rc);
            return false;
        }
        if (t + 1 >= tries)
            return false;
        wolm::isam_wait(10);
    }
}

} // namespace

bool save_lock_take(const save_owner& o) { return take(o, true); }

bool save_lock_try(const save_owner& o) { return take(o, false); }

void save_lock_release(const save_owner& o)
{
    held_lock* h = find(o);
    if (h == nullptr || --h->count > 0)
        return;
    plat::file_unlock(handle, place(o), 1);
    held.erase(held.begin() + (h - held.data()));
}

const std::string& save_lock_problem() { return problem; }

} // namespace qz4
