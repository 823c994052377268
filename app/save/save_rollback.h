#pragma once
// Putting records back as they were before a save, from its journal
// (save_journal.h), through the per-file operations as they stand (the
// caller sees to it that they are the engine's, not a save's journaling
// ones). Each record is read under its record lock by its primary key and
// rewritten, inserted or deleted, so a roll-back cut short by the
// program's end can simply be run again.
#include <string>
#include <vector>

#include "app/save/save_journal.h"

namespace qz4 {

// The stored record of `file` whose primary key (the engine's key 1, as
// the first part of a key list) is `key1`, read through the engine
// without touching the status pair or the image of optimistic sharing.
// hold: its record lock stays held (it is about to be changed). 0 with the
// record in `out`, else the engine's code (1051: there is none).
int save_read_stored(int file, const std::string& key1, std::string& out, bool hold);

// The first part of a key list: the primary key.
std::string save_primary_key(const char* key_list);

// The changes put back, the last first (voided ones skipped). true when
// all are back; otherwise the status pair holds the failure.
bool save_roll_back(const std::vector<journal_change>& changes);

// The data files the changes touched, on stable storage. 0 or -errno.
int save_sync_files(const std::vector<journal_change>& changes);

// Whether the records of a journal left behind are each in a state its
// changes went through (or part way between two, a write cut short by a
// power loss): then the journal belongs to these files and "" is returned;
// otherwise the first record that is not, named.
std::string save_journal_mismatch(const std::vector<journal_change>& changes);

// Rolls back the journals that ended programs left in the folder, each
// said with a message (a damaged one is said and set aside as "*.bad").
void save_roll_back_journals_left();

} // namespace qz4
