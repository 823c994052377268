// Routines 917, 918, 937-945, 959 and 967-970: a claim's receipt edited in
// the refund mask.
#include "app/claims/claim_receipt_edit.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/receipt_texts.h"
#include "app/receipts/refund_question.h"
#include "db/db_status.h"
#include "runtime/cp850_text.h"
#include "runtime/key_events.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// prepare sets the prefix, and claim_receipt_info_text puts it at the front of the info line; the
// aid opener replaces that line with its own text when the caller is mask 22.
wolm::str_obj receipt_side_prefix, receipt_info_line;
// Window level on which claim_receipt_lock bound the keys. claim_receipt_on_escape compares it
// with the current level to tell the edited receipt from a mask opened above it.
int receipt_edit_level = 0;

namespace {

constexpr int event_row_chosen = 137, event_menu = 135, event_end = 180, event_abr_statement = 226,
              event_abr_read = 2;
constexpr int locked_by_other = 1901;

// Reads TYP$ afresh at each call, so the "PV" that claim_receipt_open may set takes effect for
// later callers.
std::string side() { return trimmed(text_of(TYP_s)); }

// The text of a code-table entry ("" when there is none).
std::string code_text(const char* table, const std::string& code)
{
    // Leaves the entry it found in the TYP2 variables, which claim_receipt_open relies on. The
    // next call overwrites them, and a missing entry clears them.
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, table);
    set_field(dd_typ2, typ2::typ2_s, code);
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
    return field_text(dd_typ2, typ2::bez_s);
}

void service_kind_text() { set_text(LEI_ART_s, code_text("SYLEA", field_text(dd_abr, abr::lei_art_s))); }

// The refund mask on the receipt, under the title its opener set.
void open_refund_mask()
{
    m17_open(side(), text_of(*app_mask_title_var(m17_index)));
}

// The checks after the refund mask: a person without the record the side
// needs. false when the run ends here.
bool person_checked(bool pkv_check, bool aid_check)
{
    // The two messages exclude each other: a person marked "X" is tested for a PKVZEIT record,
    // anyone else for a BHSATZ record. A start date of 0 counts as no record, which is what a
    // cleared record shows.
    const bool pkv_only = field_trimmed(dd_bempf, bempf::nur_kv_s) == "X";
    std::string text;
    if (pkv_check && pkv_only && field_number(dd_pkvzeit, pkvzeit::von) == 0)
        text = "Bitte zunächst <Anspruchsberechtigten> auswählen!"_cp850;
    else if (aid_check && !pkv_only && field_number(dd_bhsatz, bhsatz::von) == 0)
        text = "Bitte zunächst <Beihilfeberechtigter> auswählen!"_cp850;
    if (text.empty())
        return true;
    md_beep();
    md_wait(text);
    // The message alone does not stop the run. Input is refused and false returned only when
    // nav_request is -1 after the wait; otherwise the caller goes on as if nothing had been
    // missing.
    if (nav_request == -1) {
        app_refuse_input();
        return false;
    }
    return true;
}

// 937 / 939: the receipt mask's own pick buttons while one of its receipts
// is edited from a claim.
void m15_pick_buttons(bool on)
{
    // The field numbers below belong to the receipt mask. With another mask current they could
    // address unrelated fields, so the call then does nothing.
    if (current_mask != m15_index)
        return;
    for (int f : {m15::receipt_button, m15::kind_button, m15::provider_button, m15::agent_button})
        md_enable(f, on);
}

int claim_receipt_disable_m15_keys()
{
    m15_pick_buttons(false);
    return 1;
}

int claim_receipt_enable_m15_keys()
{
    m15_pick_buttons(true);
    return 1;
}

// 938 and 942
int claim_receipt_info_text()
{
    // With prefix "PKV-", receipt 17 and type "PV" the line begins "PKV-Beleg = 17, Typ = PV,
    // Lei-Art = ". The texts after the codes come from LEI_ART$ and BU_LAND$, which have to be
    // filled before this runs; prepare does so for LEI_ART$.
    set_text(receipt_info_line,
             text_of(receipt_side_prefix) + "Beleg = " + md_number_text(field_number(dd_abr, abr::bel_nr)) +
                 ", Typ = " + side() + ", Lei-Art = " + field_trimmed(dd_abr, abr::lei_art_s) + "-" +
                 trimmed(text_of(LEI_ART_s)) + ", Abr-Grundlage = " + field_trimmed(dd_abrp, abrp::grundlage_s) +
                 "-" + trimmed(text_of(BU_LAND_s)) + ", Lei-Erbringer = " +
                 md_number_text(field_number(dd_abr, abr::ler)) + "-" + field_trimmed(dd_abr, abr::ler_nam_s) +
                 ", Beih-Stelle = " + md_number_text(field_number(dd_abr, abr::bh_stell)));
    return 1;
}

