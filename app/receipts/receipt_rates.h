#pragma once
// The rates valid for a receipt and its differences: the aid-rate period
// and the PKV contract period a person had on a day (the one begun last on
// or before it), the contract's insurer, and what the aid office and the
// PKV are still expected to refund for a receipt. All three work on the
// record variables only and are run by number (836, 837, 838) by the
// receipt entry, the refund mask, the grid and the claims.
#include <string>

namespace qz4 {

// The reference date (yyyymmdd) of the two look-ups; the caller sets it,
// as a rule from the receipt's first day of treatment (ABR.LEI.VON).
extern double STICH_DAT;

// 836: the BHSATZ record of the person BEMPF.BNR / BEMPF.BER$ with the
// latest begin on or before STICH_DAT (its end plays no part), or a
// cleared BHSATZ record when there is none. 1.
int app_find_valid_aid_rate();

// 837: the same over PKVZEIT; then the insurer of that contract (PART of
// type "PKV  " with the contract's insurer number) into the PART record,
// cleared when missing, and its name into PKV_NAME$. 1.
int app_find_valid_pkv_contract();

// The PKV insurer of that number (PART of type "PKV  ", key 4) into the
// PART record, cleared when missing, and its name into PKV_NAME$.
void read_pkv_insurer(const std::string& insurer);

// 838: the receipt differences in the ABR variables. An eligible amount
// that is not 0 gives the side's difference := rate x eligible / 100 -
// recorded refund, exact to the cent (money_share.h), and its EIG field :=
// the difference as stored; an
// eligible amount of 0 leaves both. ABR.SU.DIFF := invoice - aid refund -
// PKV refund. Nothing is written to the file. 1.
int app_compute_receipt_differences();

// The aid rate and the PKV contract valid on the receipt's first day of
// treatment (ABR.LEI.VON) into the receipt: aid office, rate and aid type;
// insurer, policy and person number and PKV rate. A contract counts only
// when that day lies within it (an ended one is none): without one the PKV
// rate, recorded PKV refund and PKV-eligible amount are 0, and without an
// aid rate the recorded aid refund and aid-eligible amount are 0. The
// eligible amounts are otherwise left as they are. Whether a contract is
// valid.
bool receipt_take_valid_rates();

// What every save of a receipt runs before it writes: the rates of the
// first day of treatment, then the differences (838) from them; a side
// left without a rate (no valid contract, no aid rate) has differences of 0,
// and a side with a refund booked keeps its own share as its difference.
void receipt_rates_and_differences();

// Registers 836-838.
void receipt_rates_register();

} // namespace qz4
