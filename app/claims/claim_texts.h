#pragma once
// Small builders of the claim data file and the claim e-mail: the header
// of one receipt group (914), the entitled person's main aid rate on a
// receipt's last day of treatment (915), and the person's insurance
// identification (916).
#include "runtime/str_obj.h"

namespace qz4 {

// The receipt-group number the caller of 914 sets, and 914's result.
extern double work_counter;
extern wolm::str_obj claim_group_header_text;
// 915's result in percent (the caller presets it, as a rule to 0).
extern double main_aid_rate;
// 916's result.
extern wolm::str_obj person_id_text;

// 914: n + "-Nr;" n + "-Re-Dat;" ... n + "-BH-S;" for n = work_counter. 1.
int claim_group_header();
// 915: the rate of the aid-rate record of the receipt's person (family code
// "000") begun last on or before ABR.LEI.BIS; unchanged without one. 1.
int claim_main_aid_rate();
// 916: "ID = " + IK number, else ", eGK = " + eGK number, else empty. 1.
int claim_person_id_text();

// Registers 914-916.
void claim_texts_register();

} // namespace qz4
