#pragma once
// The data files a restore replaces, kept beside them so that a wrong
// restore can be undone: before the first file is loaded, the files of
// every data file to be replaced (data, index and definition file) are
// given a second name in a folder of the data folder named after the
// moment, "vor_Ruecksicherung_yyyymmdd_hhmmss" (owner-only). The engine's
// load puts new files in place by renaming them over the old ones, so the
// kept names go on holding the old bytes; where the file system has no
// links, the files are copied. A data file that was not replaced after
// all loses its kept files, and a folder left empty is removed. A restore
// whose write fails midway puts every replaced file back from them.
//
// To undo the restore, the program is ended and the kept files are copied
// back into the data folder (restore_undo_text tells the user so).
#include <string>
#include <vector>

namespace qz4 {

class restore_keep {
public:
    // Makes the folder: "" or the message of the failure.
    std::string begin();
    // Keeps the files of data file n: "" or the message of the failure.
    std::string keep(int file);
    // Removes the kept files of data file n (it was not replaced).
    void drop(int file);
    // Puts the kept files of data file n back in place of the files a
    // restore loaded: the file is closed, its kept data, index and
    // definition files are renamed over the new ones (the definition
    // last), and it is opened again. "" or the message of the failure.
    std::string put_back(int file);
    // Removes the folder when nothing is kept in it; true when files are
    // kept.
    bool finish();
    // The folder (program path, ends with "\").
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> kept_;
};

// How to undo the restore whose replaced files are kept in the folder
// (code page 850).
std::string restore_undo_text(const std::string& folder);

} // namespace qz4
