// The picks of M15: service kind, prescriber, provider, billing agent and
// billability from their lists, F7 on the service kind, the provider's
// contract (price list) and its billing agent (124-137, 579-586).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_contract.h"
#include "app/frame/nested_mask.h"
#include "app/prices/code_masks.h"
#include "app/prices/price_vars.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Lets the user fill the receipt from lists: service kind, prescriber, provider, billing agent and
// billability. Each pick sets a start key, browses, and writes code and text into the ABR record
// and the display variables; a pick without a result mostly clears them and returns to the field.
// The service kind comes first, because it decides which fields are open and which partners the
// provider list offers. Choosing a provider can lead on to its price list contract (583 or 579)
// and to its billing agent.
constexpr int receipt_row_event = 93, list_choice_event = 137;
constexpr int partner_name_key = 3;  // TYP$ + NAME$ + VNAME$
// The partner type takes the first five characters of the key, so comparing that many keeps a list
// to one type.
constexpr int type_prefix = 5;

double receipt(int field) { return field_number(dd_abr, field); }

// 124: entering the service-kind button.
int m15_bind_f7_master()
{
    caller_mask_number = 15;
    // F13 may still be bound from the amount field, so it is taken away on entry here.
    m15_unbind({fkey_slot::f13});
    app_bind_key(fkey_slot::f7, 580, "@F7.ico,F7-Bearbeitung/Neuanlage einer Leistungsart");
    return 1;
}

// 128: entering a partner button; F7 maintains the partners of its kind.
int m15_bind_f7_partner()
{
    caller_mask_number = 15;
    const std::string name = m15_current_field_name();
    // Routine 561 reads this name later to find out which of the three buttons F7 was pressed on.
    set_text(calling_field_name, name);
    const char* what = name == "BUT_M15_VERORDN$" ? "eines Verordners"
                       : name == "BUT_M15_LER$"   ? "eines Leistungserbringers"
                                                  : "eines Leistungsabrechners";
    app_bind_key(fkey_slot::f7, 561, ("@f7.ico,F7-Bearbeitung/Neuanlage " + std::string(what)).c_str());
    return 1;
}

// 582: no service kind: the receipt loses what depended on it.
int m15_clear_receipt_data()
{
    // Changes only the record variables in memory; nothing is written to a file here.
    app_init_record(dd_bhsatz);
    app_init_record(dd_pkvzeit);
    for (int f : {abr::ler, abr::verord_id, abr::lar, abr::bh_stell, abr::bh_satz, abr::pv_satz, abr::re_dat,
                  abr::re_zah_dat, abr::lei_von, abr::lei_bis})
        set_field_number(dd_abr, f, 0);
    for (int f : {abr::ler_nam_s, abr::re_nr_s, abr::pkv_unr_s})
        set_field(dd_abr, f, "");
    set_text(LAR_s, "");
    set_text(PKV_NAME_s, "");
    md_redisplay();
    return 1;
}

// The kind's short text (TYP2 "LETYP"), cleared when missing.
void read_kind_short_text()
{
    set_field(dd_typ2, typ2::typ1_s, "LETYP");
    set_field(dd_typ2, typ2::typ2_s, field_text(dd_abr, abr::lei_art_s));
    // A missing text clears the record, so the short text of the previously chosen kind cannot
    // stay in use.
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
}

