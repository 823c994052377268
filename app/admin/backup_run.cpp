// Routines 377 and 374: the backup runs of M61 and M51.
#include <string>

#include "app/admin/backup_runs.h"
#include "app/admin/backup_set.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/save/save_locks.h"
#include "db/db_export.h"
#include "db/db_status.h"
#include "plat/file.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Exports one data file into the set; a failure is shown and the run goes
// on. A file without records gets its header alone, so that no CSV file of
// an earlier run of the day stays in the set for it.
void export_file(int file, const std::string& folder, const char* date_picture)
{
    const std::string name = backup_csv_name(file);
    const wolm::pool_frame frame;
    const wolm::str_obj* path = wolm::__str_temp((folder + name + ".csv").c_str());
    const wolm::str_obj* separator = wolm::__str_temp(";");
    int result = wolm::__db_export_text(file, 0, path, separator, wolm::__str_temp(date_picture));
    if (result == -2 && md_status_code() == wolm::db_not_found)
        result = wolm::db_export_header(file, path, separator);
    const std::string number = std::to_string(result);
    switch (result) {
    case 1:
        break;
    case -1:
        md_wait("Fehler " + number + " Indexdatei " + name + "existiert nicht!");
        break;
    case -2:
        // The file could not be read to its end: the set's file of it is
        // not current.
        md_wait("Fehler " + std::to_string(md_status_code()) + " beim Lesen der Datei " + name + "!");
        break;
    case -3:
        md_wait("Fehler " + number + " Indexdatei " + name + " ist fehlerhaft!");
        break;
    case -4:
        // The status code holds the system error number.
        md_wait("Fehler beim Öffnen der Datei "_cp850 + plat::shown_path(folder + name + ".csv") + ": " +
                     plat::error_text(md_status_code()) + "!");
        break;
    default:
        md_wait("Fehler " + number + ". Der Schlüssel existiert nicht!"_cp850);
        break;
    }
}

// The set folder of today, made when it is missing (routine 504).
std::string todays_folder()
{
    const std::string folder = backup_set_folder(backup_today());
    set_text(new_folder, folder.substr(0, folder.size() - 1));
    app_call(504);
    return folder;
}

// The run over all data files in file-number order. M61 starts every
// export from cleared record variables of all files, M51 clears the
// exported file's only.
void backup_run(int file_record_routine, bool clear_all, const char* date_picture)
{
    const std::string folder = todays_folder();
    for (int file = 1; file <= backup_file_count; ++file) {
        backup_progress.backup_file_being_saved = backup_csv_name(file);
        const std::string progress = "Dateisicherung erfolgt für "_cp850 + backup_progress.backup_file_being_saved;
        wolm::msg_emit(wolm::msg_line, progress.c_str());
        app_call(file_record_routine);
        if (clear_all)
            for (int n = 1; n <= backup_file_count; ++n)
                app_init_record(n);
        else
            app_init_record(file);
        export_file(file, folder, date_picture);
    }
}

// The closing text, in the message line and then waiting for RETURN.
void run_done()
{
    const std::string done =
        "Datensicherung für <"_cp850 + std::to_string(backup_file_count) + "> Datei(en) abgeschlossen!";
    wolm::msg_emit(wolm::msg_line, done.c_str());
    md_wait(done);
    app_refuse_input();
}

// The whole run under the saves' gate: no save runs in any program while
// the set is written, so every receipt and billing in it is whole. false
// (said) when the gate cannot be taken.
bool gated_run(int start_routine, int file_record_routine, bool clear_all, const char* date_picture, int end_routine)
{
    held_gate gate("Datensicherung");
    if (!gate.held()) {
        md_wait(save_gate_refused_text("Datensicherung"));
        app_refuse_input();
        return false;
    }
    app_call(start_routine);
    backup_run(file_record_routine, clear_all, date_picture);
    app_call(end_routine);
    return true;
}

} // namespace

int m61_backup_all()
{
    // Only a set of today already written is overwritten and asked about.
    if (!backup_set_csv_files(backup_today()).empty() &&
        md_ask_centred("Datensicherung",
                       "Die Sicherung des heutigen Tages wird überschrieben;Soll trotzdem gesichert werden?"_cp850,
                       1) != 1) {
        md_wait("Sicherungslauf wird abgebrochen!");
        app_refuse_input();
        return 1;
    }
    if (gated_run(732, 733, true, "", 731))
        run_done();
    return 1;
}

int m51_backup_files()
{
    if (gated_run(728, 729, false, "TT.MM.JJJJ", 730))
        run_done();
    return 1;
}

} // namespace qz4
