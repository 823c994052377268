// Routine 508: the backup reminder.
#include <cstdlib>
#include <string>

#include "app/common/last_status.h"
#include "app/common/question.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/global_procs.h"
#include "app/frame/global_procs_backup.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/num_convert.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The current INFO record is a backup date record.
bool is_backup_record()
{
    return field_trimmed(dd_info, info::typ_s) == "SYDTS" && field_trimmed(dd_info, info::utyp_s) == "BHDTS";
}

// The START or READ just issued found a record: its status code is 0.
bool record_found() { return md_status_code() == 0; }

int32_t today()
{
    const wolm::local_now now = wolm::dat_now();
    // Packs the date into one number that sorts by time: 9 March 2024 gives 20240309.
    return now.year * 10000 + now.month * 100 + now.day;
}

} // namespace

int app_last_backup_date()
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYDTS");
    set_field(dd_info, info::utyp_s, "BHDTS");
    // A key of nines sorts behind any yyyymmdd text, so the search position lies after the newest
    // backup date record.
    set_field(dd_info, info::key_s, "9999999999");
    wolm::__db_start(1, dd_info, 0);
    // The newest backup date record is the last one of its kind in key
    // order: the one before the search position.
    if (!record_found() || !is_backup_record())
        wolm::__db_read_previous(1, dd_info, 0);
    if (!record_found() || !is_backup_record()) {
        app_init_record(dd_info);
        return 0;
    }
    // The key holds the date as text, "20240309" for example; a key that does not start with a
    // number gives 0, which callers take as no backup.
    return static_cast<int>(std::atol(field_trimmed(dd_info, info::key_s).c_str()));
}

int app_days_since_backup(int last_backup, int32_t today_date)
{
    // 0 stands for a missing record and is no date, so it must not reach the date calculation.
    if (last_backup == 0)
        return no_backup_days;
    return wolm::__dat_add_diff(2, today_date, last_backup);
}

bool app_user_records_exist()
{
    for (int n = 1; n <= dd_file_count; ++n) {
        const bool own_tables = n == dd_typ1 || n == dd_typ2 || n == dd_typ3 || n == dd_typ4 || n == dd_typ5 ||
                                n == dd_info;
        // The open state is tested first, so the record count is asked only of files that are
        // open. The first file with a record ends the search.
        if (!own_tables && wolm::db_file[n].open_state == 1 && wolm::db_file_ops.count[n](n) > 0)
            return true;
    }
    return false;
}

int app_backup_age()
{
    const int days = app_days_since_backup(app_last_backup_date(), today());
    // Both special values are filtered out here. Otherwise -999999 would pass as a very recent
    // backup and the reminder would stay silent.
    if (days != no_backup_days && days != invalid_backup_days)
        return days;
    return app_user_records_exist() ? no_backup_days : 0;
}

int app_backup_reminder()
{
    const std::string interval = app_read_setting(setting::backup_interval);
    set_text(backup_days_text, interval);
    SICH_TAGE = wolm::__num_val(interval.c_str());
    // An interval of 0 is replaced by 7 days and stored, so the next start reads 7 from the
    // settings.
    if (SICH_TAGE == 0) {
        SICH_TAGE = 7;
        app_write_setting(setting::backup_interval, "7");
    }
    days_since_backup = app_backup_age();
    // The limit itself still counts as recent: with an interval of 7, a backup 7 days old asks
    // nothing and one 8 days old does. With no backup and no user records the age is 0, so a fresh
    // data folder stays quiet as well.
    if (days_since_backup <= SICH_TAGE)
        return 1;
    const std::string days = std::to_string(static_cast<long>(SICH_TAGE));
    const std::string text = "Letzte Datensicherung ist älter als <"_cp850 + days + "> Tage!\r\nSicherung nun durchführen?"_cp850;
    // Any answer other than 2 opens mask 42; the window position is reset to 0 before the call,
    // and a window is closed after it.
    if (md_ask_centred("Datensicherung", text) != 2) {
        wolm::win_pos_row = 0;
        wolm::win_pos_col = 0;
        app_call_mask(42, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        wolm::__win_close(1);
    }
    return 1;
}

} // namespace qz4