// 125
int m15_pick_service_kind()
{
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(LEI_TYP_s));
    // The empty third part starts the list at the first code, and the prefix length 10 keeps it
    // within "SYLEA" and the current type.
    set_field(dd_typ3, typ3::typ3_s, "");
    m15_unbind_receipt_texts();
    const int r = md_browse(dd_typ3, 1, 10, "Auswahl Leistungsart", ";Code;Bezeichnung",
                            {{typ3::typ3_s, -1, nullptr, 0}, {typ3::bez_s, -1, nullptr, 0}});
    // Bound again directly after the list, ahead of the returns below, so no outcome leaves the
    // receipt texts switched off.
    m15_bind_receipt_texts();
    // The check results belonged to the earlier kind and are emptied whatever the list returns.
    set_text(M15_BEIZ_PRUEF_OK_s, "");
    set_text(M15_PKVZ_PRUEF_OK_s, "");
    if (r != 1) {
        set_field(dd_abr, abr::lei_art_s, "");
        set_text(LEI_ART_s, "");
        // Routine 582 removes partners, rates and dates, which have no meaning without a kind. If
        // it fails, the message and the return to the field are left out.
        if (!app_call(582))
            return 1;
        md_wait("Bitte Leistungsart auswählen"_cp850);
        md_back_to_field();
        return 1;
    }
    // A new kind needs a new provider.
    set_field_number(dd_abr, abr::ler, 0);
    set_field(dd_abr, abr::ler_nam_s, "");
    set_field(dd_abr, abr::lei_art_s, field_text(dd_typ3, typ3::typ3_s));
    set_text(LEI_ART_s, field_text(dd_typ3, typ3::bez_s));
    read_kind_short_text();
    const std::string kind = m15_kind();
    if (kind == "RP") {
        // For this kind one date serves for all: both ends of the service period and the payment
        // date are copied from the invoice date. While that date is still 0, the three become 0 as
        // well.
        for (int f : {abr::lei_von, abr::lei_bis, abr::re_zah_dat})
            set_field_number(dd_abr, f, receipt(abr::re_dat));
        m15_enable({m15::service_from, m15::net_amount}, true);
        m15_enable(m15::service_to, false);
        md_redisplay(m15::payment_date);
        // The agent is dropped and its button closed, so no billing agent from an earlier kind
        // stays in the receipt.
        set_text(LAR_s, "");
        set_field_number(dd_abr, abr::lar, 0);
        m15_enable(m15::agent_button, false);
        set_text(M15_DATUM_s, "Verordnungsdatum");
    } else if (kind == "BF") {
        m15_unbind_receipt_texts();
        const bool go_on = app_call(581);
        // The texts are bound again before the result is looked at, so a failed 581 does not leave
        // them unbound.
        m15_bind_receipt_texts();
        if (!go_on)
            return 1;
        m15_enable({m15::service_from, m15::service_to}, false);
    } else {
        // Opens again what an earlier choice of "RP" or "BF" may have closed; those branches
        // switch off one or both of the service dates.
        m15_enable({m15::service_from, m15::service_to, m15::invoice_date, m15::payment_target, m15::payment_date},
                   true);
        m15_enable(m15::agent_button, !m15_locked(text_of(C_M5_LAR_s)));
        set_text(M15_DATUM_s, "Rechnungsdatum");
    }
    md_redisplay();
    m15_goto(m15::invoice_date);
    return 1;
}

// 580: F7 on the service kind: the service kinds of the type in M43.
int m15_edit_service_kinds()
{
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(LEI_TYP_s));
    // The empty code doubles as a marker: if it is still empty after M43 closes, no kind was
    // chosen.
    set_field(dd_typ3, typ3::typ3_s, "");
    set_text(M43_TITEL_s, "Leistungsart erfassen/bearbeiten");
    set_text(B_M43_TYP3_s, "Leistungsart");
    md_open_nested(m43_index);
    const bool chosen = !field_trimmed(dd_typ3, typ3::typ3_s).empty();
    // Leaving M43 without a choice also removes the kind the receipt had before, together with its
    // text.
    set_field(dd_abr, abr::lei_art_s, chosen ? field_text(dd_typ3, typ3::typ3_s) : "");
    set_text(LEI_ART_s, chosen ? field_text(dd_typ3, typ3::bez_s) : "");
    md_redisplay(m15::kind);
    md_redisplay(m15::kind_text);
    if (chosen)
        m15_goto(m15::invoice_date);
    return 1;
}

// A partner list over PART key 3 of one type.
int partner_list(const std::string& type, const std::string& title, const std::string& header,
                 std::initializer_list<wolm::browse_column_group> columns)
{
    // The record is emptied before the type is set, so the list starts at the first partner of
    // that type and not at the partner read last.
    app_init_record(dd_part);
    set_field(dd_part, part::typ_s, type);
    set_field(dd_part, part::name_s, "");
    set_field(dd_part, part::vname_s, "");
    m15_unbind_receipt_texts();
    // The row event is bound for receipt lists; left active, its filter would run on partner rows.
    app_clear_event(receipt_row_event);
    const int r = md_browse(dd_part, partner_name_key, type_prefix, title, header, columns);
    m15_bind_receipt_texts();
    return r;
}

