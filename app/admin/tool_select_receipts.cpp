// The "Select" tool: routines 816 (the list), 902 (Return on a row), 930
// and 931 (the positions and reductions of an unmarked receipt).
#include <set>
#include <string>

#include "app/admin/maintenance_tools.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/prices/code_table.h"
#include "app/save/whole_save.h"
#include "db/db_statement.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/msg_sink.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Deletes the records that start(), called before each round, positions
// on while of_receipt() holds; a DELETE that fails ends the run after its
// message (the record would be found again and again).
template <class Start, class Belongs>
void delete_while(int file, const char* progress, const char* failure, Start start, Belongs of_receipt)
{
    for (;;) {
        wolm::msg_emit(wolm::msg_line, progress);
        start();
        if (md_status_code() != 0 || !of_receipt())
            return;
        wolm::__db_delete(1, file);
        if (md_status_code() != 0) {
            md_statement_error(failure);
            save_failed();
            return;
        }
    }
}

} // namespace

int tool_select_receipts()
{
    if (!app_call(511))
        return 1;
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    app_bind_event(wolm::event_list_enter, 902);
    // The list opens behind the last receipt of the current receipt's
    // year; without a current receipt (year 0, as after a menu command)
    // behind the last receipt of all.
    if (field_number(dd_abr, abr::bel_kj) == 0)
        set_field_number(dd_abr, abr::bel_kj, 9999);
    set_field_number(dd_abr, abr::bel_nr, 9999999999.0);
    {
        const wolm::kept_values kept(wolm::mask_options.list_descending);
        wolm::mask_options.list_descending = 0;  // the list opens at the start key
        using wolm::__str_temp;
        const wolm::pool_frame frame;
        wolm::browse_column_group groups[11];
        const int columns[10][3] = {{abr::kz_s, -1, 2},     {abr::bearb_stat, 0, 5}, {abr::bel_nr, 0, 10},
                                    {abr::abr_dat, -2, 0},  {abr::b_name_s, -1, 10}, {abr::b_vname_s, -1, 10},
                                    {abr::lei_art_s, -1, 4}, {abr::re_netto, 2, 10}, {abr::ezp_su, 2, 10},
                                    {abr::pvf_betr, 2, 0}};
        for (int i = 0; i < 10; ++i) {
            groups[i].field = columns[i][0];
            groups[i].format = columns[i][1];
            groups[i].width = columns[i][2];
        }
        int nav = nav_request;
        wolm::__lst_db_browse(&nav, &app_dispatch, 1, 0, -1, 1, dd_abr, dd_record_vars(dd_abr), 0, 0,
                              __str_temp("Auswahl aller Positionen"),
                              __str_temp(";KZ;B-Sat;BEL.NR;Abr-Dat;Name;Vname;L-Art;Re-SU;BH-SU;PV-SU"), 2,
                              __str_temp(""), 1, 3, __str_temp(","), __str_temp(""), 1, 0, 0, groups);
        nav_request = nav;
    }
    app_clear_event(wolm::event_list_enter);
    return 1;
}

int tool_toggle_receipt_mark()
{
    int value = 0;
    if (!wolm::__lst_db_reread_row(&value))
        return 1;
    // The receipt with its positions and reductions is one whole save.
    whole_save save;
    const save_owner owner = receipt_owner(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
    if (!save.lock(owner)) {
        md_wait(save_locked_text(owner));
        return 1;
    }
    if (field_text(dd_abr, abr::kz_s) == "*") {
        if (md_ask_centred("Markierung aufheben",
                           "Die Positionen und Kürzungen des Belegs werden dabei gelöscht!\r\n"
                           "Soll die Markierung aufgehoben werden?"_cp850,
                           2) != 1)
            return 1;
        set_field(dd_abr, abr::kz_s, " ");
        set_field_number(dd_abr, abr::bearb_stat, 0);
        if (!app_call(930) || save.failed() || !app_call(931) || save.failed())
            return 1;
    } else {
        set_field(dd_abr, abr::kz_s, "*");
        set_field_number(dd_abr, abr::bearb_stat, 9);
    }
    // The list read the row without keeping it for the change check: the
    // receipt is read by its key before it is written.
    if (!write_with_reread(dd_abr)) {
        md_statement_error(", bei write <abr>.");
        save.fail();
    }
    save.finish();
    wolm::__lst_db_refresh_rows(0);
    wolm::key_push_priority_code(wolm::key_down);
    return 1;
}

int tool_delete_receipt_positions()
{
    const std::string year = field_text(dd_abr, abr::bel_kj);
    const std::string number = field_text(dd_abr, abr::bel_nr);
    delete_while(
        dd_abrp, "Löschung <ABRP> läuft!"_cp850, " bei delete abrp!",
        [&] {
            app_init_record(dd_abrp);
            set_field(dd_abrp, abrp::bel_kj, year);
            set_field(dd_abrp, abrp::bel_nr, number);
            wolm::__db_start(1, dd_abrp, 0);
        },
        [&] { return field_text(dd_abrp, abrp::bel_kj) == year && field_text(dd_abrp, abrp::bel_nr) == number; });
    return 1;
}

int tool_delete_receipt_reductions()
{
    const std::string number = field_text(dd_abr, abr::bel_nr);
    // The reduction masks file a receipt's reductions under the year of its
    // invoice date (from the refunds) or under its receipt year (from a
    // position); both are the same unless the invoice date changed later.
    const std::set<int> years = {static_cast<int>(field_number(dd_abr, abr::bel_kj)),
                                 static_cast<int>(field_number(dd_abr, abr::re_dat)) / 10000};
    for (const int year : years) {
        delete_while(
            dd_kueg, "Löschung <KUEG> läuft!"_cp850, " bei delete <kueg>!",
            [&] {
                app_init_record(dd_kueg);
                set_field_number(dd_kueg, kueg::kj, year);
                set_field(dd_kueg, kueg::bnr, number);
                wolm::__db_start(1, dd_kueg, 0);
            },
            [&] {
                return static_cast<int>(field_number(dd_kueg, kueg::kj)) == year &&
                       field_text(dd_kueg, kueg::bnr) == number;
            });
    }
    return 1;
}

} // namespace qz4
