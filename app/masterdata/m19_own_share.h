#pragma once
// M19 (mask index 16): the dated own-share rules ("EIGAN") or premium-refund
// rules ("BEIRU") of one person's PKV contract in ZEIT (type "SY" + the
// rule type, "SYPKV"): a period inside the contract term, an interval and
// a kind with its maximum amount and percentage. Opened from M14's
// "Eigenanteil" and "Beitragsrückgewähr" with the period current.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m19_index = 16;

// Set by the opener: the rule type ("PKV") and the title of the kind's
// frame ("PKV-Eigenanteil-Typ", or "PKV-Beitragsrückgewähr-Typ" for the
// premium-refund rules).
extern wolm::str_obj M19_TYP_1_s;
extern wolm::str_obj m19_frame_title;

// The contract term shown, the interval's name, the kind chosen, the
// amount and percentage typed.
extern double VERTRAG_VON, VERTRAG_BIS;
extern wolm::str_obj M19_INTERVAL_TEXT_s, R_M19_TYP_1_s;
extern double M19_EURO_SB, M19_VH_SB;

extern wolm::str_obj BUT_M19_LAUFZEIT_s, BUT_M19_INTERVAL_s, BUT_M19_SEL_SPEZI_s, BUT_M19_MAX_EURO_s;
extern wolm::str_obj BUT_M19_MAX_VH_s, BUT_M19_WRITE_s, BUT_M19_DELETE_s;

// Fields of M19.
namespace m19 {
constexpr int rules = 5, valid_from = 6, valid_to = 7, interval = 8, interval_code = 9, interval_text = 10;
constexpr int kind_complete = 12, kind_quota = 14, kind_case = 16, kind_service = 18, service_types = 19;
constexpr int rule_from = 20, rule_to = 21, max_euro = 22, euro = 23, rule_euro = 24, max_percent = 25;
constexpr int percent = 26, rule_percent = 27, save = 30, remove = 31;
}

// The builder of mask index 16; returns its after-build routine (178).
int m19_build_mask();

// Registers the builder and routines 166-178 and 619-621.
int m19_register();
// The save (176, 620, 621) and the delete (177).
void m19_save_register();

} // namespace qz4
