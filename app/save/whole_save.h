#pragma once
// A save of several records, made whole: the records it changes are the
// old ones or the new ones, never a mixture, whether the save fails part
// way, the program is killed at any moment, or another program saves the
// same receipt or billing at the same time.
//
//   whole_save save;
//   if (!save.lock(receipt_owner(year, number))) { say save_locked_text(...); return; }
//   ... the routine's statements, as ever; on a failure it reports: save.fail();
//   save.finish();   // kept, or every change rolled back
//
// While a save is open, every INSERT, REWRITE and DELETE of the data files
// is journaled first (save_journal.h): the per-file operations are taken
// over for the time of the save, and each writes the record as it was to
// the journal before it changes it. A change that fails marks the save
// failed. finish() removes the journal when nothing failed; otherwise it
// puts every record back as it was, from the last change to the first, and
// says so. A save left without finish() is rolled back the same way.
//
// A routine that saves inside another routine's save (the billing recount
// within the refund save) joins it: its locks are added, its changes go to
// the same journal, and only the outermost finish() keeps or rolls back.
//
// A program killed during a save leaves its journal: the next start rolls
// it back before anything reads a record (app_open_files), and so does any
// program's next save (lock()), so no save is made on top of a half one.
#include <string>

#include "app/save/save_owner.h"

namespace qz4 {

class whole_save {
public:
    whole_save();
    ~whole_save();
    whole_save(const whole_save&) = delete;
    whole_save& operator=(const whole_save&) = delete;

    // The owner's save lock, waited for as for a locked record; saves that
    // ended programs left unfinished are rolled back first. false when
    // another program saves for the owner (this save has changed nothing
    // for it; the caller says so with save_locked_text).
    bool lock(const save_owner& o);
    // The same with one attempt: false at once while another program holds
    // it (a billing number another creation is taking is passed over).
    bool try_lock(const save_owner& o);
    // lock(), and when another program holds the owner's lock that is said
    // (save_locked_text) and this save fails.
    bool locked(const save_owner& o);
    // The same for the receipt in the ABR record variables.
    bool receipt_locked();
    // A statement of this save failed: the save is rolled back at its end.
    void fail();
    bool failed() const;
    // Ends this part of the save. The outermost keeps every change when
    // nothing failed (true), else rolls them all back (false, said with a
    // message when anything had been changed). An inner one: whether its
    // save has not failed so far.
    bool finish();

private:
    bool take(const save_owner& o, bool wait);
    bool finished_ = false;
};

// The open save failed (a helper deep in a routine that reports a failed
// statement says so); nothing when no save is open.
void save_failed();

// A statement that failed inside the open save: its message with the tail
// (" bei write <abr>!", md_statement_error) shown, and the save failed.
void save_statement_failed(const std::string& tail);

// "Beleg <2024-7> wird an einem anderen Arbeitsplatz bearbeitet." and that
// nothing was saved; when the lock could not be taken at all (the lock file
// cannot be made), why.
std::string save_locked_text(const save_owner& o);

// Rolls back every save that an ended program left unfinished, each said
// with a message; a journal whose owners another program holds is left to
// it. The data files must be open.
void save_roll_back_left();

// For tests: called at each step of a save and of a roll-back, with "journal"
// (the journal started), "change" (before a change of a record, its journal
// entry written), "changed" (after it), "remove" (before the journal of a
// whole save is removed), "claim" (a journal left behind opened, before its
// lock is tried) and "restore" (before a record is put back).
extern void (*whole_save_step_hook)(const char* step);

} // namespace qz4
