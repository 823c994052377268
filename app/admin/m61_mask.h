#pragma once
// M61 "Datensicherung" (mask index 42): the backup of every data file to
// the set of today, the dates of the sets, the reminder interval, the
// deletion of whole sets, and the restore of chosen files from the set of
// the chosen date.
//
//   field  variable               routine
//   1      H_MASKE$               -
//   2      BUT_M61_START$         377 backup run
//   3      SICH_DAT               -   (the set date shown)
//   4      BUT_M61_DAT_SICH$      378 list of backup dates
//   5      SICH_TAGE              379 reminder interval, 1 to 90
//   6      BUT_M61_RUECK_WAHL$    380 selection of files to restore
//   7      RUECK                  -   (number of files marked)
//   8      BUT_M61_IO_WAHL$       381 a CSV file of the set opened
//   9      BUT_M61_RUECK_START$   382 restore run
//   10     BUT_M61_KILL$          383 deletion of sets
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m61_index = 42;

constexpr int m61_field_date = 3;
constexpr int m61_field_days = 5;
constexpr int m61_field_marked = 7;

// The number of files marked for the restore, as M61 shows it (the set
// date is SICH_DAT, app/frame/prog_vars.h).
extern double RUECK;
extern wolm::str_obj BUT_M61_START_s, BUT_M61_DAT_SICH_s, BUT_M61_RUECK_WAHL_s, BUT_M61_IO_WAHL_s,
    BUT_M61_RUECK_START_s, BUT_M61_KILL_s;

int m61_build_mask();

// Routines 376 (init), 378 (date list), 379 (exit of SICH_TAGE) and 731
// (SICH_DAT := the newest backup date). Each 1.
int m61_init();
int m61_pick_backup_date();
int m61_set_reminder_days();
int m61_show_last_backup_date();

// Redisplays field k of M61 when M61 is the current mask.
void m61_redisplay(int field);

} // namespace qz4