// 940 and 944
int claim_receipt_open()
{
    // The change counters and the switch for the save question are reset before any other routine
    // is called, so that changes to an earlier receipt do not count for this one.
    refund_flags.refund_change_count = 0;
    POS_GEAENDERT = 0;
    refund_flags.refund_question_off = 0;
    app_call(511);
    const std::string state = code_text("SGERL", field_text(dd_abr, abr::bu_land_s));
    // The short code is taken from the TYP2 variables that code_text has just filled. It has to
    // happen before service_kind_text, which looks up another entry in the same variables.
    set_text(BU_LAND_KURZ_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(BU_LAND_s, trimmed(state));
    set_field(dd_abrp, abrp::lei_art_s, field_text(dd_abr, abr::lei_art_s));
    service_kind_text();
    app_call(831);
    // An "X" overrides whatever type was set, so from here on side() yields "PV" for this person.
    if (field_trimmed(dd_bempf, bempf::nur_kv_s) == "X")
        set_text(TYP_s, "PV");
    return 1;
}

// 941 and 945
int claim_receipt_close()
{
    if (text_of(C_M5_EINZELPOS_s) == "X" && caller_mask_number == 15) {
        // 959 is claim_receipt_lock, which binds the handlers that protect the edit, so it comes
        // before 960. A 0 from 599 or 959 skips the rest.
        if (!app_call(599) || !app_call(959))
            return 1;
        app_call(960);
    } else {
        app_call(815);
    }
    return 1;
}

// 943
int claim_receipt_read_office()
{
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::bh_stell));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    return 1;
}

// What 917 and 918 share before the caller's branch.
void prepare(const char* prefix_aid, const char* prefix_pkv)
{
    // Both openers start from an empty ABRP record, no handler for a chosen row and window
    // position 0/0, so nothing set up for an earlier mask carries over.
    app_init_record(dd_abrp);
    app_clear_event(event_row_chosen);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    if (side() == "BH")
        set_text(receipt_side_prefix, prefix_aid);
    else if (side() == "PV")
        set_text(receipt_side_prefix, prefix_pkv);
    service_kind_text();
}

} // namespace

// The caller's mask number picks the path. Masks 15 and 22 build the info line, open the refund
// mask here and check the person afterwards; any other caller goes through 940 and, if that
// succeeds, 941. The result is 1 on every path, so it does not tell whether the mask was opened.
int claim_open_receipt_aid()
{
    prepare("Beihilfe-", "PKV-");
    if (!app_call(937))
        return 1;
    if (caller_mask_number == 15) {
        if (!app_call(938))
            return 1;
        open_refund_mask();
        if (!person_checked(true, true))
            return 1;
        app_call(939);
    } else if (caller_mask_number == 22) {
        if (!app_call(831))
            return 1;
        // 832 runs just for receipts of type "BEIHI"; for others the condition stops at the
        // comparison and the path goes on.
        if (field_trimmed(dd_abr, abr::abr_typ_s) == "BEIHI" && !app_call(832))
            return 1;
        if (!app_call(938))
            return 1;
        app_clear_event(event_row_chosen);
        // Has to follow 938, which writes the same variable. For year 2025 and number 17 the line
        // ends in "2025-17".
        set_text(receipt_info_line, "Einzelbeleg/Rechnung bearbeiten für Bele-ID: "_cp850 +
                                        md_number_text(field_number(dd_abr, abr::bel_kj)) + "-" +
                                        md_number_text(field_number(dd_abr, abr::bel_nr)));
        open_refund_mask();
        app_clear_key(fkey_slot::f6);
        // The refund mask left by its save keeps its end key bound; the
        // list's caller would take Esc for it.
        app_clear_key(fkey_slot::end);
        // The PKV check is off for this caller: a person marked "X" passes without a message, and
        // the others still need their BHSATZ record.
        if (!person_checked(false, true))
            return 1;
        app_call(939);
    } else if (app_call(940)) {
        app_call(941);
    }
    return 1;
}