// 129
int m15_pick_prescriber()
{
    m15_unbind({fkey_slot::f7});
    const std::string kind = m15_kind();
    // These three kinds list partners of type "ZB"; the others list type "AB". The service kind
    // itself is not used as the type here, unlike in m15_pick_provider().
    const bool dental = kind == "KB" || kind == "ZE" || kind == "ZB";
    const int r = partner_list(dental ? "ZB" : "AB", "Auswahl Zahlungsempfänger"_cp850, ";;Typ;Nr;Name;Vorname;Ort",
                               {{part::id, 0, nullptr, 0},
                                {part::typ_s, -1, nullptr, 0},
                                {part::id, 0, nullptr, 0},
                                {part::name_s, -1, nullptr, 15},
                                {part::vname_s, -1, nullptr, 10},
                                {part::ort_s, -1, nullptr, 0}});
    if (r == 1) {
        set_field_number(dd_abr, abr::verord_id, field_number(dd_part, part::id));
        set_text(VERORDNER_s, field_text(dd_part, part::name_s));
        md_redisplay();
        m15_goto(m15::invoice_number);
        return 1;
    }
    // The earlier prescriber is removed both when the list is left (0) and when it finds nothing
    // (-1); only the message differs.
    set_field_number(dd_abr, abr::verord_id, 0);
    set_text(VERORDNER_s, "");
    md_redisplay(m15::prescriber);
    md_redisplay(m15::prescriber_name);
    if (r == 0) {
        app_init_record(dd_part);
        md_wait("Kein Verordner ausgewählt!\r\nNeuanlage über Funktionstaste <F7>"_cp850);
    } else {
        md_wait("Keinen Leistungsempfänger-Datensatz gefunden!\r\nNeuanlage über Funktionstaste <F7>"_cp850);
    }
    md_back_to_field();
    return 1;
}

// The price list a provider of these kinds gets without being asked.
std::string standard_price_list(const std::string& kind)
{
    // An empty result means there is no standard, and the caller then asks through 579. "ZE", for
    // instance, gets no list here although it counts as dental in m15_pick_prescriber().
    if (kind == "AB")
        return "GOA";
    if (kind == "ZB" || kind == "KB")
        return "GOZ";
    if (kind == "RP")
        return "PZN";
    return "";
}

// Number and name are cleared together, since the name is stored in the receipt as well. The
// billing agent is left to the caller.
void provider_cleared()
{
    set_field_number(dd_abr, abr::ler, 0);
    set_field(dd_abr, abr::ler_nam_s, "");
    md_redisplay(m15::provider);
    md_redisplay(m15::provider_name);
}

// 131
int m15_pick_provider()
{
    m15_unbind({fkey_slot::f7});
    const int r = partner_list(field_text(dd_abr, abr::lei_art_s), "Auswahl Zahlungsempfänger"_cp850,
                               ";;Typ;Nr;Name;Vorname;Ort",
                               {{part::id, 0, nullptr, 0},
                                {part::typ_s, -1, nullptr, 0},
                                {part::id, 0, nullptr, 0},
                                {part::name_s, -1, nullptr, 20},
                                {part::vname_s, -1, nullptr, 12},
                                {part::ort_s, -1, nullptr, 8}});
    // Closed before the result is known; only a chosen provider with an agent of its own can open
    // it again further down.
    m15_enable(m15::agent_button, false);
    if (r != 1) {
        if (r == -1)
            md_wait("Keinen Leistungsempfänger-Datensatz gefunden!"_cp850);
        provider_cleared();
        // Only leaving the list on purpose drops the billing agent too. When no record was found
        // (-1), the recorded agent stays.
        if (r == 0) {
            app_init_record(dd_part);
            set_field_number(dd_abr, abr::lar, 0);
            set_text(LAR_s, "");
            md_redisplay(m15::agent);
            md_redisplay(m15::agent_name);
        }
        md_wait("Kein Leistungserbringer ausgewählt!\r\nNeuanlage über <F7>!"_cp850);
        md_back_to_field();
        return 1;
    }
    const double agent = field_number(dd_part, part::lar);
    if (agent > 0 && m15_locked(text_of(C_M5_LAR_s)))
        m15_enable(m15::agent_button, true);
    set_text(LAR_s, "");
    set_field_number(dd_abr, abr::ler, field_number(dd_part, part::id));
    set_field(dd_abr, abr::ler_nam_s, field_text(dd_part, part::name_s));
    // A contract matters only when this setting is filled; otherwise the provider is taken over
    // without a price list.
    if (!trimmed(text_of(C_M5_EINZELPOS_s)).empty()) {
        const std::string list = standard_price_list(m15_kind());
        if (!list.empty()) {
            // Routine 583 takes the name of the list from this variable, so it has to be set
            // before the call.
            set_text(PREIS_LISTE_s, list);
            if (!app_call(583))
                return 1;
        } else if (!app_call(579)) {
            return 1;
        }
    }
    // Set ahead of the question below, which shows this name. That is why answering no has to put
    // the recorded agent's name back.
    set_text(LAR_s, m15_partner_name(agent));
    // With 0 recorded, the provider's agent is taken over silently. With 12 recorded and 12 at the
    // provider nothing changes. With 12 recorded and 15 at the provider the user is asked; answer
    // 2 keeps 12, another answer stores 15.
    const double recorded = receipt(abr::lar);
    if (recorded == 0) {
        set_field_number(dd_abr, abr::lar, agent);
    } else if (recorded != agent) {
        const bool change = md_ask("Leistungsabrechner ändern"_cp850,
                                   "Soll der Datensatz von <" + md_number_text(recorded) +
                                       "> auf Abrechner-Nummer = <" + md_number_text(agent) + "> " +
                                       trimmed(text_of(LAR_s)) + " geändert werden ?"_cp850,
                                   "&Ja;&Nein", "1;2", 2) != 2;
        if (change)
            set_field_number(dd_abr, abr::lar, agent);
        else
            set_text(LAR_s, m15_partner_name(recorded));
    }
    md_redisplay();
    m15_goto(m15::payment_target);
    return 1;
}

