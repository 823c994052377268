// M31: the contract terms of the price list (routines 271-275, 691). A
// term is a TYP5 record: type, price kind, "LGAB ", list, the from-date's
// digits; its text holds the to-date twice, "to;to" ("0;0" when open).
#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/contract_mask.h"
#include "app/prices/contract_records.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Picks, checks and stores the dates of a price list's contract terms. A chosen term goes from the
// TYP5 record variables into G_AB and G_BIS, the checks run on those two numbers while the user
// edits them, and saving turns them back into a record key and text. A G_AB of 0 means that no
// term is set, and a G_BIS of 0 that the term is open. The write button follows the state of G_AB.
wolm::str_obj term_from_column;

namespace {

void goto_field(int field) { app_goto_field(m31_index, field); }

void show_dates()
{
    for (int f : {m31::term_from, m31::term_to, m31::period_from, m31::period_to})
        md_redisplay(f);
}

} // namespace

int m31_term_from_column()
{
    set_text(term_from_column, md_date_shown(text_number(field_text(dd_typ5, typ5::typ5_s))));
    return 1;
}

int m31_pick_term()
{
    // The key is built for date 0 and its date part is then blanked, so only the parts before the
    // date narrow the list.
    set_contract_record_key(term_record, 0);
    set_field(dd_typ5, typ5::typ5_s, "");
    app_bind_event(dd_typ5, 691);
    const int result = price_list(dd_typ5, 0, 25, 7, 18, "Auswahl <Gültig-ab>-Datum"_cp850, ";La-von;La-bis",
                                  {{-1, -1, 10, &term_from_column}, {typ5::bez_s, -1, 8}});
    app_clear_event(dd_typ5);
    // Both buttons go off before the result is looked at, so an empty or abandoned list leaves
    // them off.
    enable_fields(m31_index, {m31::doc_show, m31::term_write}, false);
    if (result == -1) {
        md_wait("Kein <Gültig-ab>-Datensatz gefunden!"_cp850);
        goto_field(m31::term_from);
    } else if (result == 1) {
        enable_fields(m31_index, {m31::term_write}, true);
        G_AB = text_number(field_text(dd_typ5, typ5::typ5_s));
        G_BIS = text_number(first_text_field(field_text(dd_typ5, typ5::bez_s)));
        show_dates();
        // The dates must be taken over before this read, because it loads the document record into
        // the same TYP5 variables.
        if (read_contract_record(document_record, static_cast<int32_t>(G_AB)) &&
            !blank(field_text(dd_typ5, typ5::bez_s)))
            enable_fields(m31_index, {m31::doc_show}, true);
        goto_field(m31::doc_link);
    } else if (result == 0) {
        G_AB = 0;
        G_BIS = 0;
        show_dates();
        app_refuse_input();
    }
    return 1;
}

int m31_enter_from_date()
{
    enable_fields(m31_index, {m31::term_write}, G_AB != 0);
    return 1;
}

int m31_check_from_date()
{
    if (G_AB == 0 && refused("bitte ein gültiges Datum erfassen!"_cp850, true))
        return 1;
    enable_fields(m31_index, {m31::term_write}, true);
    return 1;
}

int m31_check_to_date()
{
    // An open end (0) and a to-date equal to the from-date both pass.
    if (G_BIS != 0 && G_BIS < G_AB) {
        G_BIS = 0;
        md_wait("Bis-Datum darf nicht kleiner als <Von-Datum> sein!", true);
        md_back_to_field();
    }
    return 1;
}

int m31_save_term()
{
    if (contract_key_refused())
        return 1;
    if (md_refused_at(m31_index, G_AB == 0, "<Gültig ab> fehlt!"_cp850, m31::term_from))
        return 1;
    set_contract_record_key(term_record, static_cast<int32_t>(G_AB));
    set_field(dd_typ5, typ5::bez_s, date_str(G_BIS) + ";" + date_str(G_BIS));
    // Success is judged by the failure counter: if routine 692 raises it, the typed changes stay
    // unsettled.
    const int failures = code_writes.code_write_failures;
    app_call(692);
    if (code_writes.code_write_failures == failures)
        md_changes_settled();
    return 1;
}

} // namespace qz4
