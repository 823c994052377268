// M45 "Leistungs-Arten": the service kinds of the type its caller chose,
// routines 366-371.
#include "app/common/app_toolkit.h"
#include "app/common/required_fields.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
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

// Maintains the service kinds, kept as dd_typ3 records, below the type that the caller left in
// dd_typ2. The button for the positions is off until a kind has been picked or saved, and goes off
// again after a deletion. A pick also publishes the kind in LEI_ART_s and LEI_ART_BEZ_s. Every
// write or list starts by copying the parent codes from dd_typ2, so dd_typ2 must stay filled while
// the mask is open.
wolm::str_obj B_45_ART_s, B_45_WRITE_s, B_45_DELETE_s, B_45_TYP4_s;

namespace {

// Counted from 1 in the order of the layout calls in m45_build_mask, where the positions button is
// the ninth and last.
constexpr int field_code = 5, field_text_entry = 6, field_positions = 9;

wolm::str_obj* var(int file, int field) { return dd_record_vars(file)[field]; }

const mask_label_decl labels[] = {{"01001", "M45"}, {"02002", "Lei-Typ"}};

void goto_field(int field) { app_goto_field(m45_index, field); }

void positions_enabled(bool on) { enable_fields(m45_index, {field_positions}, on); }

// The kind belongs to the caller's type.
void set_kind_parents()
{
    // Both codes come from dd_typ2, so a kind cannot be listed or saved under a type left over in
    // dd_typ3.
    set_field(dd_typ3, typ3::typ1_s, field_text(dd_typ2, typ2::typ1_s));
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_typ2, typ2::typ2_s));
}

} // namespace

int m45_build_mask()
{
    md_layout l;
    l.add(md_file_field_spec(2, 11, 5, 'A', dd_typ2, false), var(dd_typ2, typ2::typ1_s), "005");
    l.add(md_file_field_spec(2, 17, 72, 'A', dd_typ2, false), var(dd_typ2, typ2::bez_s), "080");
    l.add(md_file_field_spec(3, 11, 5, 'A', dd_typ3, false), var(dd_typ3, typ3::typ2_s), "005");
    l.button(4, 2, 7, 0, 367, &B_45_ART_s);
    l.add(md_file_field_spec(4, 11, 5, 'A', dd_typ3, true), var(dd_typ3, typ3::typ3_s), "005");
    l.add(md_file_field_spec(4, 17, 72, 'A', dd_typ3, true), var(dd_typ3, typ3::bez_s), "080");
    l.add({6, 28, 15, 'B', 'A', 0, 368}, &B_45_WRITE_s, md_save_style);
    l.add({6, 49, 15, 'B', 'A', 0, 369}, &B_45_DELETE_s, md_delete_style);
    l.add({8, 28, 36, 'B', 'A', 0, 370}, &B_45_TYP4_s, md_action_style);
    return l.build(m45_index, labels);
}

int m45_init()
{
    set_text(B_45_ART_s, "Lei-Art");
    set_text(B_45_WRITE_s, "Speichern");
    set_text(B_45_DELETE_s, "Löschen"_cp850);
    set_text(B_45_TYP4_s, "Positionen");
    return 1;
}

int m45_after_build()
{
    // Done after the build because the call addresses a field of the finished mask; no kind has
    // been chosen at this point.
    positions_enabled(false);
    return 1;
}

int m45_pick_kind()
{
    app_init_record(dd_typ3);
    // Must follow the emptying of the record, which would otherwise wipe out the parent codes
    // again.
    set_kind_parents();
    const int result = price_list(dd_typ3, 0, 10, 3, 0, "Auswahl Leistungs-Art", ";Art;Leistungsart-Bezeichnung",
                                  {{typ3::typ3_s, -1, 4}, {typ3::bez_s, -1, 0}});
    // Switched off for every outcome first; the branch for a chosen kind alone switches it on
    // again.
    positions_enabled(false);
    if (result == -1) {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
        md_redisplay();
        // With no kind stored yet, the cursor goes to the code field, so that the first one can be
        // typed in.
        goto_field(field_code);
    } else if (result == 1) {
        md_changes_settled();
        positions_enabled(true);
        set_text(LEI_ART_s, field_text(dd_typ3, typ3::typ3_s));
        set_text(LEI_ART_BEZ_s, field_text(dd_typ3, typ3::bez_s));
        md_redisplay();
        goto_field(field_code);
    } else {
        // Without a choice, the shared code and name are emptied, so no earlier kind stays in
        // them.
        set_text(LEI_ART_s, "");
        set_text(LEI_ART_BEZ_s, "");
        md_redisplay();
        goto_field(1);
    }
    return 1;
}

int m45_save_kind()
{
    set_kind_parents();
    // Tested in dd_typ2 and not in dd_typ3, because the type is the caller's and has no entry
    // field here.
    if (blank(field_text(dd_typ2, typ2::typ2_s))) {
        md_wait("<Leistungs-Typ> fehlt!");
        return 1;
    }
    if (md_required_at(m45_index, {
            {blank(field_text(dd_typ3, typ3::typ3_s)), "Bitte zunächst <Leistungsart kurz> eintragen!"_cp850,
             field_code, true},
            {blank(field_text(dd_typ3, typ3::bez_s)), "Bitte zunächst <Leistungsart lang> eintragen!"_cp850,
             field_text_entry, true},
        }))
        return 1;
    if (!write_with_reread(dd_typ3)) {
        md_statement_error(" beim Speichern des Datensatzes in der Datei typ3", pair_form::blanks);
        return 1;
    }
    // Reads the entry again after the write, before the changes are marked as settled.
    code_entry_read(3);
    md_changes_settled();
    positions_enabled(true);
    md_wait("Datensatz wurde geschrieben!");
    goto_field(1);
    return 1;
}

int m45_delete_kind()
{
    if (md_refused_at(m45_index, blank(field_text(dd_typ3, typ3::typ3_s)), "<Lei-Art> fehlt!", field_code))
        return 1;
    // The search for users may not be relied on to leave dd_typ3 alone, so its text is kept here
    // and put back before the deletion.
    const std::string kept = record_text(dd_typ3);
    if (md_delete_refused_in_use(service_kind_users(field_text(dd_typ3, typ3::typ2_s), field_text(dd_typ3, typ3::typ3_s))))
        return 1;
    if (!code_delete_confirmed())
        return 1;
    set_record_text(dd_typ3, kept);
    // The entry is read once more just before the deletion; if that fails, the routine ends and
    // nothing is deleted.
    if (!code_entry_read(3))
        return 1;
    if (!md_delete(dd_typ3)) {
        md_statement_error(" bei delete <typ3>!");
        return 1;
    }
    // The kind is gone, so its positions can no longer be opened.
    positions_enabled(false);
    md_wait("Der Datensatz wurde gelöscht"_cp850);
    goto_field(1);
    return 1;
}

int m45_positions_unassigned()
{
    md_wait("Funktion nicht belegt!");
    return 1;
}

} // namespace qz4
