// Routines 314-330 of M38: the init with the stored conditions, the eight
// picks and the seven operator toggles.
#include <string>

#include "app/admin/household_lists.h"
#include "app/admin/m38_query.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "app/receipts/position_query.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Keeps the conditions of the query mask M38 in step with the settings file. Init restores each
// condition from its setting and reads the matching record for its text. A pick opens a list,
// takes the value from the record the list leaves current, and stores and redraws it. SEL_WERT_n
// holds a value, SEL_WERT_BEZ_n its text and H_BED_n its operator, while the household lives in
// the BEMPF record. Conditions build on one another: the member needs the household, the tariff
// the insurer, the kind the type, and the position both type and kind.
constexpr int years_prefix = 5;        // TYP1$ "SYSKJ"
// "SYLEA" has five characters and the service type takes five more. With type "LEAKV" the list
// stays on keys that begin with "SYLEALEAKV".
constexpr int kinds_prefix = 10;       // TYP1$ "SYLEA" and the service type
constexpr int insurers_prefix = 5;     // PART.TYP$ "PKV  "
constexpr int tariffs_prefix = 10;     // the insurer's key

// The position is shared by all windows, so it has to be set before the list that is to use it is
// opened.
void placement(int row, int column)
{
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
}

// Runs before a person list opens, so that no key bound earlier acts on it. No routine in this
// source binds these keys again afterwards.
void unbind_person_keys()
{
    for (int k : {fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f11, fkey_slot::f13, fkey_slot::f14})
        app_clear_key(k);
}

// The field numbers count only within M38. While another mask is current nothing is drawn, though
// the variables have already changed.
void redisplay(std::initializer_list<int> fields)
{
    if (current_mask != m38_index)
        return;
    for (int f : fields)
        md_redisplay(f);
}

void redisplay_mask()
{
    if (current_mask == m38_index)
        md_redisplay();
}

// The value is written as it stands, with any trailing blanks. An empty value is written too,
// which is how a cancelled pick removes a stored condition.
void store(setting key, const wolm::str_obj& value) { app_write_setting(key, text_of(value)); }

std::string person_name()
{
    return field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s);
}

// Init and the insurer pick both build the text here, so a restored insurer reads the same as a
// freshly picked one. The postcode is a numeric field and has to be turned into text first.
std::string insurer_text()
{
    return field_trimmed(dd_part, part::name_s) + ", " + md_number_text(field_number(dd_part, part::plz)) + ", " +
           field_trimmed(dd_part, part::ort_s);
}

// A stored value of a condition that is compared with its record field as
// stored: back at the field's width, as it was when it was picked.
void restore_exact(wolm::str_obj& value, setting key, int file, int field)
{
    std::string v = app_read_setting(key);
    // The width comes from the record field itself. A stored "4711" for a field of ten characters
    // gets six blanks. An empty value stays empty, so that no condition does not turn into a row
    // of blanks, and a longer value is not cut.
    const std::size_t width = field_text(file, field).size();
    if (!v.empty() && v.size() < width)
        v.resize(width, ' ');
    set_text(value, v);
}

