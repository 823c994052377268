// The receipt entry's shared pieces.
#include "app/receipts/m15_support.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m15_receipt_entry.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {
// Gives the receipt entry's routines small steps on state they share: key slots, the mode text,
// the ABR and PART records and the cursor on M15. A snapshot from m15_keys_kept goes back through
// m15_put_keys_back. The receipt is held in two forms: record text in ABR_SATZ_ALT_s, which has to
// be kept before it can be restored, and m15_loaded_copy, looked up by the key fields in the ABR
// variables.
constexpr int receipt_read_event = 2, receipt_texts_routine = 577;
}

void m15_bind_receipt_texts() { app_bind_event(receipt_read_event, receipt_texts_routine); }
void m15_unbind_receipt_texts() { app_clear_event(receipt_read_event); }

void m15_unbind(std::initializer_list<int> keys)
{
    for (int k : keys)
        app_clear_key(k);
}

std::vector<m15_key_binding> m15_keys_kept()
{
    std::vector<m15_key_binding> keys;
    // A slot without a text is kept as an empty string, because a std::string must not be built
    // from a null pointer.
    for (int k = 0; k < wolm::fk_key_count; ++k)
        keys.push_back({fkey_routine_table[k], fkey_text_table[k] ? fkey_text_table[k] : ""});
    return keys;
}

// Compares each slot with its snapshot and rebinds only where routine or text differ; a slot that
// had no routine (0 or below) is cleared instead. The list needs an entry for each slot below
// fk_key_count, as m15_keys_kept delivers it.
void m15_put_keys_back(const std::vector<m15_key_binding>& keys)
{
    for (int k = 0; k < wolm::fk_key_count; ++k) {
        const m15_key_binding& was = keys[static_cast<size_t>(k)];
        const char* now = fkey_text_table[k] ? fkey_text_table[k] : "";
        if (fkey_routine_table[k] == was.routine && was.text == now)
            continue;
        if (was.routine > 0)
            app_bind_key(k, was.routine, was.text.c_str());
        else
            app_clear_key(k);
    }
}

void m15_bind_image_key() { app_bind_key(fkey_slot::f6, m15_image_routine, "@image.ico, F6-Rechnungs-Image"); }
void m15_bind_open_receipts_key()
{
    app_bind_key(fkey_slot::f8, m15_open_invoices_routine, "@lupe.ico,<F8>-offene Belege");
}
void m15_bind_open_billings_key()
{
    app_bind_key(fkey_slot::f8, m15_open_invoices_routine, "@lupe.ico, F8-offene Abrechnungen");
}
void m15_bind_diagnoses_key() { app_bind_key(fkey_slot::f14, m15_diagnoses_routine, "@f8.ico, F14-Diagnosen"); }
void m15_bind_positions_key()
{
    const std::string text = "@write_5.ico, F13-Einzelpositionen zur Belegnummer = " + md_str(LETZT_BELEG_NR);
    app_bind_key(fkey_slot::f13, m15_receipt_action_routine, text.c_str());
}

std::string m15_kind() { return field_trimmed(dd_abr, abr::lei_art_s); }
bool m15_entering() { return trimmed(text_of(MODUS_s)) == "Erfassen"; }
bool m15_changing() { return trimmed(text_of(MODUS_s)) == "Ändern"_cp850; }
bool m15_locked(const std::string& setting_text) { return trimmed(setting_text) == "X"; }

void m15_enable(int field, bool on)
{
    // md_enable takes a field number but no mask, so without this check the number could hit a
    // field of another mask.
    if (current_mask == m15_index)
        md_enable(field, on);
}

void m15_enable(std::initializer_list<int> fields, bool on)
{
    for (int f : fields)
        m15_enable(f, on);
}

void m15_goto(int field) { app_goto_field(m15_index, field); }

std::string m15_current_field_name()
{
    // The name is copied into the returned string before the pool frame ends; a null name or null
    // data gives "".
    const wolm::pool_frame frame;
    const wolm::str_obj* name = app_field_variable(app_mask_number(m15_index), current_field);
    return name && name->data ? std::string(name->data, static_cast<std::size_t>(name->len)) : std::string();
}

void m15_keep_receipt() { set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr)); }

receipt_copy m15_loaded_copy;

void m15_take_loaded_copy()
{
    m15_loaded_copy = receipt_copy_stored(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
}
void m15_restore_receipt() { md_put_record_text(dd_abr, text_of(ABR_SATZ_ALT_s)); }

void m15_read_partner(double id)
{
    set_field_number(dd_part, part::id, id);
    if (!md_read(dd_part))
        app_init_record(dd_part);
}

std::string m15_partner_name(double id)
{
    // This replaces the PART record as a side effect, so a caller still needing another partner
    // there must read it again.
    m15_read_partner(id);
    return field_text(dd_part, part::name_s);
}

} // namespace qz4
