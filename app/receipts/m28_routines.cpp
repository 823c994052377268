// Routines 248-251 and 668 of M28, with the year sums of a tariff.
#include "app/receipts/m28_tariff_contributions.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/receipt_tariff_rows.h"
#include "app/receipts/receipt_texts.h"
#include "mask/lst_globals.h"
#include "runtime/con_colour.h"
#include "runtime/cp850_text.h"
#include "win/look_palette.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int receipt_read_event = 2;

// While the list is open: the receipt's service kind, the number of the
// sum row, and the tariff chosen with its designation. Reset when the list
// opens and when it is done.
struct tariff_list {
    std::string receipt_kind;
    int sum_row = 0;
    bool tariff_chosen = false;
    std::string chosen_tariff, chosen_designation;
};
tariff_list listed;

int m28_init()
{
    if (!app_call(513))
        return 1;
    set_text(M15_BUT_PKV_TV_s, "Beiträge+Leistungen"_cp850);
    return 1;
}

int m28_after_build()
{
    md_goto(m28::amount);
    return 1;
}

// 250: an amount leaves the mask.
int m28_amount_left()
{
    if (md_refused(field_number(dd_abr, abr::re_netto) == 0, "<Rechnungsbetrag> fehlt!", 0))
        return 1;
    md_leave_or_end();
    return 1;
}

// The colours of the rows the markers "\3" to "\6" select, and of the bar
// (class 5). On the bar a marked row shows its class's text colour as
// background, so the bar's text colour differs from the marked rows'.
constexpr int bar_class = 5;
void list_colours()
{
    md_list_palette();
    const int classes[4][2] = {{2, 15}, {4, 15}, {15, 5}, {0, 6}};
    for (int c = 0; c < 4; ++c) {
        wolm::colour_class[3 + c][0] = classes[c][0];
        wolm::colour_class[3 + c][1] = classes[c][1];
    }
}

// The invoice total and expected benefit of the person's receipts of the
// year on the tariff of the PVTARBER variables (ABR key 3).
tariff_year_sums year_sums(const std::string& year)
{
    tariff_year_sums sums;
    const double person = field_number(dd_pvtarber, pvtarber::bhnr);
    const std::string family = field_text(dd_pvtarber, pvtarber::ber_s);
    const std::string tariff = field_text(dd_pvtarber, pvtarber::tarif_s);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::bhe_ber_s, family);
    for (bool ok = md_start(dd_abr, 3);
         ok && field_number(dd_abr, abr::qz4_nr) == person && field_text(dd_abr, abr::bhe_ber_s) == family;
         ok = md_next(dd_abr, 3)) {
        if (field_text(dd_abr, abr::pv_tarif_s) != tariff || field_text(dd_abr, abr::re_dat).substr(0, 4) != year)
            continue;
        tariff_add_receipt(sums, field_trimmed(dd_abr, abr::abr_typ_s), md_cents_of_field(dd_abr, abr::re_netto),
                           md_cents_of_field(dd_abr, abr::bh_erst), md_cents_of_field(dd_abr, abr::pv_satz));
    }
    return sums;
}

bool contracts_tariff()
{
    return field_text(dd_pvtarber, pvtarber::pkv_nr_s) == field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) &&
           field_number(dd_pvtarber, pvtarber::bhnr) == field_number(dd_pkvzeit, pkvzeit::bhnr) &&
           field_text(dd_pvtarber, pvtarber::ber_s) == field_text(dd_pkvzeit, pkvzeit::ber_s) &&
           field_number(dd_pvtarber, pvtarber::von) == field_number(dd_pkvzeit, pkvzeit::von);
}

// The row of the tariff in the PVTARBER variables; false when the tariff
// itself is not stored (no row).
bool tariff_row_of(const std::string& year, tariff_row_values& v)
{
    const std::string insurer = field_text(dd_pkvzeit, pkvzeit::pkv_nr_s);
    const std::string tariff = field_text(dd_pvtarber, pvtarber::tarif_s);
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, insurer);
    set_field(dd_pvtarif, pvtarif::tarif_s, tariff);
    const bool found = md_read(dd_pvtarif);
    if (!found)
        app_init_record(dd_pvtarif);
    app_init_record(dd_pvkvped);
    set_field(dd_pvkvped, pvkvped::pv_untern_s, insurer);
    set_field(dd_pvkvped, pvkvped::tarif_s, tariff);
    set_field(dd_pvkvped, pvkvped::kv_pd_s, listed.receipt_kind);
    if (!md_read(dd_pvkvped))
        app_init_record(dd_pvkvped);
    if (!found)
        return false;
    v = {};
    v.tariff = field_text(dd_pvtarif, pvtarif::tarif_s);
    v.statutory_kind = field_text(dd_pvkvped, pvkvped::kv_pd_s);
    v.designation = field_text(dd_pvtarif, pvtarif::bez_s);
    v.marker = trimmed(v.statutory_kind) == trimmed(listed.receipt_kind) ? "\\3" : "";
    const int64_t premium = md_cents_of_field(dd_pvtarber, pvtarber::mo_beit);
    if (field_trimmed(dd_pvtarber, pvtarber::anwar_tv_s) == "X") {
        v.waiting = premium;
    } else {
        v.monthly = premium;
        v.year = year_sums(year);
    }
    return true;
}

