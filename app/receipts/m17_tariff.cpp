// Routines 153, 154, 605-607, 845 and 846 of M17: the PKV tariff of the
// receipt's service kind, picked over its counterpart tariffs (PVKVPED),
// and the tariff marked on single positions.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/position_query.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/refund_distribution.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int row_event = 93, row_chosen_event = 137;
// Only the insurer is held fixed by this prefix, so rows of other service kinds come up too and
// are dropped one by one in 606.
constexpr int insurer_prefix = 10;         // PVKVPED key 1 from PV.UNTERN$
constexpr int receipt_position_prefix = 14;  // ABRP key 1: BEL.KJ and BEL.NR

// The designation of a listed tariff; the price text of a listed position.
wolm::str_obj listed_tariff_text, listed_price_text;

std::string kind() { return field_trimmed(dd_abr, abr::lei_art_s); }

// 153
int m17_tariff_entered()
{
    // The binding lasts only while the tariff field has the cursor: routine 147 clears F7 when
    // another field or button is entered.
    app_bind_key(fkey_slot::f7, 605,
                 ("@f7.ico,F7-PKV-Tarif zu Lei-Art: <" + kind() + ">-" + trimmed(text_of(LEI_ART_s)) + " bearbeiten!")
                     .c_str());
    md_line("Erfassung über Funktionstaste => <F7>"_cp850);
    return 1;
}

// 605
int m17_edit_tariffs()
{
    // The tariff is blanked before M23 opens, so the two fields redisplayed below show what M23
    // leaves in PVTARIF. If that is a blank tariff code, 155 refuses to save the PV side.
    app_init_record(dd_pvtarif);
    read_pkv_insurer(field_text(dd_abr, abr::pkv_unr_s));
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, field_text(dd_part, part::ext_id_s));
    set_text(*app_mask_title_var(m23_index),
             "Tarife bearbeiten für PKV-Unternehmen: "_cp850 + field_trimmed(dd_part, part::name_s));
    md_open_nested(m23_index);
    md_redisplay(m17::tariff_text);
    md_redisplay(m17::tariff_code);
    return 1;
}

// The key comes from the PVKVPED row in the variables. A failed read leaves PVTARIF blank, not
// holding the row before, and 606 takes a blank TARIF$ as a missing tariff.
void read_row_tariff()
{
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_pvkvped, pvkvped::pv_untern_s));
    set_field(dd_pvtarif, pvtarif::tarif_s, field_text(dd_pvkvped, pvkvped::tarif_s));
    if (!md_read(dd_pvtarif))
        app_init_record(dd_pvtarif);
}

// 606: a counterpart of the receipt's service kind is listed with its
// tariff's designation; a missing tariff may be entered on M23.
int m17_tariff_row()
{
    // Both sides are trimmed before they are compared. A result of 0 keeps the row out of the
    // list, and returning here also spares rows of other kinds the question below.
    if (field_trimmed(dd_pvkvped, pvkvped::kv_pd_s) != kind()) {
        wolm::row_event_result = 0;
        return 1;
    }
    read_row_tariff();
    if (field_trimmed(dd_pvtarif, pvtarif::tarif_s).empty()) {
        const int answer = md_ask("Auswahl PKV-Tarifpendant nicht möglich"_cp850,
                                  "PKV-Tarifpendant über entsprechende Maske erfassen?"_cp850);
        // Answer 1 opens M23 with the receipt's insurer already filled in, while the list is still
        // being built. The row stays listed whatever the answer; its designation is what PVTARIF
        // then holds, blank after answer 2.
        if (answer == 1) {
            caller_mask_number = 17;
            set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_abr, abr::pkv_unr_s));
            md_open_nested(m23_index);
        } else if (answer != 2) {
            app_init_record(dd_pvtarif);
        }
    }
    set_text(listed_tariff_text, field_text(dd_pvtarif, pvtarif::bez_s));
    return 1;
}

// 845: the price text of a listed position; balancing positions are not
// listed.
int m17_position_tariff_row()
{
    if (field_trimmed(dd_abrp, abrp::lei_uart_s) == balancing_subtype) {
        wolm::row_event_result = 0;
        return 1;
    }
    // The price is read from the ABRP variables, so a position of kind ZB is turned into ZE just
    // for that read and gets the price text of ZE. The untrimmed original goes back afterwards, so
    // the record again holds ZB.
    const std::string kept_kind = field_text(dd_abrp, abrp::lei_art_s);
    if (trimmed(kept_kind) == "ZB")
        set_field(dd_abrp, abrp::lei_art_s, "ZE");
    read_position_price();
    set_field(dd_abrp, abrp::lei_art_s, kept_kind);
    set_text(listed_price_text, field_text(dd_preis, preis::bez_s));
    return 1;
}

