// Walking a billing's receipts.
#include "app/claims/billing_receipts.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"

namespace qz4 {

namespace {

// Steps through one person's receipts in the chosen billing, leaving each in the ABR record. Every
// step is compared again with ABRREC_KJ and ABRREC_ID, so changing either during a walk ends it
// early.
constexpr int billing_key = 5;  // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR

bool in_billing(double person)
{
    return field_number(dd_abr, abr::qz4_nr) == person && field_number(dd_abr, abr::abr_kj) == ABRREC_KJ &&
           field_number(dd_abr, abr::nr) == ABRREC_ID;
}

} // namespace

bool billing_receipts_first(double person)
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    // A successful start may land on another billing's record, hence the second check.
    return md_start(dd_abr, billing_key) && in_billing(person);
}

bool billing_receipts_next(double person) { return md_next(dd_abr, billing_key) && in_billing(person); }

} // namespace qz4
