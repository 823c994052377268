#pragma once
// The settings files looked at when the program starts, before any data
// file is opened: a settings file ".\qz4.ini" that is empty or cannot be
// read as settings, over a data folder that holds data, and a configuration
// folder (WOLMINI, wolmini.ini) that is missing or cannot be written.
#include <string>

namespace qz4 {

// true when the data folder holds any of the data files.
bool app_data_folder_holds_data(const std::string& data_folder);

// true when the settings text is no settings file: empty, holding bytes no
// text file has (NUL), or without the section "Sonstige Parameter".
bool app_settings_unreadable(const std::string& text);

// The name a damaged settings file is kept under, by the time of the start:
// "qz4_beschaedigt_20250303_100000.ini".
std::string app_damaged_settings_name(int year, int month, int day, int hour, int minute, int second);

// At the start: a configuration folder that cannot keep the settings is
// reported; an unreadable ".\qz4.ini" over data is reported and kept aside
// under its dated name, and the start goes on with the defaults, the
// upgrade recorded as done when no data file of the old layout is left (so
// that no question offers to overwrite the data). 1.
int app_check_settings_files();

} // namespace qz4
