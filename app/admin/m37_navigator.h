#pragma once
// M37, the beneficiary navigator (mask index 33): the start screen of the
// receipt work of one household. The user picks the main beneficiary
// (family code "000"), the family member whose receipts are entered and the
// service type; then the receipt entry (M15) and the to-do list open from
// here. Two counters show the household's unpaid receipts and the receipts
// still waiting for a refund, each with its sum, and two buttons list them.
// The three choices are kept per user in the settings file.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m37_index = 33;

// The button captions.
extern wolm::str_obj B_37_STAMM_s, B_37_BER_s, B_37_LEI_TYP_s, B_37_BELEG_s, B_37_TODO_s;
extern wolm::str_obj B_37_ANZ_OF_BEL_s, B_37_ANZ_OF_ERST_s;

// Number and sum of the household's open receipts and open refunds, as the
// mask's init counted them.
extern double M37_B_ANZ, M37_B_SU, M37_E_ANZ, M37_E_SU;

// What the F8 list left, reset at the start of every household scan:
// m37_row_chosen is set to 1 by the routine that Return runs on a row of
// the list when it took the row's receipt.
struct household_list_choice {
    double m37_row_chosen = 0;
};
extern household_list_choice household_choice;

// Fields of M37.
namespace m37 {
constexpr int main_button = 1, number = 2, name = 3, member_button = 4, member_code = 5, member_name = 6;
constexpr int member_first_name = 7, type_button = 8, type_code = 9, type_text = 10, receipt_button = 11;
constexpr int todo_button = 12, receipts_button = 13, receipts_count = 14, receipts_sum = 15;
constexpr int refunds_button = 16, refunds_count = 17, refunds_sum = 18;
}

// The builder of mask index 33; returns its after-build routine (313).
int m37_build_mask();

// Registers the builder and the routines 303-313 and 702-709.
int m37_register();

} // namespace qz4
