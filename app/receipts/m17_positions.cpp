// Routines 156 and 611 of M17: the receipt's positions listed; Return (or
// a single click) books the chosen position's refund by hand on M34, a
// double click shows the position on M36.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_money.h"
#include "app/masterdata/md_nested.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/money_share.h"
#include "app/receipts/position_query.h"
#include "app/receipts/position_refund_masks.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int row_event = 93;
constexpr int receipt_position_prefix = 14;  // ABRP key 1: BEL.KJ and BEL.NR
constexpr int double_click = 2;

wolm::str_obj listed_price_text;

// 611
int m17_position_row()
{
    read_position_price();
    set_text(listed_price_text, field_text(dd_preis, preis::bez_s));
    return 1;
}

// The expected refund of a side of the position in the variables: rate x
// gross / 100, rounded; 0 unless the gross is positive.
double expected_refund(int rate_field)
{
    const int64_t gross = md_cents_of_field(dd_abrp, abrp::brutto);
    return gross > 0 ? static_cast<double>(cents_share_less(gross, md_cents_of_field(dd_abrp, rate_field), 0)) / 100.0
                     : 0;
}

void book_by_hand()
{
    read_position_price();
    set_text(*app_mask_title_var(m34_index),
             "Korrekturbuchung für Beleg: <"_cp850 + md_number_text(field_number(dd_abr, abr::bel_nr)) + ">, Pos <" +
                 md_number_text(field_number(dd_abrp, abrp::pos)) + ">, Leistungsart <" +
                 field_text(dd_abrp, abrp::lei_uart_s) + "-" + field_text(dd_preis, preis::bez_s) + ">");
    M34_BH_ERST_ALT = expected_refund(abrp::bh_satz);
    M34_PV_ERST_ALT = expected_refund(abrp::pv_satz);
    md_open_nested(m34_index);
}

// 156
int m17_positions()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    app_bind_event(row_event, 611);
    const int r = md_browse(
        dd_abrp, 1, receipt_position_prefix,
        "Abrechnungspositionen zu Beleg: " + md_number_text(field_number(dd_abr, abr::bel_kj)) + "-" +
            md_number_text(field_number(dd_abr, abr::bel_nr)),
        ";Pos;Lei-Dat;L-Art;L-Uart;Lei-Bez;Meng;Fakt;Brutto;BH-Erst;PV-Erst;Dif;BHSt;PVSt;BH-S;PV-S",
        {{abrp::pos, 0, nullptr, 0},        {abrp::lei_dat, -2, nullptr, 0},  {abrp::lei_art_s, -1, nullptr, 0},
         {abrp::lei_uart_s, -1, nullptr, 0}, {-1, -1, &listed_price_text, 30}, {abrp::men, 0, nullptr, 0},
         {abrp::faktor, 2, nullptr, 0},      {abrp::brutto, 2, nullptr, 0},    {abrp::bh_erst, 2, nullptr, 0},
         {abrp::pv_erst, 2, nullptr, 0},     {abrp::su_dif, 2, nullptr, 0},    {abrp::bh_stat_s, -1, nullptr, 0},
         {abrp::pv_stat_s, -1, nullptr, 0},  {abrp::bh_satz, 0, nullptr, 0},   {abrp::pv_satz, 0, nullptr, 0}});
    const bool opened_by_double_click = wolm::list_click_kind == double_click;
    app_clear_event(row_event);
    if (r == -1) {
        md_wait("Kein Datensatz zur Belegnummer " + md_number_text(field_number(dd_abr, abr::bel_nr)) +
                "gefunden!");
        return 1;
    }
    if (r != 1)
        return 1;
    if (opened_by_double_click) {
        read_position_price();
        md_open_nested(m36_index);
    }
    else
        book_by_hand();
    return 1;
}

} // namespace

void m17_positions_register()
{
    app_register_routine(156, &m17_positions);
    app_register_routine(611, &m17_position_row);
}

} // namespace qz4
