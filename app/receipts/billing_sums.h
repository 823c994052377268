#pragma once
// The sums of a billing (a claim period of one household, file ABRREC):
// after a receipt of a billing is saved, every receipt of that billing is
// counted again and the count and the amount sums are written into the
// billing record, so that claim lists and cover letters read current
// totals.
namespace qz4 {

// 834. Expects the current person (BEMPF.BNR), the saved receipt in the
// ABR variables and its billing record in the ABRREC variables (as the
// receipt entry loaded it). Counts the receipts of the household in the
// billing ABR.ABR.KJ / ABR.NR (ABR key 5) and writes the count and every
// sum of them (billing_totals.h), the key, aid office, person, insurer and
// the entry stamp; the other billing fields keep the values the variables
// hold. A failed write is reported ("... bei write <abrrec>!") and the
// billing stays as stored. Either way the ABR variables end as on entry
// and the receipt file's after-read event is bound to 577 again. 1.
int app_sum_billing();

// Registers 834.
void billing_sums_register();

} // namespace qz4