// The rows of the contract's tariffs and the sum row; their count.
int contribution_rows(const std::string& year)
{
    int n = 0;
    int64_t monthly = 0, waiting = 0;
    tariff_year_sums years;
    for (bool ok = true; ok && contracts_tariff(); ok = md_next(dd_pvtarber, 2)) {
        tariff_row_values v;
        if (!tariff_row_of(year, v))
            continue;
        monthly += v.monthly;
        waiting += v.waiting;
        years.invoice += v.year.invoice;
        years.benefit += v.year.benefit;
        md_set_row(++n, tariff_row(v));
    }
    md_set_row(++n, tariff_sum_row(monthly, waiting, years));
    return n;
}

// 249: the contract's tariffs listed; the one chosen becomes the receipt's.
int m28_contributions()
{
    // The receipt's after-read routine would load every receipt the year
    // sums read; it is bound again afterwards as it was.
    const int after_read = app_event_routine(receipt_read_event);
    app_clear_event(receipt_read_event);
    const std::string receipt = md_record_text(dd_abr);
    const std::string year = field_text(dd_abr, abr::re_dat).substr(0, 4);
    listed = tariff_list{};
    listed.receipt_kind = field_text(dd_abr, abr::lei_art_s);
    app_init_record(dd_pvtarber);
    set_field(dd_pvtarber, pvtarber::pkv_nr_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    set_field_number(dd_pvtarber, pvtarber::bhnr, field_number(dd_pkvzeit, pkvzeit::bhnr));
    set_field(dd_pvtarber, pvtarber::ber_s, field_text(dd_pkvzeit, pkvzeit::ber_s));
    set_field_number(dd_pvtarber, pvtarber::von, field_number(dd_pkvzeit, pkvzeit::von));
    if (md_start(dd_pvtarber, 2)) {
        list_colours();
        listed.sum_row = contribution_rows(year);
        app_bind_event(137, 668);
        md_array_list(listed.sum_row, "Beiträge + Leistungen nach PKV-Tarifen für: "_cp850 + trimmed(text_of(NAME_s)),
                      "PKV-Tarif;=GKV;@Mon-Beitrag;@Anwart-Beitrag;@KJ-Rechn;@PKV-Leist;Tarif-Bezeichnung", "\\",
                      bar_class);
        app_clear_event(137);
    }
    // The receipt as it was in the mask: the stored one is read for the
    // later rewrite, the values in the mask stay.
    md_put_record_text(dd_abr, receipt);
    if (!md_read(dd_abr))
        md_statement_error(" bei read <abr>. Datensatz noch nicht gespeichert!");
    md_put_record_text(dd_abr, receipt);
    // Left without a choice, the receipt keeps its tariff.
    if (listed.tariff_chosen) {
        set_field(dd_abr, abr::pv_tarif_s, listed.chosen_tariff);
        set_text(PKV_TARIF_s, listed.chosen_designation);
    }
    if (after_read != 0)
        app_bind_event(receipt_read_event, after_read);
    listed = tariff_list{};
    md_redisplay();
    return 1;
}

// 668: Enter on a row takes its tariff when it fits the receipt's kind;
// the sum row is no tariff.
int m28_row_chosen()
{
    const std::string row = md_row(wolm::list_row);
    if (wolm::list_row == listed.sum_row || trimmed(tariff_row_cell(row, 2)) != trimmed(listed.receipt_kind)) {
        md_beep();
        md_wait("Auswahl nicht möglich!"_cp850);
        return 1;
    }
    listed.chosen_tariff = tariff_row_cell(row, 1);
    listed.chosen_designation = tariff_row_cell(row, 7);
    listed.tariff_chosen = true;
    nav_request = 1;
    wolm::list_command = 2;
    return 1;
}

} // namespace

int m28_register()
{
    app_register_builder(m28_index, &m28_build_mask);
    app_register_routine(248, &m28_init);
    app_register_routine(249, &m28_contributions);
    app_register_routine(250, &m28_amount_left);
    app_register_routine(251, &m28_after_build);
    app_register_routine(668, &m28_row_chosen);
    return 1;
}

} // namespace qz4
