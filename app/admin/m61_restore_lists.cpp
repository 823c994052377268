// M61's file lists: the selection of the files to restore (routines 380,
// 735-737) and the display list that opens one CSV file of the set (381,
// 738), both built by routine 734 and sorted by 879.
#include <string>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_lists.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"
#include "win/util_sys_shell.h"

namespace qz4 {

using namespace wolm::literals;

// Builds, sorts and runs the two file lists of M61 over the same shared rows. Routine 734 writes
// the rows in the layout of the button the user is at and has 879 sort them; the selection list
// then lets 735 to 737 set marks in column 3, while the display list lets 738 take one file name.
// The marks stay in the rows after the list closes, where the restore run reads them, and
// restore_chosen carries the count and the chosen name.
restore_choice restore_chosen;

namespace {

int row_count() { return static_cast<int>(shared_list_count); }

// The variable of the field the user is at, as the mask table names it.
std::string current_field_variable()
{
    const wolm::pool_frame frame;
    const wolm::str_obj* v = app_field_variable(app_mask_number(current_mask), current_field);
    // The name is copied by its length; a field without a variable gives "", which matches neither
    // button in routine 734.
    return v != nullptr && v->data != nullptr ? std::string(v->data, v->len) : std::string();
}

} // namespace

int m61_restore_list()
{
    // The layout depends on the field the user is at, so this routine has to be called from one of
    // the two list buttons; from elsewhere no row text is written.
    const std::string variable = current_field_variable();
    int n = 0;
    for (int file = 1; file <= backup_file_count; ++file) {
        const std::string name = backup_csv_name(file);
        const backup_member* member = backup_member_named(name);
        const std::string title = member != nullptr ? member->title : "";
        ++n;
        if (variable == "BUT_M61_IO_WAHL$")
            set_list_row_text(n, name + ";" + title);
        else if (variable == "BUT_M61_RUECK_WAHL$")
            set_list_row_text(n, name + ";" + "X" + ";;" + title);
    }
    // Set before the call, since routine 879 takes the number of rows to sort from it.
    shared_list_count = n;
    app_call(879);
    return 1;
}

int m61_sort_file_list()
{
    // A Shell sort by the first column, in plain byte order.
    const int n = row_count();
    // With 5 rows the gaps are 2 and 1; the pass with gap 1 completes the order. With 0 or 1 row
    // the gap is 0 at once and nothing is done.
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = gap + 1; i <= n; ++i)
            for (int j = i - gap; j > 0 && list_row_column(j, 1) > list_row_column(j + gap, 1); j -= gap) {
                // Whole rows change places, so the other columns stay with their name.
                const std::string row = list_row_text(j);
                set_list_row_text(j, list_row_text(j + gap));
                set_list_row_text(j + gap, row);
            }
    return 1;
}

int m61_select_restore_files()
{
    // Routine 734 builds every row unmarked, so the count starts again from 0 with it.
    restore_chosen.restore_marked_count = 0;
    if (!app_call(734))
        return 1;
    if (row_count() > 0) {
        app_bind_event(137, 735);
        app_bind_event(101, 736);
        app_bind_event(102, 737);
        m61_array_list(row_count(),
                       "Dateiauswahl Rücksicherung. <Return>=Einzelmarkierung, <F1>=Alle, <F2>=Keine."_cp850,
                       "Datei;Vorh;Rück;Bezeichnung"_cp850);
        // The three keys serve the marking only while this list runs; the labels of the two
        // function keys are blanked with them.
        app_clear_event(137);
        app_clear_event(101);
        app_clear_event(102);
        wolm::__fk_set_key_text(1, "");
        wolm::__fk_set_key_text(2, "");
    }
    // The list's result is not looked at, so marks also hold when the user leaves with ESC.
    RUECK = restore_chosen.restore_marked_count;
    m61_redisplay(m61_field_marked);
    app_refuse_input();
    return 1;
}

int m61_restore_mark_one()
{
    const int row = wolm::list_row;
    // Each change of the mark moves the count by one, which keeps it equal to the rows with "X" in
    // column 3. Both "" and " " count as unmarked.
    if (list_row_column(row, 2) != "X") {
        md_wait("Markierung nicht möglich!"_cp850);
    } else if (list_row_column(row, 3) == "X") {
        set_list_row_column(row, 3, " ");
        --restore_chosen.restore_marked_count;
    } else {
        set_list_row_column(row, 3, "X");
        ++restore_chosen.restore_marked_count;
    }
    m61_list_redraw_and_step(row);
    return 1;
}

namespace {

// Every row that has a reader gets the mark; the count follows the rows.
void mark_every_row(const char* mark)
{
    // Counted anew from 0, because some rows may be marked already: with 3 of 31 marked, marking
    // all must give 31, not 34.
    restore_chosen.restore_marked_count = 0;
    for (int row = 1; row <= row_count(); ++row)
        if (list_row_column(row, 2) == "X") {
            set_list_row_column(row, 3, mark);
            restore_chosen.restore_marked_count += std::string(mark) == "X" ? 1 : 0;
        }
    const wolm::pool_frame frame;
    // Row 0 redraws all visible rows, and no key is queued, so the cursor is not moved on as it is
    // after a single mark.
    wolm::__lst_array_set_position(0, 0, wolm::__str_temp(""));
}

} // namespace

int m61_restore_mark_all()
{
    mark_every_row("X");
    return 1;
}

int m61_restore_mark_none()
{
    mark_every_row(" ");
    return 1;
}

int m61_show_backup_files()
{
    if (!app_call(734))
        return 1;
    if (row_count() > 0) {
        // The date follows backup_dir directly, so that text has to end with its separator; the
        // cast turns 20240131.0 into "20240131".
        const std::string folder = text_of(backup_dir) + std::to_string(static_cast<long>(SICH_DAT));
        // Without this, leaving with ESC would open the file chosen the time before.
        restore_chosen.chosen_backup_file.clear();
        app_bind_event(137, 738);
        m61_array_list(row_count(), "Dateiauswahl", "Datei;Bezeichnung");
        app_clear_event(137);
        // Left with ESC nothing is opened; a chosen file goes to the
        // desktop's program for it, its path as the one argument.
        if (!restore_chosen.chosen_backup_file.empty()) {
            const wolm::pool_frame frame;
            const std::string path = folder + "\\" + restore_chosen.chosen_backup_file;
            wolm::__sys_shell_execute(wolm::__str_temp("open"), wolm::__str_temp(path.c_str()), 0);
        }
    }
    app_refuse_input();
    return 1;
}

int m61_take_backup_file()
{
    // Only the name is kept here, "ABR" as "ABR.csv"; m61_show_backup_files opens the file after
    // the list has returned.
    restore_chosen.chosen_backup_file = list_row_column(wolm::list_row, 1) + ".csv";
    wolm::list_command = 2;
    return 1;
}

} // namespace qz4
