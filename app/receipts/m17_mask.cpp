// The builder of M17, the refund mask.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m17_refund_mask.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the refund mask: receipt data on top, one framed block each for the Beihilfe and the
// private insurance refund, then totals, payment date and buttons. Most fields are bound directly
// to variables of the ABR record, so the mask shows and changes the record itself without a
// copying step. The local helpers amount and rate give numbers one common format. Fields count in
// the order they are added, as the numbers at the line ends show, so an insertion shifts those
// after it.
wolm::str_obj ABGERECHNET_s, M17_ABR_FAEH_s, BUT_M17_KUERZ_BH_s, BUT_M17_KUERZ_PV_s, B_17_PV_TARIF_s,
    BUT_M17_WRITE_s, BUT_M17_POS_s;
double KUEG_KJ = 0;

namespace {

// 147 is the entry routine of two amounts, the payment date and the last two buttons; 126 that of
// the two KUERZ buttons.
constexpr int enter_routine = 147, button_enter_routine = 126;

// The first two digits of a position are the row and the last three the column: "10036" puts
// "Eigenanteil" on row 10, column 36, left of the amount at column 48.
const mask_label_decl labels[] = {
    {"03002", "Abrechnungsart"},     {"04002", "Belegbetrag"},        {"05002", "Rechnungssteller"},
    {"06002", "Rechnungsdatum/-Nr"}, {"07002", "Leistung vom/bis"},   {"09003", "Abrechn-fäh-Betrag"_cp850},
    {"10003", "Beh-fäh"_cp850},      {"10036", "Eigenanteil"},        {"11003", "Erstattungsbetrag"},
    {"14003", "Erstattungsbetrag"},  {"15003", "PKV-fäh"_cp850},      {"15036", "Eigenanteil"},
    {"19002", "Summe Einzelposit."}, {"20002", "Rechnungszahldatum"}, {"21002", "Erst-Dif"},
};

const mask_frame_decl frames[] = {
    {"0800112074S09ÇL"_cp850, "Erstattung Beihilfestelle / Kostenerstattungskrankenkasse"},
    {"1300117074S09ÇL"_cp850, "Erstattung Privatkrankenversicherung"},
};

// An amount (picture "$.$$$.$$#,##"), entered or shown only.
void amount(md_layout& l, int row, int column, wolm::str_obj* var, int entry = 0, int exit = 0, bool entered = false)
{
    // The length 9 counts digits, not picture characters: seven places before the comma and two
    // after it.
    md_field_spec f{row, column, 9, 'D', 'N', entry, exit};
    f.decimals = 2;
    f.picture = "$.$$$.$$#,##";
    f.enabled = entered;
    l.add(f, var);
}

// A rate in percent ("50,00"), right of an amount: an amount's entry is
// drawn wider than its field, so the rate stands two columns off it.
void rate(md_layout& l, int row, int column, wolm::str_obj* var)
{
    // Five digits here are three before the comma and two after, enough for "100,00".
    md_field_spec f{row, column, 5, 'D', 'N'};
    f.decimals = 2;
    f.picture = "$$#,##";
    f.enabled = false;
    l.add(f, var);
}

} // namespace

int m17_build_mask()
{
    wolm::str_obj** abr = dd_record_vars(dd_abr);
    wolm::str_obj** tariff = dd_record_vars(dd_pvtarif);
    md_layout l;
    l.shown(1, 2, 40, 'A', &ABGERECHNET_s);                                         // 1
    l.shown(3, 21, 1, 'A', abr[abr::abr_faeh_s]);                                   // 2
    l.shown(3, 23, 51, 'A', &M17_ABR_FAEH_s);                                       // 3
    amount(l, 4, 21, abr[abr::re_netto]);                                           // 4
    l.shown(5, 21, 53, 'A', abr[abr::ler_nam_s]);                                   // 5
    l.shown(6, 21, 8, 'D', abr[abr::re_dat]);                                       // 6
    l.shown(6, 33, 20, 'A', abr[abr::re_nr_s]);                                     // 7
    l.shown(7, 21, 8, 'D', abr[abr::lei_von]);                                      // 8
    l.shown(7, 33, 8, 'D', abr[abr::lei_bis]);                                      // 9
    // bhfae_betr is bound twice: it is entered here and only shown in field 13, so both fields
    // stand for one value.
    amount(l, 9, 21, abr[abr::bhfae_betr], enter_routine, 148, true);               // 10
    rate(l, 9, 37, abr[abr::bh_satz]);                                              // 11
    l.button(9, 45, 28, button_enter_routine, 149, &BUT_M17_KUERZ_BH_s);            // 12
    amount(l, 10, 21, abr[abr::bhfae_betr]);                                        // 13
    amount(l, 10, 48, abr[abr::bh_eig]);                                            // 14
    // Entry routine 0 means none is given here; only routine 150 is attached, on leaving the
    // field.
    amount(l, 11, 21, abr[abr::bh_erst], 0, 150, true);                             // 15
    amount(l, 14, 21, abr[abr::pv_erst], enter_routine, 151, true);                 // 16
    rate(l, 14, 37, abr[abr::pv_satz]);                                             // 17
    l.button(14, 45, 28, button_enter_routine, 152, &BUT_M17_KUERZ_PV_s);           // 18
    amount(l, 15, 21, abr[abr::pvf_betr]);                                          // 19
    amount(l, 15, 48, abr[abr::pv_eig]);                                            // 20
    // The tariff button has its own entry routine, 153, in place of the shared ones.
    l.button(16, 3, 30, 153, 154, &B_17_PV_TARIF_s);                                // 21
    l.shown(16, 35, 10, 'A', tariff[pvtarif::tarif_s]);                             // 22
    l.shown(16, 46, 27, 'A', tariff[pvtarif::bez_s]);                               // 23
    amount(l, 19, 21, abr[abr::ezp_su]);                                            // 24
    md_field_spec paid{20, 21, 8, 'D', 'D', enter_routine, 0};
    // The cursor moves on by itself once all eight places of the date are filled.
    paid.leave_when_full = true;
    l.add(paid, abr[abr::re_zah_dat]);                                              // 25
    amount(l, 21, 21, abr[abr::su_diff]);                                           // 26
    l.button(23, 3, 22, enter_routine, 155, &BUT_M17_WRITE_s);                      // 27
    l.button(23, 30, 30, enter_routine, 156, &BUT_M17_POS_s);                       // 28
    return l.build(m17_index, labels, frames);
}

} // namespace qz4
