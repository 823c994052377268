#pragma once
// The sums a billing record (ABRREC) keeps of its receipts, each with one
// meaning: the count, the invoice amounts, the amounts eligible for each
// side, the refunds recorded, the own shares kept back (SU.BH.DIF and
// SU.PV.DIF, the sums of ABR.BH.EIG and ABR.PV.EIG, which the claim pages
// show as "Eigenbehalt") and what is still open of the invoices. Every
// routine that counts a billing's receipts adds them up here, so that a
// billing's sums agree with its receipts whichever routine wrote last.
#include <cstdint>

namespace qz4 {

struct billing_totals {
    int count = 0;
    int64_t invoices = 0, aid_eligible = 0, pkv_eligible = 0, aid_refunds = 0, pkv_refunds = 0, aid_own = 0,
            pkv_own = 0;

    // The receipt in the ABR variables counted.
    void add_receipt();
    // The count and all sums stored into the ABRREC variables; the open
    // amount (SU.OFFEN) is the invoices less both refunds.
    void store() const;
};

} // namespace qz4