// 314
int m38_init()
{
    set_text(B_38_STAMM_s, "Stammberechtigter");
    set_text(B_SEL_1_s, "Familienangehöriger"_cp850);
    set_text(B_SEL_2_s, "PKV-Unternehmen");
    set_text(B_SEL_3_s, "PKV-Tarif");
    set_text(B_SEL_4_s, "Leistungs-Typ");
    set_text(B_SEL_5_s, "Leistungs-Art");
    set_text(B_SEL_6_s, "Position");
    set_text(B_SEL_KJ_s, "Kalenderjahr");
    set_text(B_38_START_s, "START");
    set_text(B_38_BEREINIG_s, "Bereinigung");
    set_text(B_38_SEL_s, "ABRP-alle");
    for (wolm::str_obj* op : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s, &H_BED_7_s})
        set_text(*op, "=");
    // Condition 1 has no text variable here, because the member's names are shown straight from
    // the person record.
    for (wolm::str_obj* v : {&SEL_WERT_1_s, &SEL_WERT_2_s, &SEL_WERT_3_s, &SEL_WERT_4_s, &SEL_WERT_5_s,
                             &SEL_WERT_6_s, &SEL_WERT_BEZ_2_s, &SEL_WERT_BEZ_3_s, &SEL_WERT_BEZ_4_s,
                             &SEL_WERT_BEZ_5_s, &SEL_WERT_BEZ_6_s})
        set_text(*v, "");

    // 0: the household.
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, wolm::__num_val(app_read_setting(setting::query_value_0).c_str()));
    // Code "000" is the main beneficiary, so NAME$ is built from that person before the record
    // moves on to the family member.
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    set_text(NAME_s, person_name());
    // Kept aside because the next read replaces the record, and clearing it after a failed read
    // would lose the number.
    const double household = field_number(dd_bempf, bempf::bnr);

    // 1: the family member, whose names fields 8 and 9 show.
    set_text(H_BED_1_s, app_read_setting(setting::query_operator_1));
    restore_exact(SEL_WERT_1_s, setting::query_value_1, dd_abr, abr::bhe_ber_s);
    // Only the family code changes; the household number is still in the record from the read
    // above, and the two together make the key.
    set_field(dd_bempf, bempf::ber_s, text_of(SEL_WERT_1_s));
    if (!md_read(dd_bempf)) {
        app_init_record(dd_bempf);
        // The member is not found, but the household stays chosen: its number goes back into the
        // cleared record, where the member pick and the mask look for it.
        set_field_number(dd_bempf, bempf::bnr, household);
    }

    // 2: the insurer, by its external key.
    set_text(H_BED_2_s, app_read_setting(setting::query_operator_2));
    restore_exact(SEL_WERT_2_s, setting::query_value_2, dd_abr, abr::pkv_unr_s);
    // The external key is looked up together with the partner type, so both fields must be set
    // before the read by key 4.
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::ext_id_s, text_of(SEL_WERT_2_s));
    if (!md_read(dd_part, 4))
        app_init_record(dd_part);
    set_text(SEL_WERT_BEZ_2_s, insurer_text());

    // 3: the insurer's tariff.
    set_text(H_BED_3_s, app_read_setting(setting::query_operator_3));
    restore_exact(SEL_WERT_3_s, setting::query_value_3, dd_abrp, abrp::pv_tv_s);
    // A tariff is found only under its insurer, so condition 2 must have been restored before
    // this. The values are cut to the parts of the key, 10 characters for the insurer and 15 for
    // the tariff.
    set_field(dd_pvtarif, pvtarif::pv_untern_s, text_of(SEL_WERT_2_s).substr(0, 10));
    set_field(dd_pvtarif, pvtarif::tarif_s, text_of(SEL_WERT_3_s).substr(0, 15));
    if (!md_read(dd_pvtarif))
        app_init_record(dd_pvtarif);
    set_text(SEL_WERT_BEZ_3_s, field_trimmed(dd_pvtarif, pvtarif::bez_s));

    // 4: the service type.
    set_text(H_BED_4_s, app_read_setting(setting::query_operator_4));
    // Cut to the five characters of the code rather than padded like values 1 to 3. A shorter or
    // empty setting passes through substr unchanged.
    set_text(SEL_WERT_4_s, app_read_setting(setting::query_value_4).substr(0, 5));
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    set_field(dd_typ2, typ2::typ2_s, text_of(SEL_WERT_4_s));
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
    set_text(SEL_WERT_BEZ_4_s, field_text(dd_typ2, typ2::bez_s));

    // 5: the service kind of that type.
    set_text(H_BED_5_s, app_read_setting(setting::query_operator_5));
    set_text(SEL_WERT_5_s, app_read_setting(setting::query_value_5).substr(0, 5));
    // The key has three parts, and the middle one is the type restored just above. Restoring the
    // kind before the type would look it up under the wrong type.
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(SEL_WERT_4_s));
    set_field(dd_typ3, typ3::typ3_s, text_of(SEL_WERT_5_s));
    if (!md_read(dd_typ3))
        app_init_record(dd_typ3);
    set_text(SEL_WERT_BEZ_5_s, field_text(dd_typ3, typ3::bez_s));

    // 6: the position; its text shows once it is picked.
    set_text(H_BED_6_s, app_read_setting(setting::query_operator_6));
    set_text(SEL_WERT_6_s, app_read_setting(setting::query_value_6));

    // 7: the year, and its operator as the toggle stored it ("=" when none
    // is stored).
    SEL_WERT_7 = wolm::__num_val(app_read_setting(setting::query_value_7).c_str());
    const std::string year_operator = app_read_setting(setting::query_operator_7);
    set_text(H_BED_7_s, year_operator.empty() ? "=" : year_operator);

    set_text(C_M5_EINZELPOS_s, app_read_setting(setting::single_positions));
    return 1;
}

