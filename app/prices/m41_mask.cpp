// M41 "Info-Typen": the catalogue headers (TYP1), routines 344-348.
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
#include "app/frame/mask_call.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Maintains the top level of the code catalogue, from which M42 opens the subtypes of one type.
// The mask's fields sit directly on the TYP1 record variables, so picking an entry fills the mask
// and saving writes what stands there, with no copying in between. Deleting first looks at level
// 2, because a type with subtypes has to stay.
wolm::str_obj BUT_M41_ITYP_s, BUT_41_WRITE_s, BUT_41_DELETE_s, BUT_41_U_TYP_s;

namespace {

constexpr int field_code = 3;

// Gives the field's own record variable, so typing in the mask changes the TYP1 record at once.
wolm::str_obj* typ1_var(int field) { return dd_record_vars(dd_typ1)[field]; }

const mask_label_decl labels[] = {
    {"03002", "Bezeichnung"},
    {"04002", "Erf-Datum"},
    {"05002", "Erf-Sachb."},
};

} // namespace

int m41_build_mask()
{
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    l.button(2, 2, 12, 0, 345, &BUT_M41_ITYP_s);
    l.add(md_file_field_spec(2, 16, 5, 'A', dd_typ1, true), typ1_var(typ1::typ1_s), "005");
    l.add(md_file_field_spec(3, 16, 63, 'A', dd_typ1, true), typ1_var(typ1::bez_s), "080");
    l.add(md_file_field_spec(4, 16, 8, 'D', dd_typ1, false), typ1_var(typ1::erf_dat));
    l.add(md_file_field_spec(5, 16, 15, 'A', dd_typ1, false), typ1_var(typ1::erf_sb_s), "015");
    l.add({7, 21, 20, 'B', 'A', 0, 346}, &BUT_41_WRITE_s, md_save_style);
    l.add({7, 48, 20, 'B', 'A', 0, 347}, &BUT_41_DELETE_s, md_delete_style);
    l.add({9, 35, 20, 'B', 'A', 0, 348}, &BUT_41_U_TYP_s, md_action_style);
    return l.build(m41_index, labels);
}

int m41_init()
{
    // Routine 511 runs only if 513 succeeded, and if either fails the help key and the button
    // texts are not set.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M41_ITYP_s, "Info-Typ");
    set_text(BUT_41_WRITE_s, "Speichern");
    set_text(BUT_41_DELETE_s, "Löschen"_cp850);
    set_text(BUT_41_U_TYP_s, "Untertypen");
    return 1;
}

int m41_pick_type()
{
    // Clearing the record keeps the type shown before from influencing where the list starts.
    app_init_record(dd_typ1);
    const int result = code_pick(1, 0, "Auswahl Info-Typ", ";Typ;Bezeichnung");
    if (result == -1)
        md_wait("Kein Datensatz gefunden!", true);
    else if (result == 0)
        app_init_record(dd_typ1);
    // The list moves the TYP1 variables behind the fields, so the mask is redrawn after every
    // result.
    wolm::__msk_redisplay(-1);
    app_refuse_input();
    return 1;
}

int m41_save_type()
{
    // The stamp belongs to the record and so must be set before the write.
    code_entry_stamp(1, md_user_name());
    if (!write_with_reread(dd_typ1))
        md_statement_error(" bei write <typ1>!");
    else
        md_changes_settled();
    app_refuse_input();
    return 1;
}

int m41_delete_type()
{
    // The record is saved before the subtypes are counted, and code_delete_saved later works from
    // that saved state.
    code_save_record(dd_typ1);
    const int entries = code_children_count(2, {field_text(dd_typ1, typ1::typ1_s)});
    // Counting uses the TYP2 variables, so they are emptied before M42 can show them.
    app_init_record(dd_typ2);
    // A single subtype is enough to stop the deletion, and the user is then not asked to confirm.
    if (entries > 0) {
        md_wait("Es sind <" + std::to_string(entries) + "> Untertypensätze vorhanden.Löschung daher nicht möglich!"_cp850,
                true);
        return 1;
    }
    if (!code_delete_confirmed())
        return 1;
    if (code_delete_saved(1, "<ityp>", nullptr))
        app_goto_field(m41_index, 1);
    return 1;
}

int m41_open_subtypes()
{
    if (!code_next_level_ready(1, "Info-Typ", m41_index, field_code))
        return 1;
    wolm::win_pos_row = 6;
    // M42 learns its parent type through this field, so it must be set before the mask is called.
    set_field(dd_typ2, typ2::typ1_s, field_text(dd_typ1, typ1::typ1_s));
    app_call_mask(m42_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    return 1;
}

} // namespace qz4
