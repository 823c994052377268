// M13 "Leistungs-Typ": the service kinds of a service type picked in the
// mask, routines 98-102.
#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/frame/help_key.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/prices/service_code_users.h"
#include "app/prices/service_kind_masks.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Captions of the four buttons, filled by m13_init.
wolm::str_obj B_13_LEI_TYP_s, B_13_SEL_ART_s, BUTTON_13_WRITE_s, BUTTON_13_DELETE_s;

namespace {

// These numbers follow the order in which m13_build_mask adds the fields: type button 1, its code
// 2 and text 3, kind button 4, kind code 5 and text 6, save 7. A field inserted there shifts all
// numbers behind it.
constexpr int field_type_button = 1, field_kind_button = 4, field_code = 5, field_text_entry = 6;
constexpr int field_write = 7;

// Gives the variable of the typ3 record itself, so the entry fields work directly on the record
// that is saved and deleted.
wolm::str_obj* typ3_var(int field) { return dd_record_vars(dd_typ3)[field]; }

const mask_label_decl labels[] = {{"01001", "M13"}};

// Wraps app_goto_field so that the routines below name only the field.
void goto_field(int field) { app_goto_field(m13_index, field); }

// The kind's key: "SYLEA", the type picked, the code in the entry field.
void set_kind_key()
{
    // The third key part is left alone: saving and deleting take it from the entry field, and the
    // pick list clears the record first.
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(LEI_TYP_s));
}

} // namespace

// The type comes from program variables and can only be picked, while the kind's code and text
// belong to the typ3 record.
int m13_build_mask()
{
    md_layout l;
    l.button(2, 2, 12, 0, 99, &B_13_LEI_TYP_s);
    l.value(2, 15, 7, &LEI_TYP_s, "005");
    l.value(2, 23, 56, &LEI_TYP_BEZ_s, "080");
    l.button(4, 2, 12, 0, 100, &B_13_SEL_ART_s);
    l.add(md_file_field_spec(4, 15, 5, 'A', dd_typ3, true), typ3_var(typ3::typ3_s), "005");
    l.add(md_file_field_spec(4, 23, 56, 'A', dd_typ3, true), typ3_var(typ3::bez_s), "080");
    l.add({6, 25, 15, 'B', 'A', 0, 101}, &BUTTON_13_WRITE_s, md_save_style);
    l.add({6, 46, 15, 'B', 'A', 0, 102}, &BUTTON_13_DELETE_s, md_delete_style);
    return l.build(m13_index, labels);
}

int m13_init()
{
    // If either routine refuses, the init ends before captions and variables are set.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUTTON_13_WRITE_s, "&Speichern");
    set_text(BUTTON_13_DELETE_s, "&Löschen"_cp850);
    set_text(B_13_LEI_TYP_s, "Leistungstyp");
    set_text(B_13_SEL_ART_s, "Leistungsart");
    set_text(LEI_TYP_s, "");
    set_text(LEI_TYP_BEZ_s, "");
    // The kind shown is the one picked here: the record another mask read
    // last is not this mask's.
    app_init_record(dd_typ3);
    return 1;
}

// Picks the type and copies it to LEI_TYP$, from which set_kind_key builds the key. price_list
// gives 1 for a picked row, -1 when there are no records and 0 when the list was left.
int m13_pick_service_type()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    const int result = price_list(dd_typ2, 0, 5, 3, 0, "Auswahl Leistungs-Typ", ";Typ;Typ-Bezeichnung",
                                  {{typ2::typ2_s, -1, 5}, {typ2::bez_s, -1, 0}});
    // Cleared before the result is looked at, so leaving the list also drops the type picked
    // earlier.
    set_text(LEI_TYP_s, "");
    set_text(LEI_TYP_BEZ_s, "");
    if (result == 1) {
        // Copied out before app_init_record empties the typ2 record two lines on.
        set_text(LEI_TYP_s, field_text(dd_typ2, typ2::typ2_s));
        set_text(LEI_TYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));
        app_init_record(dd_typ2);
        md_redisplay();
        goto_field(field_kind_button);
        return 1;
    }
    if (result == -1)
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    else if (result == 0)
        app_init_record(dd_typ2);
    md_redisplay();
    // Without a choice the cursor stays on this field, unless the user is already on the way to
    // another one.
    if ((result == -1 || result == 0) && no_navigation_pending())
        md_back_to_field();
    else
        goto_field(field_kind_button);
    return 1;
}

