// The one-time upgrade to version 1.03.
#include "app/start/startup_upgrade.h"

#include <cerrno>

#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/startup_folders.h"
#include "app/frame/settings_keys.h"
#include "app/start/startup_question.h"
#include "app/start/startup_settings_check.h"
#include "app/frame/startup_text.h"
#include "db/field_table.h"
#include "db/isam_dbase_header.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

const char* const upgrade_backup_name = "Version_1_02";

namespace {

bool exists(const std::string& path)
{
    plat::path_status st;
    return plat::stat_path(path, st) == 0 && !st.is_dir;
}

// True when the dBASE file's header describes exactly the fields of the
// current layout of file n; false for another layout. A header that cannot
// be read at all is not taken for the old layout either (*readable false).
bool has_current_layout(const std::string& path, int n, bool* readable)
{
    *readable = false;
    const int handle = plat::file_open(path, plat::open_read);
    if (handle < 0)
        return false;
    const kept_status kept;
    bool current = false;
    int header_length = 0;
    if (dd_load_field_table(n) == 1 && wolm::isam_read_dbase_header(handle, nullptr, &header_length) == 0) {
        *readable = true;
        current = header_length == wolm::dbase_header_length(wolm::db_field_table.count) &&
                  wolm::isam_check_dbase_fields(handle) == 0;
    }
    plat::file_close(handle);
    return current;
}

void add_existing(std::vector<std::string>& files, const std::string& path)
{
    if (exists(path))
        files.push_back(path);
}

std::string base_name(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void write_upgrade_mark()
{
    if (app_write_setting(setting::version_1_03, "OK") != 1)
        md_wait("Version_1_03 kann nicht in .\\qz4.ini eingetragen werden.");
}

} // namespace

std::vector<std::string> upgrade_old_files(const std::string& data_folder)
{
    std::vector<std::string> files;
    // ABRP keeps its dBASE form; only its fields changed.
    const std::string abrp = data_folder + "abrp";
    bool readable = false;
    if (exists(abrp + ".dbf") && !has_current_layout(abrp + ".dbf", dd_abrp, &readable) && readable) {
        add_existing(files, abrp + ".i1");
        add_existing(files, abrp + ".wlm");
        files.push_back(abrp + ".dbf");
    }
    // PREISZ was a dBASE file and is now one of the engine's own records:
    // a "preisz.dbf" is always of the old layout. Its index and definition
    // files belong to it unless the new data file exists beside it.
    const std::string preisz = data_folder + "preisz";
    if (exists(preisz + ".dbf")) {
        if (!exists(preisz)) {
            add_existing(files, preisz + ".i1");
            add_existing(files, preisz + ".wlm");
        }
        files.push_back(preisz + ".dbf");
    }
    return files;
}

upgrade_result upgrade_move_aside(const std::vector<std::string>& files, const std::string& backup_folder)
{
    if (files.empty())
        return upgrade_done;
    const int made = plat::make_dir(backup_folder, true);  // old data files: the owner's only
    if (made != 0 && made != -EEXIST) {
        const std::string message = "Sicherung der alten Dateien in " + backup_folder + " nicht möglich: "_cp850 +
                                    plat::error_text(-made) + ". Umstellung auf Version 1.03 nicht durchgeführt."_cp850;
        md_wait(message);
        return upgrade_backup_failed;
    }
    for (const std::string& file : files) {
        const int copied = plat::copy_file(file, backup_folder + "\\" + base_name(file), true);
        if (copied != 0) {
            const std::string message = "Sicherung der Datei " + file + " nicht möglich: "_cp850 +
                                        plat::error_text(-copied) +
                                        ". Umstellung auf Version 1.03 nicht durchgeführt."_cp850;
            md_wait(message);
            return upgrade_backup_failed;
        }
    }
    for (const std::string& file : files) {
        const int removed = plat::remove_file(file);
        if (removed != 0 && removed != -ENOENT) {
            const std::string message = "Alte Datei " + file + " kann nicht gelöscht werden: "_cp850 +
                                        plat::error_text(-removed) +
                                        ". Die Umstellung wird beim nächsten Start wiederholt."_cp850;
            md_wait(message);
            return upgrade_remove_failed;
        }
    }
    return upgrade_done;
}

int app_upgrade_1_03()
{
    if (!app_read_setting(setting::version_1_03).empty())
        return 1;
    // A data folder without data (the first start) has nothing to upgrade:
    // the question, whose "Nein" ends the program, is not asked.
    if (!app_data_folder_holds_data(text_of(data_dir))) {
        write_upgrade_mark();
        return 1;
    }
    if (ask_upgrade_question() != 1) {
        md_wait("Programm wird beendet!");
        return 0;
    }
    const std::vector<std::string> files = upgrade_old_files(text_of(data_dir));
    if (upgrade_move_aside(files, text_of(backup_dir) + upgrade_backup_name) == upgrade_done)
        write_upgrade_mark();
    return 1;
}

} // namespace qz4