// Works like claim_open_receipt_aid but does not switch the receipt mask's pick buttons, and has a
// path of its own for mask 29, which opens the refund mask without the later key clearing and
// person check.
int claim_open_receipt_pkv()
{
    prepare("Beihilfe-", "PKV-");
    if (caller_mask_number == 15) {
        if (!app_call(942))
            return 1;
        open_refund_mask();
        app_clear_key(fkey_slot::f6);
        // The result is not needed, since no step follows that it could hold back; the call is
        // made for its message and the refused input.
        person_checked(true, true);
    } else if (caller_mask_number == 22) {
        if (!app_call(831))
            return 1;
        // 943 brings the receipt's aid office into the PART variables and is wanted for "BEIHI"
        // receipts alone.
        if (field_trimmed(dd_abr, abr::abr_typ_s) == "BEIHI" && !app_call(943))
            return 1;
        if (!app_call(938))
            return 1;
        open_refund_mask();
        app_clear_key(fkey_slot::f6);
        app_clear_key(fkey_slot::end);
        person_checked(false, true);
    } else if (caller_mask_number == 29) {
        if (app_call(831) && app_call(938))
            open_refund_mask();
    } else if (app_call(944)) {
        app_call(945);
    }
    return 1;
}

int claim_receipt_lock()
{
    md_read(dd_abr);
    // The status belongs to the read just above, so no other data access may come between. A
    // refused receipt returns before anything is bound; the return value is 1 here too.
    if (md_status_code() == locked_by_other && nav_request == -1) {
        app_refuse_input();
        return 1;
    }
    POS_GEAENDERT = 0;
    // The level is stored before Esc is bound, because the handler for Esc depends on it.
    receipt_edit_level = wolm::current_level;
    app_bind_key(fkey_slot::end, 967, "QZ4.M17.ESC");
    app_bind_event(event_menu, 968);
    app_bind_event(event_end, 969);
    app_bind_event(event_abr_statement, 970);
    return 1;
}

namespace {

void unbind_protection()
{
    // Counterpart of the bindings in claim_receipt_lock. A key or event added there has to be
    // released here as well, or its handler would outlive the edit.
    app_clear_key(fkey_slot::end);
    for (int event : {event_end, event_menu, event_abr_statement, event_abr_read})
        app_clear_event(event);
}

// 967: Esc while a receipt is edited. On another window level (a mask the
// edit opened) only that mask is left.
int claim_receipt_on_escape()
{
    if (wolm::current_level != receipt_edit_level) {
        app_leave_mask();
        return 1;
    }
    // 841 puts the save question. If it returns 0 or the user cancels, the bindings stay and the
    // edit goes on.
    if (!app_call(841) || refund_flags.refund_save_cancelled == 1)
        return 1;
    // The handlers are released before 842 leaves the edit, so that they do not answer events
    // raised while it runs.
    unbind_protection();
    app_call(842);
    return 1;
}

// 968-970: a menu action, the program's end or a statement on the receipts
// is refused while the user cancels the save question.
int claim_receipt_on_menu()
{
    app_call(841);
    // Cancelling sets event_result to 0, which refuses the menu action. Otherwise the edit is over
    // and the protection is released, which the handlers for the program's end and for statements
    // do not do.
    if (refund_flags.refund_save_cancelled == 1)
        wolm::event_result = 0;
    else
        unbind_protection();
    return 1;
}

int claim_receipt_on_end()
{
    app_call(841);
    // Without a cancel, event_result stays as it was and the end takes its course; the bindings
    // are left in place.
    if (refund_flags.refund_save_cancelled == 1)
        wolm::event_result = 0;
    return 1;
}

int claim_receipt_on_db()
{
    app_call(841);
    // The handlers stay bound after an accepted statement, so the next statement on the receipts
    // passes through 841 again.
    if (refund_flags.refund_save_cancelled == 1)
        wolm::event_result = 0;
    return 1;
}

} // namespace

// Has to run before a routine here is called or bound by number. 938 and 942, 940 and 944, and 941
// and 945 share one function each, so a change made for one opener also reaches the other.
void claim_receipt_edit_register()
{
    app_register_routine(917, &claim_open_receipt_aid);
    app_register_routine(918, &claim_open_receipt_pkv);
    app_register_routine(937, &claim_receipt_disable_m15_keys);
    app_register_routine(938, &claim_receipt_info_text);
    app_register_routine(939, &claim_receipt_enable_m15_keys);
    app_register_routine(940, &claim_receipt_open);
    app_register_routine(941, &claim_receipt_close);
    app_register_routine(942, &claim_receipt_info_text);
    app_register_routine(943, &claim_receipt_read_office);
    app_register_routine(944, &claim_receipt_open);
    app_register_routine(945, &claim_receipt_close);
    app_register_routine(959, &claim_receipt_lock);
    app_register_routine(967, &claim_receipt_on_escape);
    app_register_routine(968, &claim_receipt_on_menu);
    app_register_routine(969, &claim_receipt_on_end);
    app_register_routine(970, &claim_receipt_on_db);
}

} // namespace qz4
