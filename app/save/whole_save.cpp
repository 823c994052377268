/*
 * Makes the changes of one save stand or fall together. The single open save hangs on `current`;
 * nested whole_save objects share it and count its depth. The first lock swaps the engine's
 * insert, rewrite and delete pointers for journaling ones, so ordinary statements pass through
 * change_journaled: read the stored record, journal it, run the engine's operation, judge the
 * status. The outermost finish() hands the pointers back and then either syncs the files and drops
 * the journal or rolls back. A lock must therefore come before the first change, since without one
 * nothing is journaled.
 */
#include "app/save/whole_save.h"

#include <cstring>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/save/save_journal.h"
#include "app/save/save_locks.h"
#include "app/save/save_rollback.h"
#include "db/db_file_ops.h"
#include "db/db_status_pairs.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

void (*whole_save_step_hook)(const char* step) = nullptr;

namespace {

// The one status code that does not fail a save when an insert ends with it: nothing was written,
// and the routine still sees the code and can react to it.
constexpr int duplicate_key = 1061;

// The save of this program while one is open.
struct open_save {
    // How many whole_save objects have joined and not finished; the save ends when this falls to
    // 0.
    int depth = 0;
    bool failed = false;
    // Each owner stands here once, however often it is locked, and its lock is held until the save
    // has been kept or rolled back.
    std::vector<save_owner> owners;
    save_journal journal;
    // Runs in step with the journal's entries: the index add_change gives is used to find the same
    // change here, so nothing may be added to one without the other.
    std::vector<journal_change> changes;
};
open_save* current = nullptr;

// The engine's operations the save takes over, by file.
wolm::db_op_change_fn engine_insert[dd_file_count + 1];
// File numbers start at 1, hence the extra element; slot 0 stays unused.
wolm::db_op_rewrite_fn engine_rewrite[dd_file_count + 1];
wolm::db_op_change_fn engine_delete[dd_file_count + 1];
// Keeps take_over() from running twice in a row, which would store the journaling functions as the
// engine's and make them call themselves without end.
bool taken_over = false;

void step(const char* name)
{
    if (whole_save_step_hook)
        whole_save_step_hook(name);
}

// Ends at the first NUL or at the record length, whichever comes first, so a record that fills its
// whole length needs no terminator. A length of 0 or less gives an empty text.
std::string record_text(int file, const char* record)
{
    const int32_t length = wolm::db_file[file].record_length;
    return std::string(record, strnlen(record, static_cast<std::size_t>(length > 0 ? length : 0)));
}

// The change about to be made written to the journal (started with the
// first). Its index, or -1 with the status pair set: the change must not
// be made.
int journaled(const journal_change& c)
{
    open_save& s = *current;
    int rc = 0;
    if (!s.journal.started()) {
        rc = s.journal.start(s.owners);
        if (rc == 0)
            step("journal");
    }
    if (rc == 0)
        rc = s.journal.add_change(c);
    if (rc < 0) {
        wolm::db_set_status(wolm::io_error(-rc));
        s.failed = true;
        return -1;
    }
    s.changes.push_back(c);
    return rc;
}

// The record a change finds, journaled; false when it cannot be (the
// status pair says why).
bool journal_stored(int file, const char* key_list, bool hold, const char* new_record, bool rewrite, int* index)
{
    std::string stored;
    const int code = save_read_stored(file, save_primary_key(key_list), stored, hold);
    // 1051 is no failure here: it is what an insert of a new record normally meets.
    if (code != 0 && code != 1051) {
        md_set_status(code, 0);
        current->failed = true;
        return false;
    }
    journal_change c;
    c.file = file;
    c.existed = code == 0;
    // With nothing stored there is no old text, so the new record is kept to identify what was
    // made. A new insert gives existed false and the new text; a rewrite gives the old text here
    // and the new one in `after`; a delete gives the old text and an empty `after`.
    c.text = c.existed ? stored : record_text(file, new_record);
    c.rewritten = c.existed && rewrite;
    if (c.rewritten)
        c.after = record_text(file, new_record);
    *index = journaled(c);
    return *index >= 0;
}

void after_change(bool refused_on_key, int index)
{
    step("changed");
    if (refused_on_key) {
        // Nothing was inserted: the journal must not take the record for
        // one this save made.
        if (!current->changes[static_cast<std::size_t>(index)].existed) {
            // Reached only when no record had this primary key before. If one had, the entry holds
            // that unchanged record, and putting it back alters nothing.
            current->changes[static_cast<std::size_t>(index)].voided = true;
            // Voiding the entry may set the status pair, but the routine must still find the
            // duplicate key code of its insert there.
            const status_value status = md_status();
            if (current->journal.void_change(index) < 0)
                current->failed = true;
            md_set_status(status);
        }
        return;
    }
    if (!md_ok())
        current->failed = true;
}

// One change through the engine's operation, journaled first.
enum class change_kind { insert, rewrite, remove };

// The result is 1 in every case; success or failure is in the status pair. When the journal entry
// cannot be written the operation is not run, so no record changes without a way back.
template <class Operation>
int change_journaled(int file, const char* key_list, bool hold, const char* record, change_kind kind,
                     Operation operation)
{
    const bool insert = kind == change_kind::insert;
    int index = -1;
    if (!journal_stored(file, key_list, hold, record, kind == change_kind::rewrite, &index))
        return 1;
    step("change");
    operation();
    // Only an insert may be refused on a key without harm; a rewrite that ends with 1061 fails the
    // save.
    after_change(insert && md_status_code() == duplicate_key, index);
    return 1;
}

int journaled_insert(int file, char* record, char* key_list)
{
    return change_journaled(file, key_list, false, record, change_kind::insert,
                            [&] { engine_insert[file](file, record, key_list); });
}

// A record rewritten or deleted is held locked while it is read for the
// journal: the statement read it under its lock for the change.
int journaled_rewrite(int file, char* record, const char* old_key_list, char* new_key_list)
{
    // Looked up by the old key list, because the new one may name a primary key under which
    // nothing is stored yet.
    return change_journaled(file, old_key_list, true, record, change_kind::rewrite,
                            [&] { engine_rewrite[file](file, record, old_key_list, new_key_list); });
}

int journaled_delete(int file, char* record, char* key_list)
{
    return change_journaled(file, key_list, true, record, change_kind::remove,
                            [&] { engine_delete[file](file, record, key_list); });
}

void take_over()
{
    if (taken_over)
        return;
    for (int f = 1; f <= dd_file_count; ++f) {
        engine_insert[f] = wolm::db_file_ops.insert[f];
        engine_rewrite[f] = wolm::db_file_ops.rewrite[f];
        engine_delete[f] = wolm::db_file_ops.del[f];
        wolm::db_file_ops.insert[f] = journaled_insert;
        wolm::db_file_ops.rewrite[f] = journaled_rewrite;
        wolm::db_file_ops.del[f] = journaled_delete;
    }
    taken_over = true;
}

void give_back()
{
    if (!taken_over)
        return;
    for (int f = 1; f <= dd_file_count; ++f) {
        wolm::db_file_ops.insert[f] = engine_insert[f];
        wolm::db_file_ops.rewrite[f] = engine_rewrite[f];
        wolm::db_file_ops.del[f] = engine_delete[f];
    }
    taken_over = false;
}

// The end of the outermost save: kept or rolled back.
bool end_save()
{
    open_save& s = *current;
    // Must come first: the roll-back below writes through the same pointers and would otherwise
    // journal its own repairs as new changes.
    give_back();
    bool kept = !s.failed;
    if (kept) {
        // The changes on the disk before the journal goes.
        const int synced = save_sync_files(s.changes);
        if (synced != 0) {
            // The journal still exists at this point, so a failed sync can take the roll-back
            // branch like a failed statement.
            kept = false;
            md_wait("Die Speicherung kann nicht auf die Festplatte geschrieben werden: "_cp850 + plat::error_text(-synced));
        }
    }
    if (kept) {
        step("remove");
        const int rc = s.journal.remove();
        if (rc < 0)
            md_wait("Das Speicherprotokoll " + s.journal.path() + " kann nicht entfernt werden: " +
                    plat::error_text(-rc));
    } else if (!s.changes.empty()) {
        // The journal goes only when the old records are back and on the disk; otherwise it stays
        // for the next start, which can repeat the whole roll-back.
        if (save_roll_back(s.changes) && save_sync_files(s.changes) == 0) {
            s.journal.remove();
            md_wait("Die Speicherung wurde abgebrochen, alle Änderungen sind zurückgenommen."_cp850);
        } else {
            s.journal.leave();
            md_wait("Die Speicherung wurde abgebrochen und konnte nicht zurückgenommen werden: "_cp850 +
                    statement_error_text(".\r\nSie wird beim nächsten Start zurückgenommen."_cp850));
        }
    } else {
        s.journal.remove();
    }
    // A record read for update and not written after all is let go.
    const status_value status = md_status();
    for (int f = 1; f <= dd_file_count; ++f)
        if (wolm::db_file[f].open_state == 1)
            wolm::db_file_ops.unlock[f](f);
    md_set_status(status);
    // Released last, so that another program gets an owner's lock only after its records have been
    // kept or put back.
    for (const save_owner& o : s.owners)
        save_lock_release(o);
    delete current;
    current = nullptr;
    return kept;
}

} // namespace