// 315: entering a button of the mask.
int m38_enter_condition()
{
    // A hook left bound by an earlier list would otherwise run in the list this button opens.
    app_clear_event(wolm::event_list_row_read);
    app_clear_event(wolm::event_list_enter);
    return 1;
}

// 316: condition 0, the main beneficiary of the household.
int m38_pick_main_beneficiary()
{
    // 705 clears the hooks of other masks. If it returns 0 the pick ends here, with the record and
    // the setting untouched.
    if (!app_call(705))
        return 1;
    unbind_person_keys();
    // 710 is the number of the filter routine, registered at the end of this source. The list
    // returns 1 for a choice and 0 for a cancel; other results mean that nothing was found.
    const int r = main_beneficiary_list(710);
    if (r == 1) {
        set_text(NAME_s, person_name());
    } else if (r == 0) {
        app_init_record(dd_bempf);
        set_text(NAME_s, "");
    } else {
        md_beep();
        md_wait("Kein Datensatz gefunden!");
    }
    // Written after every outcome. A cancel has cleared the record, so the stored household is
    // cleared with it, whereas M37 keeps its stored one on a cancel.
    app_write_setting(setting::query_value_0, md_number_text(field_number(dd_bempf, bempf::bnr)));
    redisplay({m38::number, m38::name});
    m38_goto(m38::member_button);
    return 1;
}

// 317: condition 1, a family member of the household.
int m38_pick_family_member()
{
    unbind_person_keys();
    const int r = household_member_list();
    // Emptied before the result is looked at, so a cancel means "no condition" and the branch for
    // 0 stores the empty value.
    set_text(SEL_WERT_1_s, "");
    if (r == 1) {
        // The insurer and the tariff go on the mask; their stored keys
        // stay for the next opening.
        set_text(SEL_WERT_1_s, field_text(dd_bempf, bempf::ber_s));
        for (wolm::str_obj* v : {&SEL_WERT_2_s, &SEL_WERT_BEZ_2_s, &SEL_WERT_3_s, &SEL_WERT_BEZ_3_s})
            set_text(*v, "");
        redisplay({m38::member_code, m38::insurer, m38::insurer_text, m38::tariff, m38::tariff_text,
                   m38::member_name, m38::member_first_name});
        store(setting::query_value_1, SEL_WERT_1_s);
        // After a choice the cursor goes to the operator of this condition; without one the
        // operator is skipped and the insurer comes next.
        m38_goto(m38::member_operator_button);
    } else if (r == 0) {
        store(setting::query_value_1, SEL_WERT_1_s);
        redisplay({m38::member_code, m38::member_name, m38::member_first_name});
        m38_goto(m38::insurer_button);
    } else {
        md_wait("Kein Datensatz zur Vorauswahl <" + md_number_text(field_number(dd_bempf, bempf::bnr)) +
                "> gefunden!");
        m38_goto(m38::insurer_button);
    }
    return 1;
}

