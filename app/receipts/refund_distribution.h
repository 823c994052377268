#pragma once
// The refunds of a receipt spread over its positions (file ABRP) when the
// refund mask saves, with one balancing position ("Diff-Ausgl") for what the
// two refunds leave of the invoice, and the claim billing recounted.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

// The subtype that marks the balancing position.
extern const char* const balancing_subtype;

// One side of a position: its expected refund (rate x gross / 100,
// rounded), and the refund and difference booked on it; `by_hand` when the
// position refund mask booked it ("M"), which the distribution keeps.
struct position_side {
    int64_t expected = 0;
    int64_t refund = 0, difference = 0;
    bool by_hand = false;
};

// A side's recorded refund and what is still outstanding of it (the
// receipt's difference, its own share) spread over the positions: each
// less what the hand-booked positions carry goes to the other positions in
// proportion to their expected refunds (largest-remainder rule,
// money_share.h), so that the positions' refunds and differences add up to
// the receipt's to the cent. No recorded refund: share 0. Hand-booked
// positions are left as they are.
void distribute_side(int64_t recorded, int64_t outstanding, std::vector<position_side>& positions);

// 847: both sums of the expected refunds of the receipt's positions that
// are not booked by hand, in cents (left in expected_refunds), and the
// receipt's old balancing positions deleted.
struct expected_refund_sums {
    double expected_aid_sum = 0, expected_pkv_sum = 0;
};
extern expected_refund_sums expected_refunds;
int m17_expected_position_refunds();

// 609: the receipt in the ABR variables (already written): runs 847, then
// distributes both sides over its positions, marks them "A", writes them,
// and when the refunds leave a rest of the invoice writes the balancing
// position one above the highest position number in use.
int m17_distribute_differences();

// 610: the household's (ABRREC.BHNR) receipts of the billing ABRREC_KJ /
// ABRREC_ID counted and summed into the billing record, each receipt
// restamped and rewritten. Leaves the receipt variables on the last receipt
// read (the caller restores them).
int m17_recompute_claim_billing();

// Registers 609, 610 and 847.
void refund_distribution_register();

} // namespace qz4
