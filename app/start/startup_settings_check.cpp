// The settings files looked at when the program starts.
#include "app/start/startup_settings_check.h"

#include <cstdio>

#include "app/common/messages.h"
#include "app/dictionary/dd_layouts.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/start/startup_upgrade.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/config_file.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Relative to the current directory, so the check must run while that is the program's folder.
constexpr const char* settings_file = ".\\qz4.ini";

// A path that cannot be examined counts as not there, and so does a folder of that name.
bool is_file(const std::string& path)
{
    plat::path_status st;
    return plat::stat_path(path, st) == 0 && !st.is_dir;
}

// The file's bytes; false when it is missing or cannot be read.
bool read_all(const std::string& path, std::string& text)
{
    const int handle = plat::file_open(path, plat::open_read);
    if (handle < 0)
        return false;
    const int64_t size = plat::file_size(handle);
    text.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    const int64_t got = size > 0 ? plat::file_read_at(handle, text.data(), text.size(), 0) : 0;
    plat::file_close(handle);
    // A short read counts as a failure. An empty file passes with an empty text (0 == 0), while a
    // negative size from a failed query does not, as `got` is then 0.
    return got == size;
}

// Changes only A to Z; umlauts and other bytes stay as they are.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// The folder must end with its separator, as the file name is appended directly. One data file
// found, with or without ".dbf", is enough.
bool app_data_folder_holds_data(const std::string& data_folder)
{
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row* f = dd_file(n);
        const std::string name = data_folder + lower(f->name);
        if (is_file(name + ".dbf") || is_file(name))
            return true;
    }
    return false;
}

bool app_settings_unreadable(const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return true;
    // An empty text lacks the section too and so counts as unreadable. The text is lowered first,
    // so the name searched for must be written in small letters.
    return lower(text).find("[sonstige parameter]") == std::string::npos;
}

// 7 March 2024, 09:05:02 gives "qz4_beschaedigt_20240307_090502.ini"; the padding with zeros makes
// the names sort by time.
std::string app_damaged_settings_name(int year, int month, int day, int hour, int minute, int second)
{
    char name[64];
    std::snprintf(name, sizeof name, "qz4_beschaedigt_%04d%02d%02d_%02d%02d%02d.ini", year, month, day, hour, minute,
                  second);
    return name;
}

// Needs data_dir, so it runs after the data folders are set, and before the upgrade, whose
// question depends on the setting written here.
int app_check_settings_files()
{
    const std::string folder_problem = wolm::ini_folder_problem();
    if (!folder_problem.empty())
        md_wait(folder_problem);

    std::string text;
    // Acts only when all three hold: the file can be read, its content is damaged, and data
    // exists. A missing file or an empty data folder looks like a first start and is left alone.
    if (!read_all(settings_file, text) || !app_settings_unreadable(text) ||
        !app_data_folder_holds_data(text_of(data_dir)))
        return 1;
    const wolm::local_now t = wolm::dat_now();
    const std::string kept = app_damaged_settings_name(t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string message;
    // Renamed rather than deleted, so its content can still be looked at; if that fails the start
    // goes on all the same and only the message differs.
    if (plat::rename_file(settings_file, ".\\" + kept) == 0)
        message = "Die Einstellungsdatei qz4.ini ist leer oder beschädigt; sie wurde als "_cp850 + kept +
                  " beiseitegelegt. Das Programm startet mit den Grundeinstellungen, die Daten bleiben unverändert."_cp850;
    else
        message = "Die Einstellungsdatei qz4.ini ist leer oder beschädigt und kann nicht beiseitegelegt werden. "
                  "Das Programm startet mit den Grundeinstellungen, die Daten bleiben unverändert."_cp850;
    md_wait(message);
    // The data is there: the upgrade question would offer to overwrite it.
    if (upgrade_old_files(text_of(data_dir)).empty())
        app_write_setting(setting::version_1_03, "OK");
    return 1;
}

} // namespace qz4
