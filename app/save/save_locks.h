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

// Why the last take failed: "" when another program held the lock, else
// the system's text of the error.
const std::string& save_lock_problem();

} // namespace qz4
