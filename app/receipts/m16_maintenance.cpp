// Routines 141, 142 and 594 of M16: F7 on a type button opens the
// code-table mask that keeps what the button picks from - the receipt
// information types (M42 under "BHZUB") or the entries of the chosen type
// (M43 under "BHZU2" and the type).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/receipts/m16_additional_info.h"
#include "win/win_close.h"

namespace qz4 {

namespace {

constexpr const char* types_header = "BHZUB";
constexpr const char* entries_header = "BHZU2";

// Opens a code-table mask nested and closes its window when it returns.
void open_code_mask(int index)
{
    app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
}

void bind_f7_again() { app_bind_key(fkey_slot::f7, 594, "@lupe.ico,F7-Partner bearbeiten"); }

// 141: the caption of the receipt or person number takes F7 away.
int m16_key_entered()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 142: on a type button F7 maintains the types or entries.
int m16_type_button_entered()
{
    app_bind_key(fkey_slot::f7, 594, "@lupe.ico,F7-Beleg-Typen bearbeiten");
    return 1;
}

// The receipt information types in M42: saved there, the type list shows them.
void maintain_types()
{
    caller_mask_number = 16;
    m16_ensure_header(types_header, m16_receipt_mode);
    set_field(dd_typ2, typ2::typ1_s, types_header);
    set_field(dd_typ2, typ2::typ2_s, "");
    set_field(dd_info, info::key_s, text_of(M16_BELEG_s));
    set_text(ITYP_BEZ_s, field_text(dd_typ1, typ1::bez_s));
    open_code_mask(m42_index);
    m16_ensure_header(types_header, m16_receipt_mode);
    bind_f7_again();
}

// The entry M43 leaves in the TYP3 variables, when it is one of the type's:
// made an entry of the type (INFO "BHZU2"), which the entry list shows, and
// chosen. False when M43 left none.
bool take_entry_from_m43()
{
    const std::string code = field_trimmed(dd_typ3, typ3::typ3_s);
    if (code.empty() || field_trimmed(dd_typ3, typ3::typ1_s) != entries_header ||
        field_trimmed(dd_typ3, typ3::typ2_s) != trimmed(text_of(UTYP_s)) || !md_read(dd_typ3))
        return false;
    const std::string designation = field_text(dd_typ3, typ3::bez_s);
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, entries_header);
    set_field(dd_info, info::utyp_s, text_of(UTYP_s));
    set_field(dd_info, info::key_s, code);
    const bool known = md_read(dd_info);
    if (!known || field_text(dd_info, info::wert1_s) != designation) {
        set_field(dd_info, info::wert1_s, designation);
        if (!md_write(dd_info)) {
            md_statement_error(" bei write <info>!");
            return false;
        }
    }
    m16_take_entry();
    return true;
}

// The entries of the chosen type in M43.
void maintain_entries()
{
    if (md_refused(trimmed(text_of(UTYP_s)).empty(), "<Typ> fehlt!", 0, true))
        return;
    m16_ensure_header(entries_header, "Zusatzinformation Belegstufe 2");
    set_text(M43_TITEL_s, "Info-U-Typ");
    set_text(B_M43_TYP3_s, "Untertyp-Info");
    set_text(ITYP_BEZ_s, trimmed(text_of(UTYP_BEZ_s)));
    set_field(dd_typ2, typ2::typ1_s, entries_header);
    set_field(dd_typ2, typ2::typ2_s, "");
    set_field(dd_info, info::key_s, text_of(M16_BELEG_s));
    // M43 keeps the level-3 entries of the pair in its parent codes: the
    // entries of this type.
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, entries_header);
    set_field(dd_typ3, typ3::typ2_s, text_of(UTYP_s));
    open_code_mask(m43_index);
    m16_ensure_header(types_header, m16_receipt_mode);
    bind_f7_again();
    if (!take_entry_from_m43()) {
        md_redisplay();
        md_goto(m16::description);
    }
}

// 594: F7 on the type buttons (receipt information only).
int m16_maintain()
{
    if (!m16_receipt_mode_on())
        return 1;
    if (current_field == m16::types)
        maintain_types();
    else if (current_field == m16::entries)
        maintain_entries();
    return 1;
}

} // namespace

void m16_register_maintenance()
{
    app_register_routine(141, &m16_key_entered);
    app_register_routine(142, &m16_type_button_entered);
    app_register_routine(594, &m16_maintain);
}

} // namespace qz4