// 846: the chosen position's tariff toggled between blank and the chosen
// tariff.
int m17_toggle_position_tariff()
{
    md_read(dd_abrp);
    const std::string tariff = field_text(dd_pvtarif, pvtarif::tarif_s);
    // Any mark already there is removed, even that of a different tariff. With T1 chosen, a blank
    // position becomes T1, while one marked T2 first becomes blank and needs a second choice to
    // become T1.
    set_field(dd_abrp, abrp::pv_tv_s, trimmed(field_text(dd_abrp, abrp::pv_tv_s)).empty() ? tariff : "");
    if (!md_rewrite(dd_abrp))
        md_statement_error(" bei write <abrp>!");
    wolm::list_command = 4;
    return 1;
}

// PVTARIF must hold the chosen tariff on entry, since the title and 846 both take it from there.
// Each toggle is written at once by 846, so leaving the list takes no mark back.
void position_tariffs()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    // Position 0 with the receipt's year and number is the starting key, and the prefix keeps the
    // list within this receipt.
    set_field_number(dd_abrp, abrp::pos, 0);
    // The event number is the one the tariff list used for 606. That list has ended and cleared it
    // before 607 runs, so the two bindings do not meet.
    app_bind_event(row_event, 845);
    app_bind_event(row_chosen_event, 846);
    md_browse(dd_abrp, 1, receipt_position_prefix,
              "Tarifzuordnung aus Einzelpositionsebene für Tarif: <"_cp850 + field_trimmed(dd_pvtarif, pvtarif::tarif_s) +
                  "-" + field_trimmed(dd_pvtarif, pvtarif::bez_s) + ">",
              ";Beleg-Pos;PKV-Tarif;Brutto;Leistungsart",
              {{abrp::pos, 0, nullptr, 0},
               {abrp::pv_tv_s, -1, nullptr, 0},
               {abrp::brutto, 2, nullptr, 0},
               {-1, -1, &listed_price_text, 40}});
    app_clear_event(row_event);
    app_clear_event(row_chosen_event);
}

// 607: the chosen counterpart's tariff is the receipt's; with single
// positions its positions can be marked with it.
int m17_tariff_chosen()
{
    // 606 read a tariff for each row it listed, so PVTARIF may hold another row's tariff by now.
    // It is read again from the chosen PVKVPED row.
    read_row_tariff();
    const std::string single = text_of(C_M5_EINZELPOS_s);
    // Either letter opens the position list here, whereas 157 enables the mask's positions button
    // for X alone.
    if (single == "X" || single == "J")
        position_tariffs();
    return 1;
}

// 154
int m17_pick_tariff()
{
    // Without an insurer number there is no key to list by; the routine ends before PVTARIF or the
    // cursor is touched.
    if (field_trimmed(dd_abr, abr::pkv_unr_s).empty()) {
        md_wait("PKV-Unternehmensnummer fehlt in Datei <abr>!");
        return 1;
    }
    read_pkv_insurer(field_text(dd_abr, abr::pkv_unr_s));
    app_init_record(dd_pvkvped);
    set_field(dd_pvkvped, pvkvped::pv_untern_s, field_text(dd_abr, abr::pkv_unr_s));
    set_field(dd_pvkvped, pvkvped::kv_pd_s, field_text(dd_abr, abr::lei_art_s));
    app_bind_event(row_event, 606);
    const int r = md_browse(dd_pvkvped, 1, insurer_prefix,
                            "Auswahl Pendant-Tarife zu GKV-LeiArt: <" + kind() + ">-" + trimmed(text_of(LEI_ART_s)) +
                                " für PKV-Unternehmen <"_cp850 + field_trimmed(dd_part, part::name_s) + ">",
                            ";Tarif;Bezeichnung",
                            {{pvkvped::tarif_s, -1, nullptr, 0}, {-1, -1, &listed_tariff_text, 40}});
    app_clear_event(row_event);
    if (r == -1) {
        md_wait("Keinen Tarifdatensatz des Unternehmens gefunden!\r\nPKV-Unternehmen = " +
                field_text(dd_abr, abr::pkv_unr_s));
        return 1;
    }
    // Only 1 means a row was chosen. On any other result PVTARIF is cleared, because it may still
    // hold the tariff of a row that was merely listed, which would then pass for the receipt's
    // own.
    if (r == 1)
        app_call(607);
    else
        app_init_record(dd_pvtarif);
    md_redisplay(m17::tariff_code);
    md_redisplay(m17::tariff_text);
    md_goto(m17::save);
    return 1;
}

} // namespace

// Routines 605, 606, 845 and 846 are reached through the key and event bindings above and 607
// through app_call, so a number changed here has to change there as well.
void m17_tariff_register()
{
    app_register_routine(153, &m17_tariff_entered);
    app_register_routine(154, &m17_pick_tariff);
    app_register_routine(605, &m17_edit_tariffs);
    app_register_routine(606, &m17_tariff_row);
    app_register_routine(607, &m17_tariff_chosen);
    app_register_routine(845, &m17_position_tariff_row);
    app_register_routine(846, &m17_toggle_position_tariff);
}

} // namespace qz4
