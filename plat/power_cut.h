#pragma once
// For tests: a power loss on the files of one folder, simulated the way a
// disk loses what was not synced.
//
// While recording, every change the program makes to a file under the
// folder through the file calls of this layer (writes by call and through
// a mapping, cuts to length, creations, renames, links and removals) and
// every sync of such a file or of such a folder is noted, in order, as one
// step. A sync is noted and not made: the recording only has to survive
// the power losses it simulates.
//
// Afterwards the folder can be set to what the disk held had the power
// gone just before a step: the files as they were when the recording
// began, with every change synced before that step (a file's bytes by a
// sync of the file, a name by a sync of its folder), and of the changes
// not synced:
//   dropped     none;
//   torn        every change of a name, and of each file's bytes only its
//               last change, a write with the last sector it reaches half
//               written (its first 256 bytes new, the rest as before): the
//               disk wrote them out of order and the power went in a write;
//   names_lost  no change of a name, and every change of the files' bytes,
//               each file's last write torn as above.
#include <string>

namespace plat::test {

// Starts the recording over the folder (a native path), as its files are
// now. Files the program has open must hold no bytes it has not written.
void power_record(const std::string& folder);
// Steps noted since the start.
int power_steps();
// Ends the noting (the steps stay for power_lost_before). Syncs are not
// made until power_syncs_made(): the starts a test runs on the folder
// afterwards are as exact without them, and much faster.
void power_record_end();
// Syncs are made again.
void power_syncs_made();

enum class power_loss { dropped, torn, names_lost };
// Sets the folder to what the disk held after a power loss just before
// step `step` (0 .. power_steps()). The program must have closed the
// folder's files. 0 or -errno.
int power_lost_before(int step, power_loss how);

} // namespace plat::test