// 319: condition 2, a private insurer.
int m38_pick_pkv_company()
{
    placement(3, 0);
    app_init_record(dd_part);
    // Type "PKV  " is filled up to five characters, the length of the list's prefix, so only
    // insurers appear. The blank names make the list start at the first of them.
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::name_s, "");
    set_field(dd_part, part::vname_s, "");
    const int r = md_browse(dd_part, 3, insurers_prefix, "Auswahl PKV-Unternehmen", ";Name;PLZ;Ort",
                            {{part::name_s, -1, nullptr, 0}, {part::plz, 0, nullptr, 0}, {part::ort_s, -1, nullptr, 0}});
    set_text(SEL_WERT_2_s, "");
    set_text(SEL_WERT_BEZ_2_s, "");
    if (r == 1) {
        // The insurer is kept by its external key at full field width, the same form restore_exact
        // rebuilds at the next init.
        set_text(SEL_WERT_2_s, field_text(dd_part, part::ext_id_s));
        set_text(SEL_WERT_BEZ_2_s, insurer_text());
        // The tariff shown belongs to the insurer chosen before, so it is taken off the mask
        // together with it.
        set_text(SEL_WERT_3_s, "");
        set_text(SEL_WERT_BEZ_3_s, "");
        redisplay({m38::insurer, m38::insurer_text, m38::tariff, m38::tariff_text});
        store(setting::query_value_2, SEL_WERT_2_s);
        m38_goto(m38::insurer_operator_button);
    } else if (r == 0) {
        store(setting::query_value_2, SEL_WERT_2_s);
        redisplay({m38::insurer, m38::insurer_text});
    } else {
        md_wait("Kein Datensatz gefunden!");
    }
    return 1;
}

// 321: condition 3, a tariff of the insurer.
int m38_pick_tariff()
{
    // The tariff key starts with the insurer, so without one there is nothing to limit the list
    // to.
    if (trimmed(text_of(SEL_WERT_2_s)).empty()) {
        md_wait("<PKV-Unternehmen> fehlt!");
        m38_goto(m38::insurer_button);
        return 1;
    }
    set_field(dd_pvtarif, pvtarif::pv_untern_s, text_of(SEL_WERT_2_s));
    // The blank tariff starts the list at the insurer's first one; the ten-character prefix ends
    // it at the last.
    set_field(dd_pvtarif, pvtarif::tarif_s, "");
    const int r = md_browse(dd_pvtarif, 1, tariffs_prefix, "Auswahl Tarif", ";Tarif;Bezeichnung",
                            {{pvtarif::tarif_s, -1, nullptr, 0}, {pvtarif::bez_s, -1, nullptr, 0}});
    set_text(SEL_WERT_3_s, "");
    set_text(SEL_WERT_BEZ_3_s, "");
    if (r == 1) {
        set_text(SEL_WERT_3_s, field_text(dd_pvtarif, pvtarif::tarif_s));
        set_text(SEL_WERT_BEZ_3_s, field_trimmed(dd_pvtarif, pvtarif::bez_s));
        redisplay({m38::tariff, m38::tariff_text});
        store(setting::query_value_3, SEL_WERT_3_s);
        m38_goto(m38::tariff_button);
    } else if (r == 0) {
        store(setting::query_value_3, SEL_WERT_3_s);
        redisplay({m38::tariff, m38::tariff_text});
    } else {
        md_wait("Kein Tarifdatensatz gespeichert!");
    }
    return 1;
}

// 323: condition 4, a service type.
int m38_pick_service_type()
{
    const int r = service_type_list();
    set_text(SEL_WERT_4_s, "");
    set_text(SEL_WERT_BEZ_4_s, "");
    if (r == 1) {
        set_text(SEL_WERT_4_s, field_text(dd_typ2, typ2::typ2_s));
        set_text(SEL_WERT_BEZ_4_s, field_text(dd_typ2, typ2::bez_s));
        // The record is cleared only after its code and text have been copied; clearing it earlier
        // would leave the condition empty.
        app_init_record(dd_typ2);
        store(setting::query_value_4, SEL_WERT_4_s);
        redisplay_mask();
        m38_goto(m38::kind_button);
        return 1;
    }
    if (r == 0) {
        app_init_record(dd_typ2);
    } else {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
        store(setting::query_value_4, SEL_WERT_4_s);
    }
    redisplay_mask();
    return 1;
}

