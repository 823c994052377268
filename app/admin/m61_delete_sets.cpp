// Routines 383, 772 and 773: whole backup sets deleted, their CSV files
// and their date records.
#include <cstdint>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_delete.h"
#include "app/admin/m61_lists.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/prices/code_mask_support.h"
#include "db/db_statement.h"
#include "mask/lst_globals.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

// Deletes whole backup sets through state that its routines share: the list rows,
// shared_list_count and deletion. m61_delete_backups fills the rows with dates and runs the list,
// in which routine 772 sets or clears the "X" in column 2. It then gathers the CSV paths of the
// marked rows into deletion and calls routine 773, which asks, removes the files and reads the
// same marks again for the date records and folders. The rows must therefore stay as they are from
// the list to the end of 773.
backup_deletion deletion;

namespace {

bool is_backup_date_record()
{
    return field_trimmed(dd_info, info::typ_s) == "SYDTS" && field_trimmed(dd_info, info::utyp_s) == "BHDTS";
}

// The rows of the date list: "date;" for every backup of M61, oldest first.
int date_rows()
{
    // Only typ and utyp are filled in, so reading starts at the front of the SYDTS/BHDTS group and
    // runs on until a record of another group comes.
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYDTS");
    set_field(dd_info, info::utyp_s, "BHDTS");
    int n = 0;
    wolm::__db_start(1, dd_info, 0);
    // The last test keeps the rows inside the text array; dates beyond text_array_large_last are
    // not listed.
    while (md_status_code() == 0 && is_backup_date_record() && n < text_array_large_last) {
        // A row such as "20240131;" has an empty second column, which counts as unmarked.
        set_list_row_text(++n, field_trimmed(dd_info, info::key_s) + ";");
        wolm::__db_read_next(1, dd_info, 0);
    }
    shared_list_count = n;
    return n;
}

// The date (yyyymmdd) of a row of the date list.
int32_t date_of_row(int row)
{
    // The leading "0" lets an empty column give 0, where std::stol would throw; "020240131" is
    // still read as decimal 20240131.
    return static_cast<int32_t>(std::stol("0" + list_row_column(row, 1)));
}

void delete_date_record(const std::string& date)
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYDTS");
    set_field(dd_info, info::utyp_s, "BHDTS");
    set_field(dd_info, info::key_s, date);
    wolm::__db_read(1, dd_info, 0);
    wolm::__db_delete(1, dd_info);
    if (md_status_code() != 0)
        md_statement_error(" bei delete <info> !");
}

// The set folder goes with its CSV files; a folder still holding anything
// else stays.
void remove_emptied_folder(int32_t date)
{
    const std::string folder = backup_set_folder(date);
    // The folder path ends with a separator, which is cut off before the directory is removed.
    plat::remove_dir(folder.substr(0, folder.size() - 1));
}

std::string joined(const std::vector<std::string>& paths)
{
    std::string line;
    for (const std::string& p : paths)
        line += (line.empty() ? "" : ";") + p;
    return line;
}

} // namespace

int m61_delete_backups()
{
    const int n = date_rows();
    // Paths and count of an earlier deletion would otherwise be asked about and counted again.
    deletion = backup_deletion{};
    if (n > 0) {
        app_bind_event(137, 772);
        m61_array_list(n, "Sicherungsdaten", "Datum;Löschen - OK"_cp850);
        app_clear_event(137);
    }
    for (int row = 1; row <= n; ++row) {
        wolm::__key_inkey();
        if (list_row_column(row, 2) == "X")
            for (const std::string& path : backup_set_csv_files(date_of_row(row)))
                deletion.backup_files_to_delete.push_back(path);
    }
    // Called even when nothing is marked; 773 then finds no path and no "X", and the message below
    // shows 0.
    app_call(773);
    md_wait("Gelöscht wurden Anzahl Dateien = "_cp850 + std::to_string(deletion.deleted_backup_files));
    app_refuse_input();
    return 1;
}

int m61_toggle_delete_mark()
{
    const int row = wolm::list_row;
    set_list_row_column(row, 2, list_row_column(row, 2) == "X" ? "" : "X");
    m61_list_redraw_and_step(row);
    return 1;
}

int m61_delete_old_sets()
{
    const std::size_t n = deletion.backup_files_to_delete.size();
    // A marked set without CSV files brings no question, yet its date record is still deleted
    // below.
    if (n > 0) {
        const std::string question = "Sollen <" + std::to_string(n) + "> Dateien gelöscht werden?"_cp850;
        int answer = 0;
        // Showing the files leads back to the question.
        while ((answer = md_ask_centred("Löschen"_cp850, question.c_str(), 1, "&Ja;&Nein;&Dateien anzeigen",
                                        "1;2;3")) == 3)
            md_wait("Zu löschende Dateien = "_cp850 + joined(deletion.backup_files_to_delete));
        // Every answer but 1 ends here, before a file, record or folder has been touched.
        if (answer != 1) {
            md_wait("Löschvorgang wird abgebrocen!"_cp850);
            return 1;
        }
    }
    for (const std::string& path : deletion.backup_files_to_delete) {
        // A file that cannot be removed is shown and left out of the count, and the loop goes on
        // with the next.
        if (plat::remove_file(path) == 0)
            ++deletion.deleted_backup_files;
        else
            md_wait("Fehler b. Löschen "_cp850 + path);
    }
    for (int row = 1; row <= static_cast<int>(shared_list_count); ++row)
        if (list_row_column(row, 2) == "X") {
            delete_date_record(list_row_column(row, 1));
            // Comes after the file loop, because a folder can only be removed once it is empty.
            remove_emptied_folder(date_of_row(row));
        }
    return 1;
}

} // namespace qz4
