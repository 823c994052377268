#pragma once
// M9, "Stammdaten Anspruchsberechtigte" (mask index 6): the entitled
// persons and their family members in BEMPF. A household is one person
// number with up to 19 records told apart by the family code ("000" the
// entitled person, "E00" the spouse, "K01" to "K17" the children). From
// here the aid-rate periods (M10), the PKV contract periods (M14) and the
// partner mask (M11, on F7 at the insurer button) are opened.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m9_index = 6;

// The mask's variables.
extern wolm::str_obj BUT_M9_PERSON_NR_s, BUTTON_9_ANG_TYP_s, TYP_ANG_s, TYP_ANG_BEZ_s, ERST_TYP_2_s;
extern wolm::str_obj BUTTON_9_WRITE_s, BUTTON_9_DELETE_s, BU_9_BH_SATZ_s, BUTTON_9_PKVU_s, BU_9_PKV_SATZ_s;

// Fields of M9.
namespace m9 {
constexpr int person_button = 1, person_number = 2, member_button = 3, member_code = 4, member_text = 5;
constexpr int internal_number = 6, name = 8, first_name = 9, street = 10, postcode = 11, town = 12, birth = 13;
constexpr int email = 17, iban = 18, bank_code = 19, account = 20, bank = 21, holder = 23;
constexpr int save = 24, remove = 25, aid_rates = 26, insurer = 27, insurer_number = 28, pkv_periods = 31;
}

// The family codes in list order and their texts ("000" "Stammberechtigter",
// "E00" "Ehegatte", "K01" "Kind 1" ... "K17" "Kind 17").
constexpr int family_code_count = 19;
const char* family_code(int i);  // i = 1..19
const char* family_code_text(int i);

// The builder of mask index 6; returns its after-build routine (54).
int m9_build_mask();

// Registers the builder and the routines 41-54 and 527-543.
int m9_register();

} // namespace qz4
