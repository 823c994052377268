// Routines 732, 733, 728 and 729: the bookkeeping records of the backups.
#include <string>

#include "app/admin/backup_runs.h"
#include "app/admin/backup_set.h"
#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "db/db_statement.h"
#include "runtime/msg_sink.h"

namespace qz4 {

// Shared with backup_run.cpp: its loop stores the file's name here before it calls routine 733 or
// 729, and info2_record puts the name into the key.
backup_run_progress backup_progress;

namespace {

// Writes the record the variables hold when its key is not in the file
// yet; a failed WRITE shows "Fehler code, sub-code bei write <name>!".
void write_when_missing(int file, const char* name)
{
    // The lookup uses the same record variables as the write, so the new values are set aside here
    // and put back before the WRITE. When the key is found they are not put back, and the caller
    // goes on with what the lookup left.
    code_save_record(file);
    wolm::__db_read(1, file, 0);
    if (md_status_code() == 0)
        return;
    code_restore_record(file);
    wolm::__db_write(1, file);
    if (md_status_code() != 0) {
        md_statement_error(std::string("bei write <") + name + ">!");
    }
}

void stamp(int file, int erf_dat, int erf_sb)
{
    set_field(file, erf_dat, std::to_string(backup_today()));
    // A name longer than 15 characters is cut, a shorter one is taken whole.
    set_field(file, erf_sb, text_of(user_name).substr(0, 15));
}

void typ1_record()
{
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, "SYDTS");
    set_field(dd_typ1, typ1::bez_s, "System Datensicherung");
    stamp(dd_typ1, typ1::erf_dat, typ1::erf_sb_s);
    write_when_missing(dd_typ1, "typ1");
}

// The kind's TYP2 entry takes its stamp from the TYP1 record.
void typ2_record(const char* kind, const char* text)
{
    // typ1_record has to run first, since the stamp below is copied out of the TYP1 record
    // variables and not made anew.
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYDTS");
    set_field(dd_typ2, typ2::typ2_s, kind);
    set_field(dd_typ2, typ2::bez_s, text);
    set_field(dd_typ2, typ2::erf_dat, field_text(dd_typ1, typ1::erf_dat));
    set_field(dd_typ2, typ2::erf_sb_s, field_text(dd_typ1, typ1::erf_sb_s));
    write_when_missing(dd_typ2, "typ2");
}

void info_record(const char* kind, const char* text)
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYDTS");
    set_field(dd_info, info::utyp_s, kind);
    // The key ends at the day, e.g. "20240305", so a second run on that day finds the record and
    // adds none.
    set_field(dd_info, info::key_s, std::to_string(backup_today()));
    set_field(dd_info, info::kz_s, "X");
    set_field(dd_info, info::wert1_s, text);
    write_when_missing(dd_info, "info");
}

void info2_record(const char* kind)
{
    app_init_record(dd_info2);
    set_field(dd_info2, info2::typ_s, "SYDTS");
    set_field(dd_info2, info2::utyp_s, kind);
    set_field(dd_info2, info2::key_s, std::to_string(backup_today()));
    // With the file name in the key there is one record per kind, day and file. A repeated run of
    // the day leaves the first one and its stamp as they are.
    set_field(dd_info2, info2::key2_s, backup_progress.backup_file_being_saved);
    set_field(dd_info2, info2::bez_s, "Datensicherung");
    stamp(dd_info2, info2::erf_dat, info2::erf_sb_s);
    write_when_missing(dd_info2, "info2");
}

} // namespace

int m61_backup_bookkeeping_start()
{
    typ1_record();
    typ2_record(backup_kind_m61, "Beihilfe Datensicherung");
    info_record(backup_kind_m61, "Beihilfe-Datensicherung");
    return 1;
}

int m61_backup_file_record()
{
    info2_record(backup_kind_m61);
    return 1;
}

int m51_backup_bookkeeping_start()
{
    typ1_record();
    typ2_record(backup_kind_m51, "ZAR-Datensicherung");
    return 1;
}

// INFO is tried again for every file, but its key holds no file name: in the first run of a day
// the first file writes it and the other 30 find it there, while INFO2 gets a record for each of
// the 31.
int m51_backup_file_record()
{
    info_record(backup_kind_m51, "");
    info2_record(backup_kind_m51);
    return 1;
}

} // namespace qz4
