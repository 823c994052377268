// Routines 72-84 and 86 of M11 and 554, 555 and 826: the type and
// partner lists, the field switches, the bank fields, the delete and the
// extra information.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_contract.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m11_save.h"
#include "app/masterdata/m12_partner_times.h"
#include "app/masterdata/master_record_users.h"
#include "app/frame/nested_mask.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"

namespace qz4 {

using namespace wolm::literals;

// Runs the partner mask: choosing a type and a partner, switching the fields that depend on them,
// filling bank details, deleting, and opening the extra information. The routines are called by
// number and share their data through PART_TYP_s, the PART record and the TYP2 record with the
// type's designation. A type has to be chosen before a partner can be listed, and choosing another
// type empties the partner. Lists and searches overwrite these records, so values needed later are
// copied out first.
wolm::str_obj m11_type_text;

namespace {

constexpr int part_read_event = 4;
constexpr int m12_index = 9;

// PART_TYP_s is padded to five characters, as in "PKV  "; trimmed, it can be compared with "ARZ"
// or tested for being empty.
std::string type_code() { return trimmed(text_of(PART_TYP_s)); }

int m11_init()
{
    // When either routine fails, the mask gets no captions and the partner record is not reset.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUTTON_11_TYP_s, "Partner-Typ");
    set_text(BUTTON_11_SELECT_s, "&Partnernummer");
    set_text(BUTTON_11_NAME_s, "Name");
    set_text(BUTTON_11_LAR_s, "Externe Abrechner");
    set_text(BUTTON_11_WRITE_s, "&Speichern");
    set_text(BUTTON_11_DELETE_s, "&Löschen"_cp850);
    set_text(BUTTON_11_ZUS_s, "Zusatzinfo");
    set_text(BUTTON_11_VERTRAG_s, "Vertrag");
    app_init_record(dd_part);
    return 1;
}

int m11_unbind_f7()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 80: F7 at the billing-centre and contract buttons, which name themselves
// in the calling-field variable.
int m11_bind_f7()
{
    {
        const wolm::pool_frame frame;
        // A field without a variable gives an empty name, which matches no button in routine 556.
        const wolm::str_obj* name = app_field_variable(app_mask_number(m11_index), current_field);
        set_text(calling_field_name, name && name->data ? std::string(name->data, name->len) : "");
    }
    app_bind_key(fkey_slot::f7, 556, "@F7.ico,F7-Vertrag bearbeiten");
    return 1;
}

// The type's designation into the TYP2 variables (cleared when missing).
void read_type_text(const std::string& type)
{
    set_field(dd_typ2, typ2::typ1_s, "SYPTY");
    set_field(dd_typ2, typ2::typ2_s, type);
    // A failed read clears the record, so the designation of the previous type does not stay on
    // the mask beside the new one.
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
}

int m11_after_build()
{
    app_bind_key(fkey_slot::f11, 543, "@lupe.ico,F11-Stammdaten-Prozess einblenden");
    // No partner is chosen yet, so extra information and contract stay off until one is.
    md_enable(m11::extra_info, false);
    md_enable(m11::contract, false);
    md_enable(m11::number_button, true);
    // The calling mask decides how free the choice of type is. Caller 15 keeps the type already in
    // PART_TYP_s, callers 9 and 10 get a fixed one, and any other starts with an empty type and an
    // active type button.
    const int caller = static_cast<int>(caller_mask_number);
    if (caller == 15) {
        md_enable(m11::type_button, false);
    } else if (caller == 9 || caller == 10) {
        md_enable(m11::type_button, false);
        set_text(PART_TYP_s, caller == 9 ? "PKV  " : "BEIHS");
        // The number 0 stands for a new partner. With the number button off as well, these two
        // callers cannot pick an existing one by number.
        set_field_number(dd_part, part::id, 0);
        md_enable(m11::number_button, false);
    } else {
        set_text(PART_TYP_s, "");
        md_enable(m11::type_button, true);
        app_clear_key(fkey_slot::f7);
    }
    read_type_text(text_of(PART_TYP_s));
    md_redisplay();
    return 1;
}

// 554: the fields that depend on the type.
int type_field_states()
{
    // The field numbers below are those of M11; with another mask current they would switch that
    // mask's fields.
    if (current_mask != m11_index)
        return 1;
    md_enable(m11::contract, true);
    // "ARZ" is the type that the billing-centre list offers, so a partner of this type is not
    // given a billing centre of its own.
    md_enable(m11::billing_centre, type_code() != "ARZ");
    return 1;
}

// 555: the after-read handler of the partner file keeps the type's
// designation in step with the partner read.
int read_type_designation()
{
    // Takes the type from the record just read and not from PART_TYP_s, so the text fits the
    // partner even when the two differ.
    read_type_text(field_text(dd_part, part::typ_s));
    return 1;
}

int m11_pick_type()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYPTY");
    const int r = md_browse(dd_typ2, 1, 5, "Partner-Typ", "Typ;Bezeichnung",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    // Emptied before the result is looked at, so it is filled only after a real choice.
    set_text(m11_type_text, "");
    if (r == -1) {
        md_wait("Kein Leistungserbringer-Typ gefunden!");
        set_text(PART_TYP_s, "");
    } else if (r == 0) {
        // Leaving the list without a choice also drops the type chosen before, together with its
        // designation and the partner shown.
        set_text(PART_TYP_s, "");
        set_field(dd_typ2, typ2::bez_s, "");
        app_init_record(dd_part);
        md_changes_settled();
        md_enable(m11::extra_info, false);
    } else {
        // The partner shown may belong to the previous type, so it goes before the new type is
        // set. Settling the changes right after keeps this clearing from counting as something the
        // user typed.
        app_init_record(dd_part);
        md_changes_settled();
        set_text(PART_TYP_s, field_text(dd_typ2, typ2::typ2_s));
        // Routine 554 reads PART_TYP_s, so the type must be set before the call.
        app_call(554);
        set_text(m11_type_text, field_trimmed(dd_typ2, typ2::bez_s));
    }
    md_redisplay();
    md_goto(m11::number_button);
    return 1;
}

// Shared by the three partner lists. The nine columns must stay in the order of the nine headings
// that each list passes as its own text.
const std::initializer_list<wolm::browse_column_group> partner_columns = {
    {part::id, 0, nullptr, 0},      {part::name_s, -1, nullptr, 25}, {part::vname_s, -1, nullptr, 15},
    {part::stras_s, -1, nullptr, 20}, {part::plz, 0, nullptr, 0},    {part::ort_s, -1, nullptr, 15},
    {part::blz, 0, nullptr, 0},     {part::bank_s, -1, nullptr, 15}, {part::kto, 0, nullptr, 0}};

int m11_pick_by_number()
{
    if (md_refused(type_code().empty(), "Bitte zunächst <Partner-Typ> auswählen!"_cp850, m11::type_button, true))
        return 1;
    // While the list reads partners, the after-read routine 555 would read a type designation for
    // each of them. The event is bound again below on every path that opened the list.
    app_clear_event(part_read_event);
    app_init_record(dd_part);
    md_changes_settled();
    // Set after the reset, which would empty it; it limits the list to partners of the chosen
    // type.
    set_field(dd_part, part::typ_s, text_of(PART_TYP_s));
    const int r = md_browse(dd_part, 5, 5, "Auswahl Partner-Nummer", "Nr;Name;Vorname;Estr;Eplz;Eort;Eblz;Ebank;Ekto",
                            partner_columns);
    if (r == 1) {
        app_call(554);
        md_enable(m11::extra_info, true);
        md_enable(m11::contract, true);
        // "J" and "X" both mark a legal entity, which has no date of birth, so the field is
        // switched to suit the partner just read.
        const std::string legal = field_trimmed(dd_part, part::j_s);
        md_enable(m11::birth, legal != "J" && legal != "X");
    } else {
        if (r == -1)
            md_wait("Keine Partner-Daten gefunden!");
        app_init_record(dd_part);
        md_enable(m11::extra_info, false);
        md_enable(m11::contract, false);
    }
    md_redisplay();
    app_bind_event(part_read_event, 555);
    md_goto(m11::external_number);
    return 1;
}

int m11_pick_by_name()
{
    if (md_refused(type_code().empty(), "Bitte <Partner-Typ> auswählen!"_cp850, m11::type_button, true))
        return 1;
    const std::string designation = field_trimmed(dd_typ2, typ2::bez_s);
    app_init_record(dd_part);
    md_changes_settled();
    set_field(dd_part, part::typ_s, text_of(PART_TYP_s));
    const int r = md_browse(dd_part, 3, 5, "Auswahl Arzt-Name " + designation,
                            "Enr;Ename;Evname;Estr;Eplz;Eort;Eblz;Ebank;Ekto", partner_columns);
    if (r == 1) {
        md_enable(m11::extra_info, true);
    } else {
        if (r == -1)
            md_wait("Keine Partner-Daten gefunden!");
        else
            md_enable(m11::extra_info, false);
        app_init_record(dd_part);
    }
    md_redisplay();
    md_goto(m11::name);
    return 1;
}

int m11_legal_entity()
{
    const std::string legal = field_trimmed(dd_part, part::j_s);
    const bool entity = legal == "J" || legal == "X";
    md_enable(m11::birth, !entity);
    // The focus may not go to the birth field when it has just been switched off, so a legal
    // entity continues at the contact person.
    md_goto(entity ? m11::contact : m11::birth);
    return 1;
}

int m11_birth_hint()
{
    // Only a hint: the date stays optional and the routine refuses nothing. It is left out for
    // legal entities and when a date is present.
    if (field_trimmed(dd_part, part::j_s).empty() && field_number(dd_part, part::geb_dat) == 0)
        wolm::msg_emit(wolm::msg_notice, "Bitte Geburtsdatum füllen, sofern bekannt"_cp850);
    return 1;
}

int m11_bank_from_iban()
{
    const std::string iban = field_trimmed(dd_part, part::iban_s);
    if (iban.empty())
        return 1;
    // Only an account or bank code of 0 is filled, so a number the user typed is kept.
    if (field_number(dd_part, part::kto) == 0) {
        // In a German IBAN the bank code takes the eight characters after country code and check
        // digits, and the account number follows. DE00 12345678 0000004711 without its spaces
        // gives bank code 12345678 and account 4711. The length tests matter because substr throws
        // when its start lies beyond the end of the text.
        set_field_number(dd_part, part::kto, wolm::__num_val(iban.size() > 12 ? iban.substr(12).c_str() : ""));
        md_redisplay(m11::account);
    }
    if (field_number(dd_part, part::blz) == 0) {
        set_field_number(dd_part, part::blz, wolm::__num_val(iban.size() > 4 ? iban.substr(4, 8).c_str() : ""));
        md_redisplay(m11::bank_code);
    }
    return 1;
}

int m11_pick_billing_centre()
{
    if (field_trimmed(dd_part, part::name_s).empty()) {
        md_wait("Bitte zunächst einen Partnernamen erfassen!"_cp850);
        return 1;
    }
    // The list of billing centres runs in the same PART record as the partner being edited, so
    // that partner is kept as text meanwhile.
    const std::string kept = md_record_text(dd_part);
    app_init_record(dd_part);
    set_field(dd_part, part::typ_s, "ARZ  ");
    const int r = md_browse(dd_part, 3, 5, "Auswahl Abrechner-Name ", "Enr;Ename;Evname;Estr;Eplz;Eort;Eblz;Ebank;Ekto",
                            partner_columns);
    // The centre's number has to be taken out before the kept partner is put back over it. It is
    // used only when the list returned 1.
    const double centre = field_number(dd_part, part::id);
    md_put_record_text(dd_part, kept);
    if (r == -1)
        md_wait("Keine Abrechner-Daten gefunden!");
    else if (r == 1)
        set_field_number(dd_part, part::lar, centre);
    md_redisplay();
    md_goto(m11::save);
    return 1;
}

// What still points at a partner: receipts (as provider, billing centre,
// prescriber or aid office) and aid-rate periods (as their office).
int count_receipts_of(double partner)
{
    // Holds the current receipt while the walk below overwrites the record variables.
    const kept_record kept(dd_abr);
    app_init_record(dd_abr);
    int n = 0;
    // Walks all receipts from the cleared key on. The four tests are joined to one truth value, so
    // a receipt that names the partner both as provider and as billing centre adds 1, not 2. The
    // partner must not be 0, or receipts with an empty role would count; m11_delete refuses 0
    // beforehand.
    for (bool ok = md_start(dd_abr); ok; ok = md_next(dd_abr))
        n += field_number(dd_abr, abr::ler) == partner || field_number(dd_abr, abr::lar) == partner ||
             field_number(dd_abr, abr::verord_id) == partner || field_number(dd_abr, abr::bh_stell) == partner;
    return n;
}

int count_aid_rates_of(double partner)
{
    const kept_record kept(dd_bhsatz);
    app_init_record(dd_bhsatz);
    int n = 0;
    // The cleared record starts the walk at the front of the file, so the periods of every person
    // are looked at.
    for (bool ok = md_start(dd_bhsatz); ok; ok = md_next(dd_bhsatz))
        n += field_number(dd_bhsatz, bhsatz::bh_stell) == partner;
    return n;
}

bool insurer_has_tariff(const std::string& insurer)
{
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, insurer);
    // With the tariff left empty, the start lands on the insurer's first tariff. The comparison is
    // still needed, because an insurer without tariffs can bring up the record of the next one.
    set_field(dd_pvtarif, pvtarif::tarif_s, "");
    return md_start(dd_pvtarif) && field_text(dd_pvtarif, pvtarif::pv_untern_s) == insurer;
}

int m11_delete()
{
    // Number and external number are copied before the checks start, so those work with fixed
    // values whatever they do to the records. The order is tariffs, receipts and aid-rate periods,
    // other users, and only then the question to the user.
    const double partner = field_number(dd_part, part::id);
    if (md_required({{partner == 0, "Bitte zunächst eine Partner-Nummer auswählen!"_cp850, m11::number_button, true}}))
        return 1;
    const std::string insurer = field_text(dd_part, part::ext_id_s);
    // Tariffs are filed under the insurer's external number, so this check applies to private
    // insurers alone.
    if (trimmed(field_text(dd_part, part::typ_s)) == "PKV" && insurer_has_tariff(insurer)) {
        md_beep();
        md_wait("Löschung nicht möglich, da für die Partnernummer <"_cp850 + insurer + ">\r\n" +
                "ein gültiger PKV-Tarif hinterlegt ist"_cp850);
        return 1;
    }
    // A partner that receipts or aid-rate periods still name stays.
    const struct {
        // Both files are counted before the first refusal is examined, but only the first count
        // above 0 is reported: three receipts and two periods give only the message with <3>.
        int count;
        const char* what;
    } refusals[] = {{count_receipts_of(partner), "Abrechnungsdatensätze"_cp850},
                    {count_aid_rates_of(partner), "Beihilfezeitsätze"_cp850}};
    for (const auto& r : refusals)
        if (r.count > 0) {
            md_beep();
            md_wait("<" + std::to_string(r.count) + "> " + r.what + " vorhanden. Löschung daher nicht möglich!"_cp850);
            return 1;
        }
    if (md_delete_refused_in_use(partner_users(partner, field_text(dd_part, part::typ_s), insurer)))
        return 1;
    asked_delete d(dd_part, [] {
        return statement_error_text(" beim Löschen des Datensatzes in der Datei ZEMPF"_cp850, pair_form::basic);
    });
    d.ask_record();
    // The partners walked for their billing centre left the shown one:
    // it is read again before the delete.
    d.reread = true;
    d.done = "Der Datensatz wurde gelöscht"_cp850;
    if (!md_delete_asked(d))
        return 1;
    // Reached only after a completed delete. The extra information belongs to a chosen partner,
    // and there is none now.
    md_enable(m11::extra_info, false);
    md_goto(1);
    return 1;
}

int m11_extra_info()
{
    // The title names the partner, so it is built from the PART record before the nested mask
    // opens.
    set_text(*app_mask_title_var(m12_index), "Maske: <Zeitsätze>, Typ <SYPZU> = Partner-Zusatzinfo für: "_cp850 +
                                                 field_trimmed(dd_part, part::name_s) + ", " +
                                                 field_trimmed(dd_part, part::vname_s));
    // Group and caller number are handed over in shared variables and must be set before the mask
    // opens, as a mask may ask for its caller while it is being built; M11 does so in routine 86.
    set_text(m12_group, "SYPZU");
    set_text(UTYP_BEZ_s, "");
    caller_mask_number = 11;
    md_open_nested(m12_index);
    md_goto(1);
    return 1;
}

// 826: the partner mask as a sub-mask of the receipt entry, with the
// receipt's keys lent: it binds F11 (the master-data process) and F7 (the
// contract) for itself, and the receipt has its own back when it returns.
int open_nested()
{
    md_open_nested_keys_lent(m11_index);
    return 1;
}

} // namespace

int m11_register()
{
    app_register_builder(m11_index, &m11_build_mask);
    app_register_routine(72, &m11_init);
    app_register_routine(73, &m11_unbind_f7);
    app_register_routine(74, &m11_pick_type);
    app_register_routine(75, &m11_pick_by_number);
    app_register_routine(76, &m11_pick_by_name);
    app_register_routine(77, &m11_legal_entity);
    app_register_routine(78, &m11_birth_hint);
    app_register_routine(79, &m11_bank_from_iban);
    app_register_routine(80, &m11_bind_f7);
    app_register_routine(81, &m11_pick_billing_centre);
    app_register_routine(83, &m11_delete);
    app_register_routine(84, &m11_extra_info);
    app_register_routine(86, &m11_after_build);
    app_register_routine(554, &type_field_states);
    app_register_routine(555, &read_type_designation);
    app_register_routine(826, &open_nested);
    // The two calls below add the routines kept elsewhere. Among them are 85 behind the contract
    // button and 556, to which F7 is bound here, so the mask depends on them.
    m11_save_register();
    m11_contract_register();
    return 1;
}

} // namespace qz4
