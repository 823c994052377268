// The price list of a receipt (906, 907), the price look-up of a grid row
// (964, 965, 976, 977) and the price list kept up from the grid (975).
#include "app/receipts/position_prices.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m11_contract.h"
#include "app/frame/nested_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_vars.h"
#include "app/receipts/grid_rows.h"
#include "mask/edit_answer.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/num_round.h"

namespace qz4 {

using namespace wolm::literals;

price_period_lookup price_lookup;
int grid_enter_routine = 909;

namespace {

constexpr int event_list_enter = 137;
constexpr const char* f7_text = "@lupe.ico, Preisliste bearbeiten";
constexpr const char* entry_title = "Vertragspreis-Erfassung";

std::string padded10(std::string text)
{
    text.resize(10, ' ');
    return text;
}

// The provider's contract assignment for a service type: TYP4 "VERTV",
// type, ABR.LEI.ART$, ABR.LER as ten digits; cleared when there is none.
void read_contract_assignment(const std::string& type)
{
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, type);
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(field_number(dd_abr, abr::ler)));
    if (!md_read(dd_typ4))
        app_init_record(dd_typ4);
}

// The price position of a code in the receipt's price list.
bool read_price_position(const std::string& code)
{
    // Service type and list come from shared variables, so PREIS_LISTE$ must already belong to the
    // service type in LEI_TYP$; 965 sees to that through read_contract_assignment before its first
    // call here.
    set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preis, preis::pos_s, code);
    return md_read(dd_preis);
}

// The period just read belongs to the position looked for.
bool period_matches()
{
    // md_ok comes first so that a failed step in the file cannot match on fields left from an
    // earlier record. Service type and list are checked against LEI_TYP$ and PREIS_LISTE$, kind
    // and code against PREIS.
    return md_ok() && field_trimmed(dd_preisz, preisz::lei_typ_s) == trimmed(text_of(LEI_TYP_s)) &&
           field_text(dd_preisz, preisz::typ_s) == field_text(dd_preis, preis::typ_s) &&
           field_trimmed(dd_preisz, preisz::vertrag_s) == trimmed(text_of(PREIS_LISTE_s)) &&
           field_text(dd_preisz, preisz::pos_s) == field_text(dd_preis, preis::pos_s);
}

void open_price_list_mask(const char* title)
{
    set_text(M20_TITEL_s, title);
    md_open_nested(m20_index);
}

} // namespace

int m15_price_list_of_provider()
{
    read_contract_assignment(field_text(dd_abr, abr::lei_typ_s));
    const std::string text = field_text(dd_typ4, typ4::bez_s);
    set_text(PREIS_LISTE_s, text.substr(0, 10));
    set_text(BU_LAND_s, text);
    return 1;
}

int m15_price_list_of_partner_contract()
{
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    set_field(dd_info, info::typ_s, "SYVER");
    set_field(dd_info, info::utyp_s, field_text(dd_part, part::typ_s));
    set_field(dd_info, info::key_s, field_text(dd_part, part::vertrag_s));
    if (md_read(dd_info)) {
        const std::string key = field_text(dd_info, info::key_s);
        // The list key is the right end of a longer INFO key, unlike 906, which takes the left end
        // of a description: of thirteen characters the first three are dropped.
        set_text(PREIS_LISTE_s, key.size() > 10 ? key.substr(key.size() - 10) : key);
        set_text(BU_LAND_s, field_text(dd_info, info::wert1_s));
    } else {
        set_text(PREIS_LISTE_s, "REFER");
        set_text(BU_LAND_s, "Referenzpreisliste");
    }
    return 1;
}

int m15_grid_bind_price_list_key()
{
    md_line("F7=Bearbeitung der Preisliste");
    app_clear_event(event_list_enter);
    app_bind_key(fkey_slot::f7, 975, f7_text);
    return 1;
}

int m15_grid_find_price_period()
{
    price_lookup = price_period_lookup{};
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, field_text(dd_preis, preis::lei_typ_s));
    set_field(dd_preisz, preisz::typ_s, field_text(dd_preis, preis::typ_s));
    set_field(dd_preisz, preisz::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preisz, preisz::pos_s, field_text(dd_preis, preis::pos_s));
    const double to_date = field_number(dd_abrp, abrp::lei_bis);
    // The to-date stands in for the begin, so the search lands on a begin equal to it or on the
    // next record. With begins at 100 and 200, a to-date of 200 keeps 200; 150 lands on 200, which
    // is too late, and steps back to 100; 50 lands on 100 and steps back out of the position,
    // which the last check turns into no period.
    set_field_number(dd_preisz, preisz::g_ab, to_date);
    // When nothing follows the key, the record before it becomes the candidate, as for a to-date
    // after the last begin in the file.
    if (!md_start(dd_preisz) && !md_previous(dd_preisz)) {
        app_init_record(dd_preisz);
        return 1;
    }
    if ((!period_matches() || field_number(dd_preisz, preisz::g_ab) > to_date) && !md_previous(dd_preisz)) {
        app_init_record(dd_preisz);
        return 1;
    }
    if (!period_matches()) {
        app_init_record(dd_preisz);
        return 1;
    }
    price_lookup.price_period_found = 1;
    return 1;
}

int m15_grid_ensure_price_position()
{
    set_text(BEZ_s, field_text(dd_preis, preis::bez_s));
    if (!read_price_position(field_text(dd_abrp, abrp::lei_uart_s)))
        open_price_list_mask(entry_title);
    // PREISZ is taken as it stands, before 977 has run for this row; 965 overwrites ABR.EZP once
    // its period look-up is done.
    set_field_number(dd_abrp, abrp::abr_ezp, field_number(dd_preisz, preisz::ezp));
    return 1;
}