// 134
int m15_pick_billing_agent()
{
    m15_unbind({fkey_slot::f7});
    const int r = partner_list("ARZ  ", "Auswahl Leistungsabrechner", ";Nr;;Name;",
                               {{part::id, 0, nullptr, 0},
                                {part::typ_s, -1, nullptr, 0},
                                {part::name_s, -1, nullptr, 25},
                                {part::vname_s, -1, nullptr, 0}});
    if (r == 1) {
        set_field_number(dd_abr, abr::lar, field_number(dd_part, part::id));
        set_text(LAR_s, field_text(dd_part, part::name_s));
        md_redisplay(m15::agent);
        md_redisplay(m15::agent_name);
        m15_goto(m15::service_from);
        return 1;
    }
    // Leaving the list removes the agent from the receipt. If no agent exists at all, only the
    // message appears and the recorded value is kept.
    if (r == 0) {
        set_field_number(dd_abr, abr::lar, 0);
        set_text(LAR_s, "");
        app_init_record(dd_part);
        md_redisplay(m15::agent);
        md_redisplay(m15::agent_name);
        md_wait("Kein Leistungsempfänger ausgewählt!\r\nNeuanlage über Funktionstaste <F7>"_cp850);
    } else {
        md_wait("Keinen Leistungsempfänger-Datensatz gefunden!\r\nNeuanlage über Funktionstaste <F7>"_cp850);
    }
    md_back_to_field();
    return 1;
}

// 137
int m15_pick_billability()
{
    // Code and text are parted by ";", which lets routine 586 take them as cells 1 and 2: row 2
    // yields "B" and its text.
    md_set_row(1, "A;Beihilfe/Kostenerstattung + PKV");
    md_set_row(2, "B;nur Beihilfe/Kostenerstattung");
    md_set_row(3, "C;nur Beihilfe. Lei-Erbringer rechnet mit PKV direkt ab");
    md_set_row(4, "P;nur PKV");
    // The choice is stored by 586 while the list is still open. The event is cleared right after
    // it, so that other lists using the same event do not write a billability.
    app_bind_event(list_choice_event, 586);
    const int r = md_array_list(4, "Auswahl Abrechnungsfähigkeit"_cp850, "Typ;Bezeichnung");
    app_clear_event(list_choice_event);
    // The net amount is closed when the list is left with 0 and opened otherwise.
    md_enable(m15::net_amount, r != 0);
    md_redisplay();
    m15_goto(m15::net_amount);
    return 1;
}

// 586: Return on a row of the billability list.
int m15_take_billability()
{
    const std::string row = md_row(wolm::list_row);
    set_field(dd_abr, abr::abr_faeh_s, md_cell(row, 1));
    set_text(ABR_FAEH_s, md_cell(row, 2));
    wolm::list_command = 2;
    return 1;
}

// The key of the provider's contract: TYP4 "VERTV" / type / kind /
// the provider number as ten digits.
void contract_key()
{
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, text_of(LEI_TYP_s));
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(receipt(abr::ler)));
}

