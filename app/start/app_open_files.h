#pragma once
// Opening the 31 data files at start-up.
namespace qz4 {

// Opens data files 1 to 31 in order, creating those that do not exist; a
// file left without a folder gets the default " :\beihilfe\". With mode
// other than 999 and progress texts switched on, "Dateien werden geöffnet"
// grows by one dot per file. Stops at the first file that fails (its OPEN
// has shown the error). When all are open, the saves that ended programs
// left unfinished are rolled back (app/save/whole_save.h). The outcome is
// the status pair: 0/0 when all are open, else the pair of the file that
// failed. 1.
int app_open_files(int mode);

} // namespace qz4
