#pragma once
// What the routines of the refund mask M17 share.
#include <string>

namespace qz4 {

// The document reference of the receipt's claim: TYP$ "-" person (8
// digits) "-" family code "-ABR-" billing year "-" billing number (6
// digits) "-Bel-" receipt number (10 digits).
std::string m17_reference_key();

// The to-do reference of a claim (TODO_REF$ and the process key) and the
// to-do list's title: person, family code, "ABREC", the sub-type TYP$
// filled with zeros to 5 characters, billing year and number and the
// receipt number of the ABR variables.
void claim_todo_key();

// 844: the receipt in the variables rewritten (read by its key first); a
// failure is shown.
void m17_rewrite_receipt();
// The receipt in the ABR variables written, its refunds spread over its
// positions (609) and the claim billing recounted (610), as one whole save
// under the billing's and the receipt's locks; the variables stay as they
// are.
void store_receipt_with_positions();

void m17_routines_register();
void m17_tariff_register();
void m17_keys_register();
void m17_positions_register();

} // namespace qz4
