// M39: the builder, init and after-build (334, 343), the term's point value
// (339-341, 723) and the service-kind groups of the list (336, 337, 720).
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/common/messages.h"
#include "app/common/required_fields.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/contract_records.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the mask for one term of a price list and keeps two things for it: the point value and
// the chosen service-kind group. Opening the mask loads the value stored for G_AB into M39_PUW,
// from where it is edited and written back. The group comes from a list or from M66 into
// LEI_A_GRUPP_s. Point values and groups pass through the same TYP5 record variables, so the
// routines that use them set up their own key first. The buttons for saving the value and for
// changing points start disabled and open as a value is picked or entered.
wolm::str_obj B_39_POSITIONEN_s, B_39_LEI_A_GRUPP_s, B_39_LA_GRUPP_s, B_39_PU_WERT_s;
wolm::str_obj B_39_PUNKW_WRITE_s, B_39_POS_PUNKW_s;

namespace {

// The value column of the point-value list (routine 723).
wolm::str_obj point_value_column;

void goto_field(int field) { app_goto_field(m39_index, field); }

// The point value kept in a "PUNWE" record's text.
double stored_point_value() { return static_cast<double>(text_units(second_text_field(field_text(dd_typ5, typ5::bez_s)), 6)) / 1e6; }

void show_group()
{
    md_redisplay(m39::group_code);
    md_redisplay(m39::group_text);
}

} // namespace

int m39_build_mask()
{
    static const mask_label_decl labels[] = {{"01001", "M39"}, {"03003", "gültig ab/bis"_cp850}};
    md_layout l;
    md_field_spec from = md_date_var_spec(3, 20, false);
    from.leave_when_full = true;
    l.add(from, &G_AB);
    // The to-date copies the from-date's specification, including leave_when_full, and differs
    // only in its column.
    md_field_spec to = from;
    to.column = 31;
    l.add(to, &G_BIS);
    l.add({3, 43, 15, 'B', 'A', 270, 335}, &B_39_POSITIONEN_s, "WOLM_TYPE_03;1;;;J;J;L;A;;;N");
    l.button(5, 3, 15, 336, 337, &B_39_LEI_A_GRUPP_s);
    md_field_spec group{5, 20, 10, 'H', 'A'};
    // The group code is not typed here: the list and M66 fill it, so code and text stay a matching
    // pair.
    group.enabled = false;
    l.add(group, &LEI_A_GRUPP_s, "010");
    l.value(5, 31, 49, &LEI_A_GRUPP_BEZ_s, "080");
    l.add({7, 20, 38, 'B', 'A', 270, 338}, &B_39_LA_GRUPP_s, md_action_style);
    l.button(9, 3, 15, 270, 339, &B_39_PU_WERT_s);
    // Six decimals match the scale with which the value is written to and read from the record
    // text.
    l.number(9, 20, 10, &M39_PUW, "$$$#,######", 6, 0, 340);
    l.add({11, 20, 15, 'B', 'A', 270, 341}, &B_39_PUNKW_WRITE_s, md_save_style);
    l.add({11, 61, 15, 'B', 'A', 270, 342}, &B_39_POS_PUNKW_s, md_action_style);
    return l.build(m39_index, labels);
}

int m39_init()
{
    set_text(B_39_POSITIONEN_s, "Positionspreis anlegen");
    set_text(B_39_PU_WERT_s, "Positions-Punktwert");
    set_text(B_39_PUNKW_WRITE_s, "Punktwert speichern");
    set_text(B_39_POS_PUNKW_s, "Pos-Punktwerte anlegen");
    set_text(B_39_LEI_A_GRUPP_s, "Leistungarten-Gruppe");
    set_text(B_39_LA_GRUPP_s, "Position zur Leistungsarten-Gruppe hinzufügen"_cp850);
    // Starting without a group makes m39_assign_group refuse until one has been chosen.
    set_text(LEI_A_GRUPP_s, "");
    set_text(LEI_A_GRUPP_BEZ_s, "");
    // This read has to come first, as the next line takes the value from the TYP5 variables it
    // fills.
    read_contract_record(point_value_record, static_cast<int32_t>(G_AB));
    M39_PUW = stored_point_value();
    return 1;
}

