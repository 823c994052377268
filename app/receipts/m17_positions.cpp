// Routines 156 and 611 of M17: the receipt's positions listed; choosing a
// row (Return, a click on the bar's row, a double click) books the
// position's refund by hand on M34; F7 or the right mouse button on a row
// shows that position on M36 and the list goes on. The first click of a
// double click already chooses, so M36 has keys of its own.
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
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/money_share.h"
#include "app/receipts/position_query.h"
#include "app/receipts/position_refund_masks.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/msg_sink.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int row_event = 93;
constexpr int receipt_position_prefix = 14;  // ABRP key 1: BEL.KJ and BEL.NR
constexpr int event_f7 = wolm::event_list_fkey_first + 7;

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

// The title of a mask over the position in the variables: what it does,
// then the receipt, the position and its service kind with the price text.
void title_position_mask(int index, const std::string& what)
{
    set_text(*app_mask_title_var(index),
             what + " für Beleg: <"_cp850 + md_number_text(field_number(dd_abr, abr::bel_nr)) + ">, Pos <" +
                 md_number_text(field_number(dd_abrp, abrp::pos)) + ">, Leistungsart <" +
                 field_trimmed(dd_abrp, abrp::lei_uart_s) + "-" + field_trimmed(dd_preis, preis::bez_s) + ">");
}

void book_by_hand()
{
    read_position_price();
    title_position_mask(m34_index, "Korrekturbuchung");
    M34_BH_ERST_ALT = expected_refund(abrp::bh_satz);
    M34_PV_ERST_ALT = expected_refund(abrp::pv_satz);
    md_open_nested_keys_lent(m34_index);
}

// F7 or the right mouse button on a row: that row's position on M36. The
// mask opens when the button is released, so the release stays with the
// list and never reaches M36 as a key.
void show_position()
{
    wolm::__lst_db_reread_row(nullptr);
    read_position_price();
    title_position_mask(m36_index, "Position bearbeiten");
    md_open_nested_keys_lent(m36_index);
}

// The right button pressed on a row: taken (without it the list would
// end), the release shows the position.
void right_button_pressed() {}

constexpr int list_events[] = {row_event, event_f7, wolm::event_list_right_click, wolm::event_list_right_release};

// 156
int m17_positions()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    app_bind_event(row_event, 611);
    app_bind_event_call(event_f7, &show_position);
    app_bind_event_call(wolm::event_list_right_click, &right_button_pressed);
    app_bind_event_call(wolm::event_list_right_release, &show_position);
    wolm::msg_emit(wolm::msg_line,
                   "<Return>/Mausklick = Korrekturbuchung, <F7>/rechte Maustaste = Position bearbeiten");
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
    for (int event : list_events)
        app_clear_event(event);
    wolm::msg_emit(wolm::msg_line, "");
    if (r == -1) {
        md_wait("Kein Datensatz zur Belegnummer " + md_number_text(field_number(dd_abr, abr::bel_nr)) +
                "gefunden!");
        return 1;
    }
    if (r != 1)
        return 1;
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
