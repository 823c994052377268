// Registering the billing runs and claims.
#include "app/claims/claims.h"

#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_layout_routines.h"
#include "app/claims/claim_receipt_edit.h"
#include "app/claims/claim_support.h"
#include "app/claims/claim_texts.h"
#include "app/claims/m21_billing.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/claims/m30_claim.h"

namespace qz4 {

// Runs the registration of each claim module in turn, which makes their masks and routines
// callable by number. It must therefore run before the first such call, and it returns 1 whatever
// the single steps report.
int claims_register()
{
    m21_register();
    m22_register();
    claim_support_register();
    claim_texts_register();
    claim_receipt_edit_register();
    m29_register();
    m30_register();
    claim_form_register();
    claim_layout_routines_register();
    return 1;
}

} // namespace qz4