// The provider's contract written with the price list `list`.
void write_contract(const std::string& list)
{
    // Building the key empties the whole TYP4 record, so the list name is set after it. A caller
    // that takes the name from TYP4 must pass a copy of its own.
    contract_key();
    set_field(dd_typ4, typ4::bez_s, list);
    app_call(776);
}

// 579
int m15_check_provider_contract()
{
    contract_key();
    // If no contract exists, the record is cleared and its provider number reads as 0. That
    // differs from the provider in the receipt, so the routine goes on to the question; a contract
    // that was found ends it here.
    if (!md_read(dd_typ4))
        app_init_record(dd_typ4);
    if (wolm::__num_val(field_trimmed(dd_typ4, typ4::typ4_s).c_str()) == receipt(abr::ler))
        return 1;
    set_text(PREIS_LISTE_s, "");
    if (!md_ask_no_first("Partner Vertrag zuordnen",
                         "Soll der Leistungserbringer einem Vertrag zugeordnet werden ?")) {
        // The failed read above may have cleared the key, so it is built anew. If the user
        // declines, a contract still on file is deleted; the delete is tried only after a
        // successful read.
        contract_key();
        if (md_read(dd_typ4) && !md_delete(dd_typ4))
            md_statement_error(" bei write <typ4>!");
        return 1;
    }
    const std::string type = text_of(LEI_TYP_s), kind = field_text(dd_abr, abr::lei_art_s);
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "VERTR");
    set_field(dd_typ3, typ3::typ2_s, type);
    set_field(dd_typ3, typ3::typ3_s, kind);
    // The heading record for this type and kind is created through 778 when it does not exist yet.
    // If that fails, no price list is offered.
    if (!md_read(dd_typ3)) {
        set_field(dd_typ3, typ3::bez_s, "Vertrag für Lei-Art: "_cp850 + m15_kind());
        if (!app_call(778))
            return 1;
    }
    app_init_record(dd_typ4);
    // "VERTR" rows hold the price lists on offer, while the provider's own contract is kept under
    // "VERTV". The prefix length 15 keeps the list to this type and kind.
    set_field(dd_typ4, typ4::typ1_s, "VERTR");
    set_field(dd_typ4, typ4::typ2_s, type);
    set_field(dd_typ4, typ4::typ3_s, kind);
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(receipt(abr::ler)));
    const int r = md_browse(dd_typ4, 1, 15, "Auswahl Preisliste", ";;Typ2;Typ3;La-Kurz;La-Bez",
                            {{typ4::typ1_s, -1, nullptr, 0},
                             {typ4::typ2_s, -1, nullptr, 0},
                             {typ4::typ3_s, -1, nullptr, 0},
                             {typ4::typ4_s, -1, nullptr, 0},
                             {typ4::bez_s, -1, nullptr, 0}});
    // Neither message changes the contract, and the routine still returns 1, so
    // m15_pick_provider() carries on without a price list.
    if (r == -1)
        md_wait("Keine Preisliste zur Leistungsart hinterlegt!");
    else if (r == 0)
        md_wait("Keine Preisliste zur Leistungsart ausgewählt!"_cp850);
    else
        write_contract(field_text(dd_typ4, typ4::typ4_s));
    return 1;
}

// 583: the standard price list of the kind as the provider's contract.
int m15_assign_price_list()
{
    // The caller leaves the list name in PREIS_LISTE_s, because a routine called by number takes
    // no arguments.
    write_contract(text_of(PREIS_LISTE_s));
    return 1;
}

} // namespace

void m15_picks_register()
{
    struct numbered {
        int n;
        routine_fn fn;
    };
    // The numbers below 200 are those the mask's buttons and fields name; the higher ones are run
    // by key, event or app_call(). Routines 581, 776 and 778 are called above but do not belong to
    // this table.
    const numbered routines[] = {
        {124, &m15_bind_f7_master},      {125, &m15_pick_service_kind},  {128, &m15_bind_f7_partner},
        {129, &m15_pick_prescriber},     {131, &m15_pick_provider},      {134, &m15_pick_billing_agent},
        {137, &m15_pick_billability},    {579, &m15_check_provider_contract}, {580, &m15_edit_service_kinds},
        {582, &m15_clear_receipt_data},  {583, &m15_assign_price_list},  {586, &m15_take_billability},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
}

} // namespace qz4
