#pragma once
// M10 (mask index 7): the aid-rate periods of one person and family code
// in BHSATZ, opened from the persons mask M9: from which day to which day
// which reimbursement type, aid office or health insurer, federal state
// and rate apply, and which contract and claim form are linked.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m10_index = 7;

extern wolm::str_obj BUT_M10_ERST_TYP_s, BUT_M10_BH_STELL_s, BUT_M10_SELECT_s, BUT_M10_BU_LAND_s;
extern wolm::str_obj BUT_M10_BH_VERTRAG_s, BUT_M10_BH_ANTRAG_s, BUT_M10_WRITE_s, BUT_M10_DELETE_s, BUT_M10_EA_s;
extern wolm::str_obj BH_STELLE_s, BU_LAND_s, M10_E_HINWEIS_s;

// Fields of M10.
namespace m10 {
constexpr int type_button = 2, office_button = 5, office = 6, period_button = 8, begin = 9, end = 10;
constexpr int state_button = 12, contract_button = 15, contract = 16, claim_button = 18, claim_form = 19;
constexpr int rate = 21;
constexpr int save = 23, remove = 24, own_share = 25;
}

// The builder of mask index 7; returns its after-build routine (71).
int m10_build_mask();

// The period's contract folder (routine 547): contracts_dir + "\" + number
// + "-" + family code + "-" + the first 6 characters of PART.NAME$ + "-" +
// the begin as eight digits.
std::string m10_contract_folder();

// Registers the builder, routines 55-71 and 544-553 of the mask.
int m10_register();

} // namespace qz4