int m39_after_build()
{
    enable_fields(m39_index, {m39::write_point_value, m39::change_points}, false);
    return 1;
}

int m39_point_value_column()
{
    set_text(point_value_column, second_text_field(field_text(dd_typ5, typ5::bez_s)));
    return 1;
}

int m39_pick_point_value()
{
    // The list's key prefix of 25 ends before the from-date, so values stored for the list's other
    // from-dates can be picked too.
    set_contract_record_key(point_value_record, static_cast<int32_t>(G_AB));
    app_bind_event(wolm::event_list_row_read, 723);
    const int result = price_list(dd_typ5, 0, 25, 7, 18, "Auswahl <Gültig-ab>-Datum"_cp850, ";Beg-Datum;Pu-Wert",
                                  {{typ5::typ5_s, -1, 12}, {-1, -1, 12, &point_value_column}});
    app_clear_event(wolm::event_list_row_read);
    // A value may be typed and saved even when none was found or picked, while changing the points
    // is opened here only by a picked row.
    enable_fields(m39_index, {m39::write_point_value}, true);
    if (result == -1) {
        md_wait("Kein <Punktwert>-Datensatz gefunden!");
        md_back_to_field();
    } else if (result == 1) {
        // Only the value is taken over and G_AB stays as it is, so a value picked from another
        // from-date is saved under the mask's own date.
        M39_PUW = stored_point_value();
        md_redisplay(m39::point_value);
        enable_fields(m39_index, {m39::change_points}, true);
        goto_field(m39::point_value);
    } else if (result == 0) {
        M39_PUW = 0;
        md_redisplay(m39::point_value);
        app_refuse_input();
    }
    return 1;
}

int m39_enable_point_fields()
{
    enable_fields(m39_index, {m39::write_point_value, m39::change_points}, true);
    return 1;
}

int m39_save_point_value()
{
    if (contract_key_refused())
        return 1;
    // A point value of 0 counts as missing and cannot be saved.
    if (md_required_at(m39_index, {
            {G_AB == 0, "<Gültig-ab> fehlt!"_cp850, 0},
            {M39_PUW == 0, "<Punktwert> fehlt!", m39::point_value},
        }))
        return 1;
    set_contract_record_key(point_value_record, static_cast<int32_t>(G_AB));
    // The value goes second because stored_point_value and the list column read the second part.
    // For example 0.058 becomes 58000 millionths, is written with six decimals, and is read back
    // as 58000 / 1e6 = 0.058.
    set_field(dd_typ5, typ5::bez_s, date_str(G_AB) + ";" + units_text(number_units(M39_PUW, 6), 6));
    // The counter is compared before and after routine 692, so the changes count as settled only
    // if no write failed.
    const int failures = code_writes.code_write_failures;
    app_call(692);
    if (code_writes.code_write_failures == failures)
        md_changes_settled();
    return 1;
}

int m39_bind_f7_new()
{
    // Routine 720 tests the remembered field name, so it must be noted before F7 can be pressed.
    remember_calling_field(m39_number);
    app_bind_key(fkey_slot::f7, 720, "@f7.ico,F7-Bearbeitung/Neuanlage Leistungsarten-Gruppe ");
    return 1;
}

int m39_pick_group()
{
    set_contract_record_key(group_record, 0);
    // Row events left bound would run their routines on the group rows, so both are cleared before
    // the list opens.
    app_clear_event(wolm::event_list_row_read);
    app_clear_event(dd_typ5);
    const int result = price_list(dd_typ5, 0, 25, 7, 18, "Auswahl Leistgungsarten-Gruppe", ";La-Kurz;La-Bez",
                                  {{typ5::typ5_s, -1, 10}, {typ5::bez_s, -1, 0}});
    // Choosing a group closes the point-value buttons again, whatever the list returned.
    enable_fields(m39_index, {m39::change_points, m39::write_point_value}, false);
    set_text(LEI_A_GRUPP_s, field_text(dd_typ5, typ5::typ5_s));
    set_text(LEI_A_GRUPP_BEZ_s, field_text(dd_typ5, typ5::bez_s));
    if (result == -1) {
        md_wait("Keine Leistungsgruppen-Datensätze gefunden!"_cp850);
        md_back_to_field();
    } else {
        show_group();
        if (result == 0)
            app_refuse_input();
    }
    return 1;
}