int m13_pick_service_kind()
{
    // Without a type the key would be incomplete, so the list is not opened.
    if (md_refused(blank(text_of(LEI_TYP_s)), "<Leistungstyp> fehlt!", field_type_button))
        return 1;
    // The record is emptied before the key is set, so no kind code or text of the previous choice
    // remains in it.
    app_init_record(dd_typ3);
    set_kind_key();
    const int result = price_list(dd_typ3, 0, 10, 3, 0, "Auswahl Leistuns-Art", ";Typ;Typ-Bezeichnung",
                                  {{typ3::typ3_s, -1, 5}, {typ3::bez_s, -1, 30}});
    if (result == -1)
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    else if (result == 1)
        md_changes_settled();
    goto_field(field_write);
    return 1;
}

// Writes the kind shown under the type picked now. A kind chosen before the type was changed is
// therefore stored under the new type.
int m13_save_service_kind()
{
    // A missing entry ends the routine; the field given with each check is the one to be filled
    // in.
    if (md_required({
            {blank(text_of(LEI_TYP_s)), "Bitte zunächst <Leistungstyp kurz> eintragen!"_cp850, field_type_button, true},
            {blank(field_text(dd_typ3, typ3::typ3_s)), "Bitte zunächst <Leistungsart> eintragen!"_cp850, field_code, true},
            {blank(field_text(dd_typ3, typ3::bez_s)), "Bitte zunächst <Leistungsart-Bezeichnung> eintragen!"_cp850,
             field_text_entry, true},
        }))
        return 1;
    set_kind_key();
    // On a failed write the cursor is not moved and md_changes_settled is not reached, so the
    // entries do not count as saved.
    if (!write_with_reread(dd_typ3)) {
        md_statement_error(" beim Speichern des Datensatzes in der Datei typ3", pair_form::blanks);
        return 1;
    }
    md_changes_settled();
    md_wait("Datensatz wurde geschrieben!");
    goto_field(field_type_button);
    return 1;
}

// Deletes in a fixed order: the record must exist, no user of the kind may be found, the question
// must be confirmed, and only then is it read again and deleted.
int m13_delete_service_kind()
{
    if (md_refused(blank(field_text(dd_typ3, typ3::typ3_s)), "<Leistungsart> fehlt!", field_kind_button))
        return 1;
    set_kind_key();
    // Reads by the full key of type and kind, so a code that was typed but not yet saved ends
    // here.
    if (!code_entry_read(3)) {
        md_wait("Datensatz noch nicht gespeichert!");
        return 1;
    }
    if (md_delete_refused_in_use(service_kind_users(text_of(LEI_TYP_s), field_text(dd_typ3, typ3::typ3_s))))
        return 1;
    if (!code_delete_confirmed())
        return 1;
    // The key is set and the record read again because time passes while the question is open; a
    // record gone by then is reported instead of deleted.
    set_kind_key();
    if (!code_entry_read(3)) {
        md_wait("Datensatz noch nicht gespeichert!");
        return 1;
    }
    if (!md_delete(dd_typ3)) {
        md_statement_error(" beim Löschen des Datensatzes in der Datei <typ3>"_cp850, pair_form::blanks);
        return 1;
    }
    md_wait("Der Datensatz wurde gelöscht"_cp850);
    goto_field(field_type_button);
    return 1;
}

} // namespace qz4
