#pragma once
// M14 (mask index 11), "PKV-Vertragsdaten": the contract periods of one
// person with one private insurer in PKVZEIT, with the premium notice and
// benefit contract linked as documents, the insurer's tariffs (M23), the
// tariff assignment of the period (M24) and its monthly total. Opened from
// the persons mask M9 once a person and an insurer are chosen.
#include <string>

#include "app/masterdata/md_tariff_assignment.h"
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m14_index = 11;

extern wolm::str_obj BUT_M14_SELECT_s, BUT_M14_B_VERTRAG_s, BUT_M14_BEITRAG_s, BUT_M14_L_VERTRAG_s;
extern wolm::str_obj BUT_M14_LEISTUNG_s, BUT_M14_WRITE_s, BUT_M14_DELETE_s, BUT_M14_PKV_TARIF_s;
extern wolm::str_obj BUT_M14_BER_TARIF_s, BUT_M14_EA_s, BUT_M14_BEI_RUECK_s;

// The insurer number the mask was opened with.
extern std::string m14_insurer;

// Fields of M14.
namespace m14 {
constexpr int pick = 1, begin = 2, end = 3, customer = 4, person_number = 5, premium = 6, rate = 7;
constexpr int notice_link = 10, notice = 11, notice_open = 12, contract_link = 13, contract = 14, contract_open = 15;
constexpr int save = 16, remove = 17, tariffs = 18, assign = 19, refund_box = 20, own_share = 21, refund = 22;
}

// The builder of mask index 11; returns its after-build routine (119).
int m14_build_mask();

// The tariff feature ("PKV-Tarifspezifikation" X or J) and the premium-refund
// feature ("Beitragsrückerstattung aktiviert" not blank) as read at the
// mask's start.
bool m14_tariffs_on();
bool m14_refund_on();

// The refund rate in the variables is above 100 %.
bool m14_rate_too_high();

// The period in the PKVZEIT variables as its assignments see it.
tariff_period m14_period();

// Whether the period in the variables is stored (read by key 1 with the
// entered values put back afterwards).
bool m14_period_stored();

// The period's document folder (routines 565/567): contracts_dir + "\" +
// number + "-" + family code + "-" + the first six characters of
// PART.NAME$ + "-" + the begin as eight digits.
std::string m14_contract_folder();

// Registers the builder and every routine of the mask.
int m14_register();
// The save (113) and the delete (114, 569); the documents (109-112,
// 564-568); the tariff assignment (116, 570).
void m14_save_register();
void m14_documents_register();
void m14_tariffs_register();

} // namespace qz4
