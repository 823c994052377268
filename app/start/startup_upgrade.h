#pragma once
// The one-time upgrade to version 1.03: the files of ABRP and PREISZ change
// their layout. Files that still have the old layout are moved aside (a
// copy first, then the originals are removed), so that opening the data
// files creates both anew; ".\qz4.ini" records the upgrade ("Version_1_03"
// = "OK") only once it has really happened.
#include <string>
#include <vector>

namespace qz4 {

// What the upgrade found and did in the data folder.
enum upgrade_result : int {
    upgrade_done = 0,          // nothing old was left (or it was moved aside)
    upgrade_backup_failed = 1, // a copy failed: nothing was removed
    upgrade_remove_failed = 2, // copies made, an original could not be removed
};

// The folder beneath backup_dir that receives the old files.
extern const char* const upgrade_backup_name;  // "Version_1_02"

// Files of the old layout in the data folder (program paths, in the order
// they are removed: index and definition files before the data file, so a
// set that was only partly removed is still recognised at the next start).
std::vector<std::string> upgrade_old_files(const std::string& data_folder);

// Copies every old file into backup_folder (created when missing), then
// removes the originals.
upgrade_result upgrade_move_aside(const std::vector<std::string>& files, const std::string& backup_folder);

// Step 4 of routine 1: when ".\qz4.ini" does not yet hold the upgrade
// mark and the data folder holds data (without data the mark is written
// at once: there is nothing to upgrade), asks "Neue Version 1.03"; any answer but "Ja" shows "Programm wird
// beendet!" and gives 0 (the program must end before a file is opened).
// "Ja" moves the old files aside and writes the mark when that succeeded,
// else shows what failed and leaves the mark unwritten. 1 otherwise.
int app_upgrade_1_03();

} // namespace qz4