// 965. A visit to M20 may leave another position or price behind, so the
// position M20 left is read again and its period looked up anew; the price
// of an earlier look-up is never taken over.
int m15_grid_price_position()
{
    const int row = grid_current_row();
    const std::string cell = grid_cell(row, 3);
    const std::string code = padded10(cell.substr(0, 10));
    set_field(dd_preis, preis::pos_s, code);
    // Refused before ABRP, the price list or the key bindings are touched, so Enter and F7 stay as
    // they were.
    if (md_refused(trimmed(cell).empty(), "Bitte <Position> eintragen!", 0))
        return 1;
    // 976 takes its code from ABRP.LEI.UART$ and 977 its date from ABRP.LEI.BIS, so both are
    // filled before either is called.
    set_field(dd_abrp, abrp::lei_uart_s, code);
    set_field_number(dd_abrp, abrp::lei_bis, grid_cell_date(grid_cell(row, 2)));
    read_contract_assignment(text_of(LEI_TYP_s));
    set_text(PREIS_LISTE_s, field_text(dd_typ4, typ4::bez_s).substr(0, 10));
    set_text(BEZ_s, "");
    app_clear_event(event_list_enter);
    app_clear_key(fkey_slot::f7);
    caller_mask_number = 15;
    bool visited = false;
    if (!read_price_position(code)) {
        app_call(976);
        visited = true;
    } else {
        app_call(976);
        app_call(977);
        if (price_lookup.price_period_found != 1) {
            md_wait("Kein gültiger Preisdatensatz vorhanden zur  Leistungsart: "_cp850 + trimmed(code));
            set_field(dd_preis, preis::typ_s, code.substr(0, 5));
            open_price_list_mask(entry_title);
            visited = true;
        }
        set_text(BEZ_s, field_text(dd_preis, preis::bez_s));
    }
    if (visited) {
        if (!read_price_position(field_text(dd_preis, preis::pos_s)))
            app_init_record(dd_preis);
        // A position still missing has left PREIS cleared; the look-up runs all the same, so that
        // PREISZ does not keep the price of an earlier row.
        app_call(977);
    }
    set_field_number(dd_abrp, abrp::abr_ezp, field_number(dd_preisz, preisz::ezp));
    set_grid_cell(row, 3, field_trimmed(dd_preis, preis::pos_s));
    set_grid_cell(row, 4, trimmed(field_text(dd_preis, preis::bez_s).substr(0, 30)));
    set_grid_cell(row, 10, grid_number_text(field_number(dd_preisz, preisz::ezp), 10, 3));
    set_field_number(dd_abrp, abrp::lei_bis, grid_cell_date(grid_cell(row, 2)));
    // A period found with a price of 0 gives this message too, as the test is on the price and not
    // on price_period_found.
    if (field_number(dd_preisz, preisz::ezp) == 0)
        md_wait("Keinen Preis in <preisz> gefunden!");
    app_bind_event(event_list_enter, grid_enter_routine);
    return 1;
}

// 975. The position M20 leaves is the one it last showed, picked or saved
// in the PREIS variables.
int m15_grid_edit_price_list()
{
    read_contract_assignment(text_of(LEI_TYP_s));
    set_text(PREIS_LISTE_s, field_text(dd_typ4, typ4::bez_s).substr(0, 10));
    caller_mask_number = 0;
    app_clear_key(fkey_slot::f7);
    const std::string typed = text_of(wolm::field_text);
    if (trimmed(typed).empty()) {
        md_wait("<Ziffer> fehlt!");
        return 1;
    }
    set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_preis, preis::pos_s, typed);
    caller_mask_number = 15;
    open_price_list_mask("Preisliste pflegen");
    app_bind_event(2, 577);
    if (!md_read(dd_preis))
        app_init_record(dd_preis);
    // Uses PREISZ as M20 left it; 977 is not run here, so the row's to-date plays no part. A price
    // of 13.04 with a factor of 2 gives 26.08; the row's quantity is not read.
    const double amount = wolm::__num_round(-2, field_number(dd_preisz, preisz::ezp) * 1 * taken_over_factor);
    const std::string code = field_trimmed(dd_preis, preis::pos_s);
    // A cleared PREIS gives an empty code; the answer is then not set, so the typed code is not
    // replaced by blanks.
    if (!code.empty()) {
        wolm::event_answer = 2;
        set_text(wolm::event_answer_text, code);
    }
    const int row = grid_current_row();
    set_grid_cell(row, 7, grid_number_text(amount, 12, 2));
    set_grid_cell(row, 11, grid_number_text(field_number(dd_abr, abr::bh_satz), 6, 2));
    set_grid_cell(row, 12, grid_number_text(field_number(dd_abr, abr::pv_satz), 6, 2));
    grid_redraw();
    app_bind_key(fkey_slot::f7, 975, f7_text);
    return 1;
}

void position_prices_register()
{
    // 965 reaches 976 and 977 through app_call, and F7 is bound to 975 by number, so a number
    // changed here must change there too.
    app_register_routine(906, &m15_price_list_of_provider);
    app_register_routine(907, &m15_price_list_of_partner_contract);
    app_register_routine(964, &m15_grid_bind_price_list_key);
    app_register_routine(965, &m15_grid_price_position);
    app_register_routine(975, &m15_grid_edit_price_list);
    app_register_routine(976, &m15_grid_ensure_price_position);
    app_register_routine(977, &m15_grid_find_price_period);
}

} // namespace qz4
