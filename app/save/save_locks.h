#pragma once
// The save locks: while a save changes the records of a receipt or a
// billing, the program that saves holds the owner's lock, and no other
// program saves for that owner until the save is whole (written, or rolled
// back) and its journal gone.
//
// A lock is one byte of the lock file "Speichern.lck" in the journal folder
// (save_journal.h), at a place given by the owner's kind, year and number
// (an open-file-description lock: it goes with the program's end, however
// it ends). A lock taken again by the program that holds it is counted and
// let go with its last release.
//
// A backup (and a restore) sees every receipt and billing whole: it holds
// the saves' gate, two more bytes of the lock file, for its whole run. A
// program's saves pass the gate's door (shared, for a moment) with the
// first owner's lock they take and stay in its room (shared) until their
// last owner's lock is let go. A backup takes the door (exclusive), so no
// save comes in, then the room (exclusive) once the saves that were in it
// have ended. Either waits as long as it takes, every 10 ms through the
// engine's wait, and says so on the message line. The order of locks is
// gate, owners, records: a save waits at the gate holding no owner's lock,
// and the backup takes no owner's lock, so no two wait for each other.
#include <string>

#include "app/save/save_owner.h"

namespace qz4 {

// Takes the owner's lock, waiting for it as for a locked record: every
// 10 ms through the engine's wait (the windows keep painting) for the
// engine's lock wait. false when another program held it all that time or
// the lock file cannot be opened (the reason in save_lock_problem).
bool save_lock_take(const save_owner& o);
// One attempt, without waiting.
bool save_lock_try(const save_owner& o);
// Lets one hold go; the lock goes with the last.
void save_lock_release(const save_owner& o);

// The gate held for a backup or a restore (its name, "Datensicherung" or
// "Rücksicherung", names it in the message while it waits); false when the
// lock file cannot be used (the reason in save_lock_problem). Saves of this
// program itself are not kept out.
bool save_gate_take(const std::string& run);
void save_gate_release();

// The gate held while it lives, or until release().
class held_gate {
public:
    explicit held_gate(const std::string& run) : held_(save_gate_take(run)) {}
    ~held_gate() { release(); }
    held_gate(const held_gate&) = delete;
    held_gate& operator=(const held_gate&) = delete;
    bool held() const { return held_; }
    void release()
    {
        if (held_)
            save_gate_release();
        held_ = false;
    }

private:
    bool held_;
};

// "Datensicherung ist nicht möglich: <why>." when the gate could not be taken.
std::string save_gate_refused_text(const std::string& run);

// Why the last take failed: "" when another program held the lock, else
// the system's text of the error.
const std::string& save_lock_problem();

} // namespace qz4