// 325: condition 5, a service kind of the type.
int m38_pick_service_kind()
{
    // The type is the second part of the kind's key, so it has to be chosen first.
    if (trimmed(text_of(SEL_WERT_4_s)).empty()) {
        md_wait("<Leistungstyp> fehlt!");
        m38_goto(m38::type_button);
        return 1;
    }
    placement(3, 0);
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(SEL_WERT_4_s));
    set_field(dd_typ3, typ3::typ3_s, "");
    const int r = md_browse(dd_typ3, 1, kinds_prefix, "Auswahl Leistuns-Art", ";Typ;Typ-Bezeichnung",
                            {{typ3::typ3_s, -1, nullptr, 5}, {typ3::bez_s, -1, nullptr, 30}});
    set_text(SEL_WERT_5_s, "");
    set_text(SEL_WERT_BEZ_5_s, "");
    if (r == 1) {
        set_text(SEL_WERT_5_s, field_text(dd_typ3, typ3::typ3_s));
        set_text(SEL_WERT_BEZ_5_s, field_text(dd_typ3, typ3::bez_s));
        store(setting::query_value_5, SEL_WERT_5_s);
    } else if (r == 0) {
        store(setting::query_value_5, SEL_WERT_5_s);
    } else {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    }
    redisplay_mask();
    // All three outcomes go on to the position, so a cancel does not hold the user on this button.
    m38_goto(m38::position_button);
    return 1;
}

// 327: condition 6, a position of the price list. For the fee schedules'
// kinds of the service type "LEAKV" the list shows the positions of their
// contract only.
int m38_pick_position()
{
    app_clear_event(wolm::event_list_row_read);
    app_clear_event(wolm::event_list_enter);
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, text_of(SEL_WERT_4_s));
    set_field(dd_preis, preis::typ_s, text_of(SEL_WERT_5_s));
    std::string contract;
    // Outside "LEAKV", and for its kinds other than these three, the contract stays empty and the
    // list is not narrowed by it.
    if (trimmed(text_of(SEL_WERT_4_s)) == "LEAKV") {
        const std::string kind = trimmed(text_of(SEL_WERT_5_s));
        if (kind == "AB")
            contract = "GOA";
        else if (kind == "ZB")
            contract = "GOZ";
        else if (kind == "RP")
            contract = "PZN";
    }
    set_field(dd_preis, preis::vertrag_s, contract);
    set_field(dd_preis, preis::pos_s, "");
    // Type and kind take five characters each, and a contract adds ten more. "LEAKV" with "AB"
    // sets contract "GOA" and prefix 20, so only "GOA" positions appear; with an empty contract
    // the prefix is 10 and the positions of every contract under that type and kind are listed.
    const int prefix = contract.empty() ? 10 : 20;
    const int r = md_browse(dd_preis, 1, prefix, "Positionsliste", ";Vertrag;Position;Bezeichnung",
                            {{preis::vertrag_s, -1, nullptr, 0}, {preis::pos_s, -1, nullptr, 0},
                             {preis::bez_s, -1, nullptr, 0}});
    set_text(SEL_WERT_6_s, "");
    set_text(SEL_WERT_BEZ_6_s, "");
    if (r == 1) {
        set_text(SEL_WERT_6_s, field_text(dd_preis, preis::pos_s));
        set_text(SEL_WERT_BEZ_6_s, field_text(dd_preis, preis::bez_s));
        redisplay({m38::position, m38::position_text});
        store(setting::query_value_6, SEL_WERT_6_s);
        m38_goto(m38::year_button);
        return 1;
    }
    if (r == 0)
        store(setting::query_value_6, SEL_WERT_6_s);
    else
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    redisplay({m38::position, m38::position_text});
    redisplay_mask();
    // After a cancel or an empty list the cursor moves on to the year only if nav_request is 1.
    if (nav_request == 1)
        m38_goto(m38::year_button);
    return 1;
}