whole_save::whole_save()
{
    if (current == nullptr) {
        current = new open_save;
    }
    ++current->depth;
}

whole_save::~whole_save()
{
    // Leaving a routine early, by return or exception, counts as a failure, and for an inner save
    // this fails the outer one too.
    if (!finished_) {
        if (current)
            current->failed = true;
        finish();
    }
}

bool whole_save::lock(const save_owner& o) { return take(o, true); }

bool whole_save::try_lock(const save_owner& o) { return take(o, false); }

bool whole_save::take(const save_owner& o, bool wait)
{
    open_save& s = *current;
    // An inner save may lock what the outer one already holds; it succeeds without a second entry,
    // so the lock is released just once.
    for (const save_owner& held : s.owners)
        if (held == o)
            return true;
    if (!(wait ? save_lock_take(o) : save_lock_try(o)))
        return false;
    s.owners.push_back(o);
    // The journal is started with the owners known at that time; one that joins later has to be
    // added to it.
    if (s.journal.started() && s.journal.add_owner(o) < 0)
        s.failed = true;
    // A save another program left half done is rolled back before anything
    // of this one is read or written.
    save_roll_back_left();
    take_over();
    return true;
}

bool whole_save::locked(const save_owner& o)
{
    if (lock(o))
        return true;
    md_wait(save_locked_text(o));
    fail();
    return false;
}

