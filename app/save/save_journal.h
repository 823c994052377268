#pragma once
// The journal of a save of several records: before the save changes a
// record, the record as it was (or, for a record the save inserts, the new
// record, to know its key) is written to the journal; when the save is
// whole the journal is removed. A journal whose program ended without
// removing it belongs to a save that was interrupted: the next start, or
// the next save of another program, rolls its changes back
// (whole_save.h), so the records are the ones before the save, whole.
//
// Write-ahead order: an entry is on the disk before the change it
// describes reaches a data file, so that a journal covers every change
// that may have been written, after a killed program and after a power
// loss alike. Each entry is appended and synced, then the journal's count
// of entries (a line of fixed width at the head) is raised and synced, and
// only then is the change made. An entry past the count was never begun;
// a journal whose count names more entries than it holds whole is damaged
// and proves nothing. A save that is whole syncs the data files it changed
// before its journal is removed, and the removal is synced too (the folder
// of the journals, as its making is synced in the data folder): a save
// said to be kept stays kept after a power loss.
//
// The journals lie in the folder "Journal" beside the data files (the
// folder of ABR), owner-only like the data. Each is a file "<name>.jnl" of
// lines, each ending in a check (the FNV-1a sum, 8 hex digits, of all of
// the entry before it: its head with the file number and its record):
//   VESTRANA-SPEICHERPROTOKOLL 2          the first line
//   N <count, 10 digits> <check>          the entries the journal holds
//   O <kind> <year> <number> <check>      an owner of the save (save_owner.h)
//   C <file> <E|R|N> <length> <after> <check>
//   <the record, length bytes><after bytes>
//                                         a change of data file <file>: the
//                                         record as it was and deleted (E), as
//                                         it was and rewritten to the <after>
//                                         bytes that follow (R), or the new
//                                         record, absent before (N); a line feed
//   V <index> <check>                     change <index> (from 0) did not happen
// The first line, the count and the owners are written under a temporary
// name "<name>.tmp", synced, and then the file is renamed and the folder
// synced: a ".jnl" file always starts whole.
//
// The journal holds every state its records went through, so a journal
// left behind is applied only to the files it belongs to: each record it
// names must be in one of the states of its changes (or, its last change
// cut short by a power loss, part way between two of them).
//
// The program that writes a journal holds a lock on it for as long as the
// save runs; a journal that can be locked by another program was left
// behind.
#include <cstdint>
#include <string>
#include <vector>

#include "app/save/save_owner.h"

namespace qz4 {

struct journal_change {
    int file = 0;
    bool existed = false;  // text: the record before the change; else the record the change inserted
    std::string text;
    bool voided = false;  // the change did not happen (an insert refused on its key)
    bool rewritten = false;  // a record that existed, rewritten to `after` (else deleted)
    std::string after;
};

struct journal_content {
    std::vector<save_owner> owners;
    std::vector<journal_change> changes;
    std::string damage;  // empty when the journal reads whole; else what is wrong and where
};

// The content of a journal's bytes (what save_journal_read reads).
journal_content save_journal_parse(const std::string& bytes);
// The check of an entry's bytes (FNV-1a).
uint32_t save_journal_check(const std::string& bytes);
// The bytes of a change's entry, as a journal holds it.
std::string save_journal_entry(const journal_change& c);

// The folder of the journals (program text, without a final separator).
std::string save_journal_folder();
// Makes it when missing (owner-only); false with the system's text.
bool save_journal_folder_made(std::string& problem);

// The journal this program writes for its save.
class save_journal {
public:
    save_journal() = default;
    save_journal(const save_journal&) = delete;
    save_journal& operator=(const save_journal&) = delete;
    ~save_journal() { leave(); }

    // Starts it with its owners. 0, or -errno (nothing is left behind).
    // Its file is made under a temporary name and locked at once; another
    // program that looks at the journals left behind may hold that lock
    // for a moment in between (it finds the file empty and lets go): it is
    // waited for as a save lock is.
    int start(const std::vector<save_owner>& owners);
    bool started() const { return handle_ >= 0; }
    // An owner taken after the start. 0 or -errno.
    int add_owner(const save_owner& o);
    // A change about to be made: its index, or -errno.
    int add_change(const journal_change& c);
    // Change `index` did not happen. 0 or -errno.
    int void_change(int index);
    // The save is whole: the journal goes. 0 or -errno (it is then left).
    int remove();
    // The journal is let go without removing it: it is left for the next
    // start to roll back.
    void leave();
    const std::string& path() const { return path_; }

private:
    // One entry appended and synced, then counted (write-ahead order).
    int put(const std::string& entry);
    int handle_ = -1;
    int changes_ = 0;
    int64_t end_ = 0;      // where the next entry goes
    uint32_t entries_ = 0;  // entries counted at the head
    std::string path_;
};

// The journals in the folder: every "*.jnl" and "*.tmp" file (paths).
std::vector<std::string> save_journal_files();
// A journal left behind, opened to be claimed: its handle, or -errno
// (-ENOENT: it is gone).
int save_journal_open(const std::string& path);
// The opened journal claimed: 0, its handle holding its lock; -EAGAIN while
// the program that writes it still runs; -ENOENT when it is no longer the
// journal at `path` (its program removed it, its save being whole, or
// renamed it between the opening and the lock: a program lets go of its
// journal's lock only after that); or another -errno. The handle is closed
// unless 0.
int save_journal_claim(int handle, const std::string& path);
// The content of a claimed journal.
journal_content save_journal_read(int handle);
// Removes a journal for good: its name gone from the folder on the disk,
// so that a power loss never brings back the journal of a save that was
// kept or rolled back. 0 or -errno.
int save_journal_remove(const std::string& path);
// A journal under its temporary name: the save had changed nothing yet.
bool save_journal_temporary(const std::string& path);

// For tests: called with the path of a journal's file just made, before
// its program locks it.
extern void (*save_journal_made_hook)(const std::string& path);

} // namespace qz4
