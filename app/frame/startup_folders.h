#pragma once
// Where the data lives: the data folder "Dateien" beneath the current
// directory and its sub-folders, set at every start before any data file is
// opened and kept for the whole run (other routines only read them).
#include "runtime/str_obj.h"

namespace qz4 {

// "\" is the separator of the stored form; cwd is the current directory.
extern wolm::str_obj data_dir;         // cwd "\Dateien\" (ends with the separator)
extern wolm::str_obj fixed_temp_dir;   // the claim export folder (a setting; no separator at the end)
extern wolm::str_obj scan_inbox_dir;   // data_dir "SCAN_Eingang\" (ends with the separator)
extern wolm::str_obj work_temp_dir;    // data_dir "\Temp\" (the separator twice after Dateien)
extern wolm::str_obj scan_dir;         // data_dir "SCAN"
extern wolm::str_obj contracts_dir;    // scan_dir "\Vertraege"
extern wolm::str_obj notices_dir;      // scan_dir "\Bescheide"
extern wolm::str_obj user_dir;         // data_dir and the user name, both without trailing blanks
extern wolm::str_obj sick_note_dir;    // scan_dir "\AU-Images\" (ends with the separator)
extern wolm::str_obj backup_dir;       // data_dir "Dateisicherung\" (ends with the separator)
extern wolm::str_obj doc_archive_dir;  // data_dir "DOK_Archiv"

// The folder routine 504 is to create, and what app_path_exists said of it.
extern wolm::str_obj new_folder;
extern int folder_found;
// The user's login name (set by routine 1).
extern wolm::str_obj user_name;

// Without the setting of the claim export folder, the folder is data_dir +
// export_default_name, reachable by the user only.
extern const char* const export_default_name;

// Routine 503: sets every folder variable in order, creates the folders
// that are missing (routine 504) and points every data file at data_dir;
// after data_dir and the export folder, writes the claim export header
// (routine 505); at the end makes them the user's only
// (app/frame/startup_private.h). Stops when nav_request or field_skip
// becomes 1. 1.
int app_set_data_folders();

// Routine 504: creates new_folder when app_path_exists does not find it;
// a failure is shown, waiting for RETURN, and the start goes on. 1.
int app_make_folder();

} // namespace qz4