bool whole_save::receipt_locked()
{
    return locked(receipt_owner(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr)));
}

void whole_save::fail() { save_failed(); }

// Gives false once the outermost finish() has run, as no save is open then; use the result of
// finish() instead.
bool whole_save::failed() const { return current != nullptr && current->failed; }

bool whole_save::finish()
{
    if (finished_ || current == nullptr)
        return false;
    finished_ = true;
    // Read before the depth is lowered, because end_save() deletes the save. With depth 2 an inner
    // finish() lowers it to 1 and returns this value, though the outer save may still fail later.
    const bool ok = !current->failed;
    if (--current->depth > 0)
        return ok;
    return end_save();
}

void save_failed()
{
    if (current)
        current->failed = true;
}

void save_statement_failed(const std::string& tail)
{
    md_statement_error(tail);
    save_failed();
}

std::string save_locked_text(const save_owner& o)
{
    if (!save_lock_problem().empty())
        return owner_text(o) + " kann nicht gesperrt werden: " + save_lock_problem() +
               ".\r\nEs wurde nichts gespeichert.";
    return owner_text(o) + " wird an einem anderen Arbeitsplatz bearbeitet.\r\nEs wurde nichts gespeichert.";
}

void save_roll_back_left()
{
    // When called from a second lock within a save the journaling operations are in place; they
    // step aside for the roll-back and return afterwards.
    const bool was_taken = taken_over;
    give_back();
    save_roll_back_journals_left();
    if (was_taken)
        take_over();
}

} // namespace qz4
