#include "app/save/save_locks.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "app/save/save_journal.h"
#include "db/isam_hooks.h"
#include "plat/clock_wait.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr const char* lock_file_name = "Speichern.lck";

// The gate's bytes, below every owner's (kinds start at 1).
constexpr int64_t door_place = 1;
constexpr int64_t room_place = 2;

struct held_lock {
    save_owner owner;
    int count;
};

int handle = -1;
std::string handle_folder;
std::vector<held_lock> held;
std::string problem;
bool in_room = false;     // this program's saves are in the gate's room
bool gate_held = false;   // this program holds the gate for a backup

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
    if (handle >= 0 && (folder == handle_folder || !held.empty() || gate_held))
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

// A wait of the gate, shown on the message line while it lasts.
class shown_wait {
public:
    long seconds() const { return static_cast<long>((plat::monotonic_ms() - began_) / 1000); }
    // Shows the text when it is new; "" shows nothing.
    void show(const std::string& text)
    {
        if (text.empty() || text == shown_)
            return;
        shown_ = text;
        wolm::msg_emit(wolm::msg_line, text.c_str());
    }
    ~shown_wait()
    {
        if (!shown_.empty())
            wolm::msg_emit(wolm::msg_line, "");
    }

private:
    int64_t began_ = plat::monotonic_ms();
    std::string shown_;
};

// Locks a byte of the gate, waiting while another program holds it; said
// gives the text of the wait for the seconds waited. 0 or -errno.
template <class Said>
int gate_lock(int64_t place, plat::lock_kind kind, Said said)
{
    shown_wait wait;
    for (;;) {
        const int rc = plat::file_lock(handle, place, 1, kind);
        if (rc != -EAGAIN)
            return rc;
        wait.show(said(wait.seconds()));
        wolm::isam_wait(10);
    }
}

// The door, then the room, both of `kind`; the door let go again when the
// room is not taken and for a save (keep_door false). false with the reason
// in problem.
template <class DoorSaid, class RoomSaid>
bool through_gate(plat::lock_kind kind, bool keep_door, DoorSaid door_said, RoomSaid room_said)
{
    int rc = gate_lock(door_place, kind, door_said);
    if (rc == 0) {
        rc = gate_lock(room_place, kind, room_said);
        if (rc != 0 || !keep_door)
            plat::file_unlock(handle, door_place, 1);
    }
    if (rc != 0)
        problem = plat::error_text(-rc);
    return rc == 0;
}

// A save of this program comes in through the gate: waits while a backup
// or restore runs. false with the reason in problem.
bool enter_gate()
{
    if (in_room || gate_held)
        return true;
    const auto backup_runs = [](long seconds) {
        return "Daten- oder Rücksicherung an einem anderen Arbeitsplatz, Speichern wartet seit "_cp850 +
               std::to_string(seconds) + " Sek.";
    };
    in_room = through_gate(plat::lock_shared, false, backup_runs, backup_runs);
    return in_room;
}

// The last owner's lock of this program was let go.
void leave_gate()
{
    if (!in_room || !held.empty())
        return;
    plat::file_unlock(handle, room_place, 1);
    in_room = false;
}

bool take(const save_owner& o, bool wait)
{
    problem.clear();
    if (!lock_file())
        return false;
    if (!enter_gate())
        return false;
    const int tries = wait && wolm::isam_lock_wait_ms >= 10 ? wolm::isam_lock_wait_ms / 10 : 1;
    for (int t = 0;; ++t) {
        const int rc = attempt(o);
        if (rc == 0)
            return true;
        if (rc != -EAGAIN) {
            problem = plat::error_text(-rc);
            leave_gate();
            return false;
        }
        if (t + 1 >= tries) {
            leave_gate();
            return false;
        }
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
    leave_gate();
}

bool save_gate_take(const std::string& run)
{
    problem.clear();
    if (gate_held)
        return true;
    if (!lock_file())
        return false;
    // The door is held for longer than a moment only by another backup or
    // restore; a save passes it at once.
    const auto other_run = [&](long seconds) {
        return seconds < 1 ? std::string()
                           : run + " wartet seit " + std::to_string(seconds) +
                                 " Sek. auf eine Daten- oder Rücksicherung an einem anderen Arbeitsplatz."_cp850;
    };
    const auto running_save = [&](long seconds) {
        return run + " wartet seit " + std::to_string(seconds) +
               " Sek. auf eine Speicherung an einem anderen Arbeitsplatz.";
    };
    if (!through_gate(plat::lock_exclusive, true, other_run, running_save))
        return false;
    gate_held = true;
    return true;
}

void save_gate_release()
{
    if (!gate_held)
        return;
    plat::file_unlock(handle, room_place, 1);
    plat::file_unlock(handle, door_place, 1);
    gate_held = false;
}

std::string save_gate_refused_text(const std::string& run)
{
    return run + " ist nicht möglich: "_cp850 + problem + ".";
}

const std::string& save_lock_problem() { return problem; }

} // namespace qz4