// 329: condition 7, a calendar year; the list opens on the latest one.
int m38_pick_year()
{
    placement(3, 21);
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYSKJ");
    // Letters sort after digits, so this start key lies behind every year: "2020" comes before
    // "ZZZZZ".
    set_field(dd_typ2, typ2::typ2_s, "ZZZZZ");
    int r = 0;
    {
        // The option is shared by all lists. The inner block limits the change to this one list,
        // and the former value is back before the result is handled.
        const wolm::kept_values kept(wolm::mask_options.list_descending);
        wolm::mask_options.list_descending = 0;  // the list opens at the last key not above the start key
        r = md_browse(dd_typ2, 1, years_prefix, "Auswahl Kalenderjahr", ";KJ", {{typ2::typ2_s, -1, nullptr, 15}});
    }
    // The year is the only numeric condition value, so 0 rather than an empty text stands for no
    // year.
    SEL_WERT_7 = 0;
    if (r == 1) {
        SEL_WERT_7 = wolm::__num_val(field_text(dd_typ2, typ2::typ2_s).c_str());
        redisplay({m38::year});
        app_write_setting(setting::query_value_7, md_number_text(SEL_WERT_7));
        m38_goto(m38::start_button);
        return 1;
    }
    if (r == -1)
        md_wait("Kein Kalenderjahr gespeichert!");
    redisplay({m38::year});
    if (r == -1 && nav_request != 1)
        redisplay_mask();
    return 1;
}

// 318, 320, ... 330: the operator of condition n between "#" and "=".
void toggle(wolm::str_obj& op, int field, setting key)
{
    // Anything other than "#" counts as "=", so an empty operator becomes "#" at the first press.
    // Trimming lets a padded "#" be recognised.
    set_text(op, trimmed(text_of(op)) == "#" ? "=" : "#");
    redisplay({field});
    // Stored at once, so the next init finds the operator without the query having been run.
    store(key, op);
}

// Registered routines take no arguments, so each condition has its own wrapper that ties together
// its operator variable, mask field and setting. The three must carry the same condition number,
// or a press would change one condition and store it under another.
int m38_toggle_operator_1() { toggle(H_BED_1_s, m38::member_operator, setting::query_operator_1); return 1; }
int m38_toggle_operator_2() { toggle(H_BED_2_s, m38::insurer_operator, setting::query_operator_2); return 1; }
int m38_toggle_operator_3() { toggle(H_BED_3_s, m38::tariff_operator, setting::query_operator_3); return 1; }
int m38_toggle_operator_4() { toggle(H_BED_4_s, m38::type_operator, setting::query_operator_4); return 1; }
int m38_toggle_operator_5() { toggle(H_BED_5_s, m38::kind_operator, setting::query_operator_5); return 1; }
int m38_toggle_operator_6() { toggle(H_BED_6_s, m38::position_operator, setting::query_operator_6); return 1; }
int m38_toggle_operator_7() { toggle(H_BED_7_s, m38::year_operator, setting::query_operator_7); return 1; }

} // namespace

void m38_goto(int field) { app_goto_field(m38_index, field); }

void m38_register()
{
    app_register_builder(m38_index, &m38_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    // From 317 to 330 each condition has a pair: the odd number picks its value and the next even
    // one toggles its operator, such as 319 and 320 for the insurer. 710 stands apart because it
    // is handed to the main beneficiary list as its filter. Callers use these numbers as plain
    // literals, so a change here must be made there as well.
    const numbered routines[] = {
        {314, &m38_init},
        {315, &m38_enter_condition},
        {316, &m38_pick_main_beneficiary},
        {317, &m38_pick_family_member},
        {318, &m38_toggle_operator_1},
        {319, &m38_pick_pkv_company},
        {320, &m38_toggle_operator_2},
        {321, &m38_pick_tariff},
        {322, &m38_toggle_operator_3},
        {323, &m38_pick_service_type},
        {324, &m38_toggle_operator_4},
        {325, &m38_pick_service_kind},
        {326, &m38_toggle_operator_5},
        {327, &m38_pick_position},
        {328, &m38_toggle_operator_6},
        {329, &m38_pick_year},
        {330, &m38_toggle_operator_7},
        {710, &md_main_person_filter},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    // The routines for running the query and for its lists are registered by functions of their
    // own, so this one call sets up the whole mask.
    m38_run_register();
    m38_lists_register();
}

} // namespace qz4
