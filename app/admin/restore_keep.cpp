/*
 * Sets aside the files of a data file in a time-stamped folder before a restore replaces them, and
 * afterwards moves them back, discards them or leaves them there. begin must succeed first, since
 * the other steps build their paths from the folder it sets. The list of kept paths ties the steps
 * together: keep adds to it, drop and put_back take from it, and finish decides by it whether the
 * folder stays.
 */
#include "app/admin/restore_keep.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_file_ops.h"
#include "db/isam_state.h"
#include "db/reorg_commit.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The files of data file n's set that exist: data, index, definition.
std::vector<std::string> set_files(int file)
{
    const wolm::isam_file_t& f = wolm::isam_files[file];
    const wolm::reorg_paths p = wolm::reorg_paths_for(f.name, f.program_file, f.dbase);
    std::vector<std::string> files;
    for (const std::string& path : {p.data, p.index, p.definition}) {
        plat::path_status status;
        // A path that cannot be queried is left out, so a data file lacking one of the three is
        // still kept without an error.
        if (plat::stat_path(path, status) == 0)
            files.push_back(path);
    }
    return files;
}

// Cuts after the last slash of either kind, so "data\abr.dat" gives "abr.dat"; a path without one
// comes back whole.
std::string last_part(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string restore_keep::begin()
{
    const wolm::local_now now = wolm::dat_now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = text_of(data_dir) + "vor_Ruecksicherung_" + stamp;
    // A second folder within the same second gets "_2", and so on up to "_100"; any failure other
    // than an existing name ends the search at once.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "_" + std::to_string(n);
        const int r = plat::make_dir(name, true);
        if (r == 0) {
            folder_ = name + "\\";
            return "";
        }
        if (r != -EEXIST || n == 100)
            return "Fehler beim Anlegen des Ordners "_cp850 + plat::shown_path(name) + ": " + plat::error_text(-r);
    }
}

std::string restore_keep::keep(int file)
{
    for (const std::string& path : set_files(file)) {
        const std::string kept = folder_ + last_part(path);
        int r = plat::link_file(path, kept);
        // Any failed link leads to a copy, whatever its cause; only the copy's error is reported.
        if (r < 0)
            r = plat::copy_file(path, kept, false);
        if (r < 0)
            return "Fehler beim Sichern der Datei "_cp850 + plat::shown_path(path) + " nach " +
                   plat::shown_path(kept) + ": " + plat::error_text(-r);
        // Noted only once it exists, so after a failure midway drop still finds the files kept
        // before it.
        kept_.push_back(kept);
    }
    return "";
}

void restore_keep::drop(int file)
{
    for (const std::string& path : set_files(file)) {
        const std::string kept = folder_ + last_part(path);
        const auto at = std::find(kept_.begin(), kept_.end(), kept);
        if (at == kept_.end())
            continue;
        plat::remove_file(kept);
        kept_.erase(at);
    }
}

std::string restore_keep::put_back(int file)
{
    const wolm::isam_file_t& f = wolm::isam_files[file];
    const wolm::reorg_paths p = wolm::reorg_paths_for(f.name, f.program_file, f.dbase);
    // Closed first, so that no open handle still refers to the file about to be renamed over.
    if (wolm::db_file[file].open_state == 1) {
        wolm::db_file_ops.close[file](file);
        wolm::db_file[file].open_state = 0;
    }
    std::string fault;
    for (const std::string& path : {p.data, p.index, p.definition}) {
        const std::string kept = folder_ + last_part(path);
        const auto at = std::find(kept_.begin(), kept_.end(), kept);
        if (at == kept_.end())
            continue;
        if (const int r = plat::rename_file(kept, path); r < 0) {
            fault = "Fehler beim Zurücklegen der Datei "_cp850 + plat::shown_path(kept) + " nach " +
                    plat::shown_path(path) + ": " + plat::error_text(-r);
            // The files not yet moved stay listed, so finish then leaves the folder in place.
            break;
        }
        kept_.erase(at);
    }
    dd_open_file(file);
    // The file is reopened even after a failed rename, whose message takes precedence over one
    // from opening.
    if (fault.empty() && md_status_code() != 0)
        fault = statement_error_text(" beim Öffnen der Datei "_cp850 + plat::shown_path(p.data) + "!");
    return fault;
}

bool restore_keep::finish()
{
    if (folder_.empty())
        return false;
    if (!kept_.empty())
        return true;
    // The folder name is stored with a trailing "\", which is cut off here.
    plat::remove_dir(folder_.substr(0, folder_.size() - 1));
    folder_.clear();
    return false;
}

std::string restore_undo_text(const std::string& folder)
{
    return "Die ersetzten Dateien sind im Ordner "_cp850 + plat::shown_path(folder) +
           " aufbewahrt. Um die Rücksicherung rückgängig zu machen, das Programm beenden und sie in den Ordner "_cp850 +
           plat::shown_path(text_of(data_dir)) + " zurückkopieren."_cp850;
}

} // namespace qz4
