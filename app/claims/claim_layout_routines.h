#pragma once
// The field routines of the claim layouts (483-499), the print callbacks
// they call or install (807-811, 890) and the claim totals (682).
//
// A routine ends a record or the report by setting the navigation request
// to 1 and the report status to 2 (the record is not printed) or 99 (no
// further records). The billing printed is ABRREC_KJ / ABRREC_ID of the
// person ABRREC.BHNR; the claim type is TYP_s.
//
// The routines that read provider records into the partner file (484,
// 811) give the payer's partner record back afterwards, so that the page
// header of every page shows the payer's street, postcode and town.
namespace qz4 {

// 682: claim_sum_aid and claim_sum_pkv of the billing's receipts by
// billing kind ("A" and any unknown kind to both, "B" and "C" to the aid
// office, "P" to the PKV). Reads ABR on key 4 from the billing's first
// receipt. 1.
int claim_sum_receipts();

// The texts of a transport reason (1..13) and a means of transport (1..6);
// empty for any other code.
const char* transport_reason_text(int code);
const char* transport_means_text(int code);

// Registers 483-499, 682, 807-811 and 890.
void claim_layout_routines_register();

} // namespace qz4
