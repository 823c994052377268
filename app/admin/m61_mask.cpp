// M61: the builder and the routines of its backup side that are not runs.
#include "app/admin/m61_mask.h"

#include <string>

#include "app/admin/m61_restore.h"
#include "app/frame/help_key.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/global_procs_backup.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "mask/display_redisplay.h"
#include "mask/lst_db_browse.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Holds the variables of mask M61, builds its layout and serves its date and reminder fields.
// m61_build_mask ties each variable to a position and a routine number; m61_init fills in the
// button texts and start values and has routine 731 show the newest backup date. The date list and
// the reminder check then change SICH_DAT and SICH_TAGE and redraw their fields through
// m61_redisplay. SICH_DAT also steers the restore, which reads the set of that date.
double RUECK = 0;
wolm::str_obj BUT_M61_START_s, BUT_M61_DAT_SICH_s, BUT_M61_RUECK_WAHL_s, BUT_M61_IO_WAHL_s, BUT_M61_RUECK_START_s,
    BUT_M61_KILL_s;

namespace {

const mask_frame_decl frames[] = {
    {"0500414048S09ÇL"_cp850, "Öffnen Sicherung"_cp850},
    {"0505114077S09ÇL"_cp850, "Rücksicherung"_cp850},
};

const mask_label_decl labels[] = {
    {"SNÇ010006005"_cp850, "Letztes Sicherungsdatum"},
    {"SNÇ010008005"_cp850, "Erinnerung nach Tagen"},
    {"SNÇ010011052"_cp850, "Anzahl Dateien"},
};

const char* const button_ok = "WOLM_TYPE_01;;;;J;J;L;A;;;N";
const char* const button_choose = "WOLM_TYPE_04;;;;J;J;L;A;;;N";
const char* const button_delete = "WOLM_TYPE_02;;;;J;J;L;A;;;N";

// The interval in force: the setting's number.
double stored_days() { return wolm::__num_val(app_read_setting(setting::backup_interval).c_str()); }

} // namespace

int m61_build_mask()
{
    // The order of the calls gives the fields their numbers: SICH_DAT is added third, SICH_TAGE
    // fifth and RUECK seventh, matching m61_field_date, m61_field_days and m61_field_marked. A
    // field put in between shifts those after it, and the constants must follow.
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    l.add({2, 31, 19, 'B', 'A', 0, 377}, &BUT_M61_START_s, button_ok);
    l.add(md_date_var_spec(6, 30, false), &SICH_DAT);
    l.add({6, 52, 24, 'B', 'A', 0, 378}, &BUT_M61_DAT_SICH_s, button_choose);
    md_field_spec sich_tage{8, 30, 3, 'D', 'N', 0, 379};
    sich_tage.text_case = ' ';
    sich_tage.char_class = ' ';
    l.add(sich_tage, &SICH_TAGE);
    l.add({8, 52, 24, 'B', 'A', 0, 380}, &BUT_M61_RUECK_WAHL_s, button_choose);
    l.value(11, 72, 4, &RUECK);
    l.add({13, 15, 24, 'B', 'A', 0, 381}, &BUT_M61_IO_WAHL_s, button_choose);
    l.add({13, 52, 24, 'B', 'A', 0, 382}, &BUT_M61_RUECK_START_s, button_ok);
    l.add({16, 31, 19, 'B', 'A', 0, 383}, &BUT_M61_KILL_s, button_delete);
    return l.build(m61_index, labels, frames);
}

void m61_redisplay(int field)
{
    // The redisplay call takes a field number only, so without this test it would redraw that
    // field in whichever mask is current.
    if (current_mask == m61_index)
        wolm::__msk_redisplay(field);
}

int m61_init()
{
    // If 513 returns 0, 511 is not run; if either returns 0, the texts and values below stay
    // unset.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M61_START_s, "Start Sicherung aller Indexdateien");
    set_text(BUT_M61_RUECK_WAHL_s, "Dateiauswahl");
    set_text(BUT_M61_RUECK_START_s, "Rücksicherung Start"_cp850);
    set_text(BUT_M61_IO_WAHL_s, "CSV-Dateiauswahl");
    set_text(BUT_M61_DAT_SICH_s, "Sicherungsdatum");
    set_text(BUT_M61_KILL_s, "Löschen Datensicherungen"_cp850);
    // The number shown and the choice behind it are reset together, since RUECK is only a copy of
    // restore_marked_count.
    RUECK = 0;
    restore_chosen = restore_choice{};
    SICH_TAGE = stored_days();
    app_call(731);
    return 1;
}

int m61_show_last_backup_date()
{
    // A date of 0 makes the restore ask for a set folder.
    SICH_DAT = app_last_backup_date();
    m61_redisplay(m61_field_date);
    return 1;
}

int m61_pick_backup_date()
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYDTS");
    set_field(dd_info, info::utyp_s, "BHDTS");
    // Sorts behind every date in yyyymmdd form, so the newest one, say 20240131, is the first met
    // going backwards.
    set_field(dd_info, info::key_s, "99999999");
    wolm::win_pos_row = 12;
    wolm::win_pos_col = 0;
    int result = 0;
    {
        using wolm::__str_temp;
        const wolm::pool_frame frame;
        wolm::browse_column_group groups[2];
        groups[0].field = info::key_s;
        int nav = nav_request;
        // The list runs backwards from the start key, so it opens on the
        // newest date, and shows the dates of M61's backups only (TYP$ and
        // UTYP$, the first 10 key characters).
        const wolm::kept_values kept(wolm::mask_options.list_descending);
        // The former value is held by kept, built just before, and comes back at the end of this
        // block, so other lists keep their own direction.
        wolm::mask_options.list_descending = 0;
        result = wolm::__lst_db_browse(&nav, &app_dispatch, 1, 0, -1, 1, dd_info, dd_record_vars(dd_info), 0, 10,
                                       __str_temp("Auswahl Sicherungsdatum"), __str_temp(";Datum"), 2,
                                       __str_temp(""), 1, 3, __str_temp(","), __str_temp(""), 1, 0, 0, groups);
        nav_request = nav;
    }
    // Result -1 means there was no date to list, 1 that one was chosen and its record is in
    // dd_info. After any other result SICH_DAT keeps its value, as key_s may still hold the start
    // key 99999999.
    if (result == -1)
        md_wait("Bisher keine Sicherung durchgeführt!"_cp850);
    else if (result == 1)
        SICH_DAT = wolm::__num_val(field_trimmed(dd_info, info::key_s).c_str());
    m61_redisplay(m61_field_date);
    app_refuse_input();
    return 1;
}

int m61_set_reminder_days()
{
    // Both ends are allowed: 1 and 90 pass, 0 and 91 are refused.
    if (SICH_TAGE < 1 || SICH_TAGE > 90) {
        md_wait("Erinnerungszeitraum = <0> oder größer <90> nicht möglich!"_cp850);
        // The cursor stays in the field when it can; left by a click, the
        // field shows the interval in force again. Nothing is stored.
        if (!app_refuse_input()) {
            SICH_TAGE = stored_days();
            m61_redisplay(m61_field_days);
        }
        return 1;
    }
    m61_redisplay(m61_field_days);
    // The cast makes the stored text plain digits: 30.0 becomes "30", where std::to_string of the
    // double would give "30.000000".
    app_write_setting(setting::backup_interval, std::to_string(static_cast<long>(SICH_TAGE)));
    return 1;
}

} // namespace qz4