// F7 on the group button: the code-table chain above the list's groups is
// made where it is missing (service type, price kind, "LEGRU", the list),
// then M66 keeps the groups. The record variables of the four levels are
// put back afterwards, so the masks below go on with their own type, kind
// and list.
int m39_edit_groups()
{
    // F7 can arrive while another field is current, and then nothing is done.
    if (text_of(calling_field_name) != "B_39_LEI_A_GRUPP$")
        return 1;
    if (md_refused(blank(text_of(current_price_kind)), "<Leistungs-Art> fehlt!", 0))
        return 1;
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    // The texts are copies, so the chain below can overwrite the record variables of levels 1 to
    // 4. Level 5 is left out because it brings the group back from M66.
    const std::string kept[] = {record_text(dd_typ1), record_text(dd_typ2), record_text(dd_typ3),
                                record_text(dd_typ4)};
    auto put_back = [&] {
        set_record_text(dd_typ1, kept[0]);
        set_record_text(dd_typ2, kept[1]);
        set_record_text(dd_typ3, kept[2]);
        set_record_text(dd_typ4, kept[3]);
    };
    const std::string type = text_of(LEI_TYP_s);
    const std::string kind = text_of(current_price_kind);
    const std::string list = text_of(PREIS_LISTE_s);
    // Each level repeats the codes of the one above and adds one, and the order makes a parent
    // exist before its child.
    const struct {
        int level;
        std::vector<std::string> codes;
        const char* text;
        int writer;
    } chain[] = {
        {1, {type}, "System-Leistungsarten-Gruppe", 823},
        {2, {type, kind}, "System-Preis-Typ", 558},
        {3, {type, kind, "LEGRU"}, "System-Leistungsarten-Gruppe", 778},
        {4, {type, kind, "LEGRU", list}, "System-Leistungsarten-Gruppe", 776},
    };
    // If type and kind exist but "LEGRU" does not, levels 1 and 2 are only read, while level 3,
    // and level 4 where it is missing too, are written with their default texts.
    for (const auto& c : chain) {
        app_init_record(code_table_file(c.level));
        code_entry_set(c.level, c.codes, "");
        if (code_entry_read(c.level))
            continue;
        // The read was tried with an empty text, so the entry is set again with its default text
        // before it is written.
        code_entry_set(c.level, c.codes, c.text);
        // A failed write ends the chain, but levels already written stay, and the next F7 finds
        // them by reading.
        if (!app_call(c.writer)) {
            put_back();
            return 1;
        }
    }
    set_contract_record_key(group_record, 0);
    // The subtype's code and text must be taken while level 2 still holds the chain's record,
    // before put_back.
    set_text(UTYP_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(UTYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));
    set_text(M66_TITEL_s, "Leistungsarten-Gruppe anlegen/bearbeiten");
    set_text(B_66_TYP5_s, "LEIA-Gruppe");
    app_call_mask(m66_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    const std::string group = field_text(dd_typ5, typ5::typ5_s);
    const std::string group_text = field_text(dd_typ5, typ5::bez_s);
    put_back();
    // A blank code means that M66 returned no group, so the old choice is cleared as well.
    if (!blank(group)) {
        set_text(LEI_A_GRUPP_s, group);
        set_text(LEI_A_GRUPP_BEZ_s, group_text);
    } else {
        set_text(LEI_A_GRUPP_s, "");
        set_text(LEI_A_GRUPP_BEZ_s, "");
        app_refuse_input();
    }
    show_group();
    return 1;
}

} // namespace qz4
