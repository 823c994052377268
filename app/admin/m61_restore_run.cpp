// Routine 382, the restore run, routine 880, and the readers' routines.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/admin/restore_keep.h"
#include "app/admin/restore_links.h"
#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/save/save_locks.h"
#include "db/db_file_ops.h"
#include "plat/fs_ops.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

restore_run_state restore_run;
wolm::str_obj restore_line;

namespace {

// The members of the rows marked for the restore, in list order.
std::vector<const backup_member*> marked_members(int n)
{
    std::vector<const backup_member*> marked;
    for (int row = 1; row <= n; ++row)
        if (list_row_column(row, 3) == "X")
            if (const backup_member* member = backup_member_named(list_row_column(row, 1)))
                marked.push_back(member);
    return marked;
}

// Reads and checks the CSV file of every marked row before anything is
// replaced: "" when every file can be loaded, else the message. Files the
// set lacks are named together, so that they can be left unmarked at once.
std::string check_set(int n)
{
    const std::vector<const backup_member*> marked = marked_members(n);
    std::string missing;
    for (const backup_member* member : marked) {
        plat::path_status status;
        if (plat::stat_path(restore_run.restore_set_folder + member->name + ".csv", status) != 0)
            missing += std::string(missing.empty() ? "" : ", ") + member->name + ".csv";
    }
    if (!missing.empty())
        return "Im Ordner "_cp850 + plat::shown_path(restore_run.restore_set_folder) + " fehlen die Dateien: " + missing;
    // A link in the set that leads out of it would read a file that is no
    // part of the set.
    for (const backup_member* member : marked)
        if (std::string target;
            plat::link_leads_out(restore_run.restore_set_folder + member->name + ".csv", target) == 1)
            return "Die Datei "_cp850 + plat::shown_path(restore_run.restore_set_folder + member->name + ".csv") +
                   " ist ein Verweis auf " + target + " außerhalb des Sicherungsordners!"_cp850;
    restore_links_begin();
    std::vector<int> files;
    for (const backup_member* member : marked) {
        if (std::string fault = restore_prepare(*member); !fault.empty())
            return fault;
        files.push_back(member->file);
    }
    // Every record that refers to another file finds it, among the
    // records restored or in the data folder.
    return restore_links_check(files);
}

// Keeps the files of every marked data file: "" or the message.
std::string keep_files(restore_keep& kept, int n)
{
    const std::vector<const backup_member*> marked = marked_members(n);
    if (marked.empty())
        return "";
    if (std::string fault = kept.begin(); !fault.empty())
        return fault;
    for (const backup_member* member : marked)
        if (std::string fault = kept.keep(member->file); !fault.empty()) {
            for (const backup_member* m : marked)
                kept.drop(m->file);
            return fault;
        }
    return "";
}

// A load failed: every file loaded before it gets its kept files back, the
// others lose theirs, and the message says why nothing was restored (or
// which file could not be put back, and where its old files are kept).
void put_back_loaded(restore_keep& kept, int n)
{
    std::string fault;
    for (const int file : restore_run.restore_loaded)
        if (std::string f = kept.put_back(file); !f.empty() && fault.empty())
            fault = f;
    for (const backup_member* member : marked_members(n))
        if (std::find(restore_run.restore_loaded.begin(), restore_run.restore_loaded.end(), member->file) ==
            restore_run.restore_loaded.end())
            kept.drop(member->file);
    restore_run.restored_files_count = 0;
    wolm::msg_beep();
    std::string text = restore_run.restore_failure + "\r\n";
    if (fault.empty())
        text += restore_nothing_done;
    else
        text += fault + "\r\nDie Rücksicherung ist unvollständig!"_cp850;
    const bool still_kept = kept.finish();
    if (still_kept)
        text += "\r\n" + restore_undo_text(kept.folder());
    md_wait(text);
    app_refuse_input();
}

} // namespace

int m61_restore()
{
    if (md_refused(restore_chosen.restore_marked_count == 0, "Keine Rücksicherungs-Dateien ausgewählt!"_cp850, 0, true))
        return 1;
    // No backup recorded here (a new computer, an emptied folder): the user
    // chooses the set.
    std::string folder = SICH_DAT != 0 ? backup_set_folder(static_cast<int32_t>(SICH_DAT)) : m61_choose_set_folder();
    if (folder.empty()) {
        md_wait("Rückssicherung abgebrochen!"_cp850);
        app_refuse_input();
        return 1;
    }
    const int answer =
        md_ask_centred("Löschen"_cp850,
                       "Bestehende Dateien werden gelöscht und die CSV-Dateien eingespielt!\r\n"
                       "Sollen die CSV-Daten nun eingespielt und bestehende Dateien gelöscht werden ?"_cp850,
                       2);
    if (answer != 1) {
        md_wait("Rückssicherung abgebrochen!"_cp850);
        app_refuse_input();
        return 1;
    }
    // Under the saves' gate: no backup writes the set while it is read, and
    // no save runs while the files are replaced.
    held_gate gate("Rücksicherung"_cp850);
    if (!gate.held()) {
        md_wait(save_gate_refused_text("Rücksicherung"_cp850) + "\r\n" + restore_nothing_done);
        app_refuse_input();
        return 1;
    }
    restore_run = restore_run_state{};
    restore_run.restore_set_folder = folder;
    const int n = static_cast<int>(shared_list_count);
    if (const std::string fault = check_set(n); !fault.empty()) {
        gate.release();
        restore_drop_prepared();
        wolm::msg_beep();
        md_wait(fault + "\r\n" + restore_nothing_done);
        app_refuse_input();
        return 1;
    }
    restore_keep kept;
    if (const std::string fault = keep_files(kept, n); !fault.empty()) {
        gate.release();
        restore_drop_prepared();
        kept.finish();
        wolm::msg_beep();
        md_wait(fault + "\r\n" + restore_nothing_done);
        app_refuse_input();
        return 1;
    }
    wolm::commit_each_change = 0;
    // In name order, so ABR comes before ABRP.
    bool go_on = true;
    for (restore_run.restore_row = 1; go_on && restore_run.restore_row <= n; ++restore_run.restore_row)
        if (const backup_member* member = backup_member_named(list_row_column(restore_run.restore_row, 1)))
            go_on = app_call(member->reader);
    restore_run.restore_row = 0;
    restore_drop_prepared();
    wolm::commit_each_change = 1;
    if (!restore_run.restore_failure.empty()) {
        put_back_loaded(kept, n);
        return 1;
    }
    gate.release();
    wolm::msg_beep();
    const std::string done =
        "Datei-Rücksicherung für < "_cp850 + std::to_string(restore_run.restored_files_count) + "> Dateien erfolgreich durchgeführt!"_cp850;
    wolm::msg_emit(wolm::msg_line, done.c_str());
    const std::string undo = kept.finish() ? "\r\n" + restore_undo_text(kept.folder()) : "";
    md_wait(done + undo);
    app_refuse_input();
    return 1;
}

int m61_line_to_oem()
{
    std::string line = text_of(restore_line);
    restore_line_to_oem(line);
    set_text(restore_line, line);
    return 1;
}

namespace {

template <std::size_t I>
int member_reader()
{
    return restore_reader(backup_members[I]);
}

template <std::size_t... I>
void register_readers(std::index_sequence<I...>)
{
    (app_register_routine(backup_members[I].reader, &member_reader<I>), ...);
}

} // namespace

void restore_readers_register() { register_readers(std::make_index_sequence<backup_file_count>{}); }

} // namespace qz4
