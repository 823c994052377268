#pragma once
// Putting a rebuilt file set in place, and finishing one that a crash
// interrupted.
//
// Work files beside the data file (its lower-cased full name plus):
//   ".r"    the new data file
//   ".ri1"  the new index file
//   ".h1"   sort runs of one key, and the sorted entries after the merge
//   ".h2"   the merge's second work file
//   ".rwt"  the new definition file while it is written
//   ".rwl"  the new definition file, complete: its existence is the commit
//
// Crash safety rests on these invariants:
//   1. Until ".rwl" exists the old data, index and definition files are
//      untouched; a crash leaves the old set, and the work files are only
//      leftovers that the next rebuild overwrites.
//   2. ".rwl" comes into being by renaming the complete, synced ".rwt", and
//      only after ".r" and ".ri1" were synced (reorg_commit).
//   3. After ".rwl" exists the new files are renamed over the old ones, the
//      new definition last (reorg_commit); each rename replaces its target
//      in one step, so no file of the set is ever missing.
//   4. A set found with ".rwl" beside it is completed by the same renames
//      (isam_reorg_recover, called at open before the set is looked at);
//      while the rebuilding process still holds the lock on ".rwl" it is
//      left alone.
#include <string>

namespace wolm {

struct reorg_paths {
    std::string data, index, definition;
    std::string new_data, new_index, run1, run2, definition_temp, definition_ready;
};

// The paths of a file set: name is the lower-cased full name without
// extension.
reorg_paths reorg_paths_for(const std::string& name, int program_file, int dbase);

// Renames old to new (replacing new). 0, or the negative errno after the
// message "Fehler<errno> bei RENAME <old>-><new> " (waiting message).
int __isam_rename(const std::string& from, const std::string& to);

// Commits a rebuilt set whose ".r" and ".ri1" are complete and synced:
// writes the definition text to ".rwt", syncs it, renames it to ".rwl",
// then renames ".r", ".ri1" and ".rwl" over the data, index and definition
// files, syncing the folder after the commit and at the end. *committed is
// set once ".rwl" exists (from then on the new set wins, even if a later
// rename fails). 0, or -1 with the status (1097/errno writing the
// definition, 2000 + errno for a rename or sync).
int reorg_commit(const reorg_paths& paths, const std::string& definition_text, bool* committed);

// Completes a rebuild that was interrupted after its commit. 0 when there
// was nothing to do or the set is complete again; -1 with the status when a
// rename failed.
int isam_reorg_recover(const std::string& name, int program_file, int dbase);

// A test's view of the rebuild's progress: called with the step number as
// each step is reached (reorg_step_* below).
using isam_reorg_step_fn = void (*)(int step);
isam_reorg_step_fn isam_set_reorg_step_hook(isam_reorg_step_fn fn);
void reorg_step(int step);

enum reorg_step_point : int {
    reorg_step_copied = 1,        // new data file written
    reorg_step_indexed = 2,       // every key inserted
    reorg_step_synced = 3,        // new files on stable storage
    reorg_step_committed = 4,     // ".rwl" exists
    reorg_step_data_placed = 5,   // ".r" renamed over the data file
    reorg_step_index_placed = 6,  // ".ri1" renamed over the index
    reorg_step_done = 7,          // new definition in place
};

} // namespace wolm
