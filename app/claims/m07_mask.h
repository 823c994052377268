#pragma once
// M7, the e-mail letter settings (mask index 4, window "Email-Text"): the
// signer, whether the entitled person's bank account goes into the letter,
// and the letter text that accompanies a claim sent by e-mail. A button
// composes a default letter. The three values live in the user's settings
// file, section "Beihilfe-Email" (app/frame/settings_keys.h). Opened nested from
// M5; opened by the claim e-mail step (caller mask 29) it closes after a
// successful save.
//
// Fields: 1 the person button (34), 2 and 3 the chosen person's number and
// name (shown only), 4 the bank check box (35), 5 the signer, 6 the default
// text button (36), 7 the letter text, 8 "Speichern" (37).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// The button captions of fields 1, 6 and 8.
extern wolm::str_obj BUT_M7_ANSP_TRAEGER_s, BUT_M7_MUSTER_TEXT_s, BUT_M7_WRITE_s;
// The bank switch ("X" or blank) and the letter (line breaks as CR LF).
// The signer is UNTERZ_s of the billing mask (app/claims/m22_billing.h),
// which reads the same key.
extern wolm::str_obj C_M7_BANK_s, M7_TEXT_s;

constexpr int m7_index = 4;

namespace m7 {
constexpr int person_button = 1, person_number = 2, person_name = 3, bank_box = 4, signer = 5;
constexpr int default_text_button = 6, letter = 7, save_button = 8;
} // namespace m7

// The builder of mask index 4 (no after-build routine).
int m7_build_mask();

// Routines 33-37.
int m7_init();           // 33: captions, the three settings read
int m7_pick_person();    // 34: button 1
int m7_bank_switch();    // 35: check box 4, no effect
int m7_default_text();   // 36: button 6
int m7_save();           // 37: button 8

// The default letter for a bank block ("Bank: ..." lines) and a signer.
std::string m7_default_letter(const std::string& bank_block, const std::string& signer);

// Registers the builder and routines 33-37. 1.
int m7_register();

} // namespace qz4
