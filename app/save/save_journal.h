#pragma once
// The journal of a save of several records: before the save changes a
// record, the record as it was (or, for a record the save inserts, the new
// record, to know its key) is written to the journal; when the save is
// whole the journal is removed. A journal whose program ended without
// removing it belongs to a save that was interrupted: the next start, or
// the next save of another program, rolls its changes back
// (whole_save.h), so the records are the ones before the save, whole.
//
// The journals lie in the folder "Journal" beside the data files (the
// folder of ABR), owner-only like the data. Each is a file "<name>.jnl" of
// lines:
//   VESTRANA-SPEICHERPROTOKOLL 1          the first line
//   O <kind> <year> <number>              an owner of the save (save_owner.h)
//   C <file> <E|N> <length> <check>       a change of data file <file>, then
//   <the record text, length bytes>       the record as it was (E, existed)
//                                         or the new record (N, absent before),
//                                         and a line feed; <check> is the
//                                         FNV-1a sum of the record, 8 hex digits
//   V <index>                             change <index> (from 0) did not happen
// An entry is written with one write before the change it describes, so a
// journal cut short by the program's end ends in at most one incomplete
// entry, whose change never started. The first line and the owners are
// written under a temporary name "<name>.tmp", flushed to the disk, and
// then the file is renamed: a ".jnl" file always starts whole.
//
// The program that writes a journal holds a lock on it for as long as the
// save runs; a journal that can be locked by another program was left
// behind.
#include <string>
#include <vector>

#include "app/save/save_owner.h"

namespace qz4 {

struct journal_change {
    int file = 0;
    bool existed = false;  // text: the record before the change; else the record the change inserted
    std::string text;
    bool voided = false;  // the change did not happen (an insert refused on its key)
};

struct journal_content {
    std::vector<save_owner> owners;
    std::vector<journal_change> changes;
    std::string damage;  // empty when the journal reads whole; else what is wrong and where
};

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
    int put(const std::string& bytes);
    int handle_ = -1;
    int changes_ = 0;
    std::string path_;
};

// The journals in the folder: every "*.jnl" and "*.tmp" file (paths).
std::vector<std::string> save_journal_files();
// A journal left behind, claimed: its handle, holding its lock; -EAGAIN
// while the program that writes it still runs, or another -errno.
int save_journal_claim(const std::string& path);
// The content of a claimed journal.
journal_content save_journal_read(int handle);
// A journal under its temporary name: the save had changed nothing yet.
bool save_journal_temporary(const std::string& path);

} // namespace qz4
