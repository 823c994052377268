#pragma once
// What the backup reminder (routine 508) is made of.
#include <cstdint>

namespace qz4 {

// The days a missing backup counts as: always more than any interval.
constexpr int no_backup_days = 999999;
// The days of a backup date record whose date is no date.
constexpr int invalid_backup_days = -999999;

// The date (yyyymmdd) of the newest backup date record of file INFO (kind
// "SYDTS"/"BHDTS"), which stays in INFO's record variables; 0 when there is
// none (the variables are cleared then).
int app_last_backup_date();

// Days from the last backup to today; no_backup_days when there was none,
// -999999 when the stored date is no valid date.
int app_days_since_backup(int last_backup, int32_t today_date);

// true when an open data file holds a record the user keeps: any file but
// the code tables (TYP1 to TYP5), where the program keeps its own tables and
// year markers, and INFO, where it notes its backups.
bool app_user_records_exist();

// days_since_backup for today: from the newest backup date record; without
// one (or with one whose date is no date) no_backup_days when there are
// records to keep, else 0 (a fresh data folder needs no backup yet).
int app_backup_age();

} // namespace qz4
