// The list of all positions of M38 (332) with the receipt of a position
// (714), and the clean-up button (333).
#include "app/admin/m38_query.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

constexpr int whole_file = 0;
constexpr int one_receipt = 14;  // BEL.KJ and BEL.NR of key 1

// 332: the button "ABRP-alle": every position, from the first one on
// (whatever position was read last).
int m38_list_all_positions()
{
    app_init_record(dd_abrp);
    app_bind_event(wolm::event_list_enter, 714);
    md_browse(dd_abrp, 1, whole_file, "ABRP-Datei",
              ";KJ;BNR;Pos;U-Art;Von;Brutto;BHSt;PVSt;Su-Dif;BH-S;BH-Erst;BH-Dif;PV-S;PV-Erst;PV-Dif",
              {{abrp::bel_kj, 0, nullptr, 0},
               {abrp::bel_nr, 0, nullptr, 0},
               {abrp::pos, 0, nullptr, 0},
               {abrp::lei_uart_s, -1, nullptr, 0},
               {abrp::lei_dat, -2, nullptr, 0},
               {abrp::brutto, 2, nullptr, 0},
               {abrp::bh_stat_s, -1, nullptr, 4},
               {abrp::pv_stat_s, -1, nullptr, 4},
               {abrp::su_dif, 2, nullptr, 0},
               {abrp::bh_satz, 0, nullptr, 0},
               {abrp::bh_erst, 2, nullptr, 0},
               {abrp::bh_dif, 2, nullptr, 0},
               {abrp::pv_satz, 0, nullptr, 0},
               {abrp::pv_erst, 2, nullptr, 0},
               {abrp::pv_dif, 2, nullptr, 0}});
    app_clear_event(wolm::event_list_enter);
    return 1;
}

// 714: Return on a position lists its receipt; closing that list returns
// to the positions.
int m38_show_position_receipt()
{
    wolm::__lst_db_reread_row(nullptr);
    set_field_number(dd_abr, abr::bel_kj, field_number(dd_abrp, abrp::bel_kj));
    set_field_number(dd_abr, abr::bel_nr, field_number(dd_abrp, abrp::bel_nr));
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    const int r = md_browse(dd_abr, 1, one_receipt, "ABR-Datei", ";Vname;ABR-KJ;ABR-Nr;Netto;Bh-Satz;Bh-Erst;Pv-Satz;PV-Erst",
                            {{abr::b_vname_s, -1, nullptr, 10},
                             {abr::abr_kj, 0, nullptr, 0},
                             {abr::nr, 0, nullptr, 0},
                             {abr::re_netto, 2, nullptr, 0},
                             {abr::bh_satz, 2, nullptr, 0},
                             {abr::bh_erst, 2, nullptr, 0},
                             {abr::pv_satz, 2, nullptr, 0},
                             {abr::pv_erst, 2, nullptr, 0}});
    if (r == -1)
        md_wait("Kein ABP-Satz gefunden!");
    return 1;
}

// 333: the button "Bereinigung" has no function in this program.
int m38_cleanup_sums()
{
    md_wait("nicht belegt!");
    return 1;
}

} // namespace

void m38_lists_register()
{
    app_register_routine(332, &m38_list_all_positions);
    app_register_routine(333, &m38_cleanup_sums);
    app_register_routine(714, &m38_show_position_receipt);
}

} // namespace qz4
