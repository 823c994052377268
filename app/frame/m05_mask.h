#pragma once
// M5, the Parameters mask (mask index 2, title "Parameter"): the locks of
// the receipt entry, the process switches, the folder of contract
// documents and the font of printed claims, each kept in its settings file
// (app/frame/settings_keys.h). Opened from the main menu's "Maskensteuerung" as
// a sub-mask.
//
// Fields: 1 the mask number; 2-6 the receipt locks (check boxes, exit
// routine 7); 7 the PKV tariff switch (8), 8 the entitlement-period check
// (9), 9 the single positions (10), 10 the premium-refund check (11), 11
// claims by e-mail (12); 12 the e-mail text button (13), enabled only while
// claims go by e-mail; 13 the folder button (14) and 14 the folder; 15 the
// font button (15) and 16 the font.
#include "runtime/str_obj.h"

namespace qz4 {

// The check-box variables of fields 2-11, shared with the masks that read
// the same keys (they fill them again when they start).
extern wolm::str_obj C_M5_RE_NR_s, C_M5_RE_ZAHL_DAT_s, C_M5_LER_s, C_M5_VERORDN_s, C_M5_LAR_s;
extern wolm::str_obj C_M5_PKV_TARIF_s, C_M5_ANSPR_ZEIT_s, C_M5_EINZELPOS_s, C_M5_BEI_RUEK_s, C_M5_BEIH_EMAIL_s;
// The button captions of fields 12, 13 and 15 and the values of 14 and 16.
extern wolm::str_obj BUT_M5_EMAIL_s, VERTRAG_DOK_PFAD1_s, B_5_SCHRIFT_ART_s;
extern wolm::str_obj VERTRAG_DOK_PFAD_s;  // the contract folder, ends with "\" once chosen
extern wolm::str_obj SCHRIFT_ART_s;       // the font's face name

constexpr int m5_index = 2;

// The builder of mask index 2. Returns its after-build routine (16).
int m5_build_mask();

// Routines 6-16.
int m5_init();                // 6: captions, mask number, hooks reset, F9, the settings read
int m5_receipt_locks();       // 7: exit of fields 2-6
int m5_pkv_tariff_switch();   // 8: exit of field 7
int m5_entitlement_check();   // 9: exit of field 8
int m5_single_positions();    // 10: exit of field 9
int m5_premium_refund();      // 11: exit of field 10
int m5_claim_by_email();      // 12: exit of field 11
int m5_email_text();          // 13: button 12
int m5_contract_folder();     // 14: button 13
int m5_print_font();          // 15: button 15
int m5_after_build();         // 16

// Registers the builder and routines 6-16. 1.
int m5_register();

} // namespace qz4
