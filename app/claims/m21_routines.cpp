// Routines 193, 194, 196, 197 and 628 of M21.
#include "app/claims/m21_billing.h"

#include "app/claims/billing_run.h"
#include "app/claims/claim_tiles.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "app/masterdata/premium_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// F3 and F4 of the field editor are switched off on the key bar.
void editor_keys_off()
{
    // Each function key has its own entry in editor_key_enabled; the entry is cleared before the
    // refresh call for the same number.
    for (int function : {3, 4}) {
        wolm::editor_key_enabled[function] = 0;
        wolm::__fk_refresh_key(function);
    }
}

// 193
int m21_init()
{
    // The || stops at the first routine that returns 0. The captions, the ids and the record are
    // then left as they were, and the return value is 1 on both paths.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    editor_keys_off();
    set_text(M21_BUT_WAHL_EMPF_s, "Anspruchsberechtigter");
    set_text(M21_BUT_ABR_s, "Abrechnung erstellen");
    set_text(M21_BUT_O_BELEG_s, "Offene Belege");
    // Zero ids and an empty family key stand for "nobody chosen yet". m21_create_billing tests
    // BNR_VON == 0 and m21_after_build tests ABRREC_ID == 0, so both rely on this reset.
    BNR_VON = 0;
    set_text(BH_BER_VON_s, "");
    M21_EIGENANTEIL = 0;
    ABRREC_ID = 0;
    set_text(NAME_s, "");
    app_init_record(dd_abrrec);
    set_text(C_M5_EINZELPOS_s, app_read_setting(setting::single_positions));
    return 1;
}

// The field numbers are those of M21, so the call does nothing while another mask is current;
// otherwise it would switch fields of that mask.
void enable_actions(bool on)
{
    if (current_mask != m21_index)
        return;
    md_enable(m21::open_receipts, on);
    md_enable(m21::create, on);
}

// 197
int m21_after_build()
{
    // Both buttons start locked. m21_pick_beneficiary releases them once a person has been picked.
    enable_actions(false);
    if (ABRREC_ID == 0)
        claim_tiles_enable(false);
    return 1;
}

// 194: the entitled person from the main persons of BEMPF.
int m21_pick_beneficiary()
{
    wolm::win_pos_row = 4;
    wolm::win_pos_col = 13;
    // 628 is the number under which m21_register registers md_main_person_filter. A result of 1
    // means a person was picked, 0 clears the choice and locks the buttons again, and other values
    // end in the message below.
    const int r = md_pick_entitled_person(628, 5, 3, 15, 15);
    if (r == 1) {
        md_redisplay();
        enable_actions(true);
        md_goto(m21::open_receipts);
    } else if (r == 0) {
        set_text(NAME_s, "");
        BNR_VON = 0;
        set_text(BH_BER_VON_s, field_text(dd_bempf, bempf::ber_s));
        md_redisplay();
        enable_actions(false);
    } else {
        md_beep();
        md_wait("Keinen Abrechnungsdatensatz gefunden!");
    }
    return 1;
}

// 196: the button "Abrechnung erstellen".
int m21_create_billing()
{
    caller_mask_number = 21;
    if (md_required({{BNR_VON == 0, "Bitte zunäschst einen Beihilfe-Empfänger auswählen!"_cp850, m21::pick, true}}))
        return 1;
    // Any answer other than 1 leaves here, before a billing number is drawn or ABRREC_KJ is
    // changed.
    if (md_ask("Abrechnung erstellen",
               "Belegänderung nach Abrechnungserstellung nicht mehr möglich!"_cp850 + std::string("\r\n") +
                   "Soll die Abrechnung erstellt werden ?") != 1) {
        md_wait("Abrechnungvorgang abgebrochen!");
        return 1;
    }
    // The integer division cuts month and day off a date in the form yyyymmdd: 20240315 / 10000
    // gives 2024. The year has to stand first, because the next number is drawn for it.
    ABRREC_KJ = static_cast<double>(md_today() / 10000);
    ABRREC_ID = billing_next_number(ABRREC_KJ);
    // The outcome is read from nav_request and billing_result, not from the return value of the
    // call.
    app_call(631);
    if (nav_request == 1)
        return 1;
    if (!billing_result.billing_written) {
        // Nothing was created: the run has said why.
        ABRREC_ID = 0;
        return 1;
    }
    claim_tiles_enable(true);
    md_line("Abrechnungsdatei fertiggestellt für Beleganzahl = "_cp850 + md_number_text(billing_result.billing_receipt_count));
    md_wait("Abrechnung erledigt");
    return 1;
}

} // namespace

// The numbers given here are the ones by which app_call and the field specifications reach the
// routines, so a change of a number has to be made on both sides.
int m21_register()
{
    app_register_builder(m21_index, &m21_build_mask);
    app_register_routine(193, &m21_init);
    app_register_routine(194, &m21_pick_beneficiary);
    app_register_routine(196, &m21_create_billing);
    app_register_routine(197, &m21_after_build);
    app_register_routine(628, &md_main_person_filter);
    m21_open_receipts_register();
    billing_run_register();
    return 1;
}

} // namespace qz4
