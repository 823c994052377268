#pragma once
// The deletion of whole backup sets from M61: routine 383 lists the backup
// dates ("Sicherungsdaten"), Return (routine 772) marks a date or takes the
// mark back; when the list is left, routine 773 deletes the CSV files of
// the marked sets (after a question when there are any; "Dateien
// anzeigen" shows them and asks again), their date records, and each set
// folder left empty. The file records (INFO2) stay.
#include <string>
#include <vector>

namespace qz4 {

// The running deletion, reset when it begins: the files it deleted, and
// the paths it is to delete.
struct backup_deletion {
    int deleted_backup_files = 0;
    std::vector<std::string> backup_files_to_delete;
};
extern backup_deletion deletion;

// Routines 383, 772 and 773. Each 1.
int m61_delete_backups();
int m61_toggle_delete_mark();
int m61_delete_old_sets();

} // namespace qz4
