// The restore readers: one data file loaded again from its CSV file.
//
// A reader reads and checks the whole CSV file into a fresh record set of
// the data file (restore_set_file.h) and then loads it in one commit, so
// that a file it cannot reload keeps its records; the run then ends and puts
// back the files loaded before (m61_restore.h). In the restore run every
// marked file is read and checked before the first is loaded
// (restore_prepare); a reader started alone reads its own file first.
#include <map>
#include <memory>
#include <string>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_restore.h"
#include "app/admin/restore_set_file.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/frame/record_load_file.h"
#include "db/db_file_ops_front.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The record sets read and checked for the running restore, by data file.
std::map<int, std::unique_ptr<record_load_file>> prepared;

std::string in_other_program(const backup_member& member)
{
    return "Die Datei <" + std::string(member.name) +
           "> ist in einem anderen Programm geöffnet und wurde nicht zurückgesichert!"_cp850;
}

// Puts the records in place: "" when the file was loaded, else why not.
std::string load(const backup_member& member, record_load_file& records)
{
    const int result = records.load();
    if (result == 1)
        return "";
    if (result == -6)
        return write_error_text(2000 + records.error(), 0, member.write_failure);
    if (result == -4)
        return in_other_program(member);
    return write_error_text(member.write_failure);
}

} // namespace

const char* const restore_nothing_done = "Es wurde nichts zurückgesichert, die Daten sind unverändert!"_cp850;

std::string restore_prepare(const backup_member& member)
{
    if (wolm::__db_op_users(member.file) > 1)
        return in_other_program(member);
    auto records = std::make_unique<record_load_file>(member.file);
    if (const int err = records->create(member.name))
        return write_error_text(2000 + err, 0, member.write_failure);
    const std::string path = restore_run.restore_set_folder + member.name + ".csv";
    if (std::string fault = restore_read_set_file(member, path, *records); !fault.empty())
        return fault;
    // Written out now, so that a full disk shows before anything is replaced.
    if (const int err = records->finish())
        return write_error_text(2000 + err, 0, member.write_failure);
    prepared[member.file] = std::move(records);
    return "";
}

void restore_drop_prepared() { prepared.clear(); }

int restore_reader(const backup_member& member)
{
    if (list_row_column(restore_run.restore_row, 3) != "X" || !restore_run.restore_failure.empty())
        return 1;
    auto at = prepared.find(member.file);
    if (at == prepared.end()) {
        if (std::string fault = restore_prepare(member); !fault.empty()) {
            restore_drop_prepared();
            restore_run.restore_failure = fault;
            return 1;
        }
        at = prepared.find(member.file);
    }
    if (std::string fault = load(member, *at->second); !fault.empty()) {
        restore_run.restore_failure = fault;
    } else {
        ++restore_run.restored_files_count;
        restore_run.restore_loaded.push_back(member.file);
    }
    prepared.erase(at);
    return 1;
}

} // namespace qz4
