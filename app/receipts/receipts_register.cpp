// Registering the receipts' masks and routines.
#include "app/receipts/receipts_register.h"

#include "app/receipts/billing_sums.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"
#include "app/receipts/receipt_rates.h"

namespace qz4 {

// Runs the modules' own register functions: 836 to 838 come from the rates, and 581, 589, 590, 591
// and 835 from the attachments, whose register function stands with the transport routines.
int receipts_register()
{
    receipt_rates_register();
    billing_sums_register();
    m15_register();
    m06_register();
    m25_register();
    m26_register();
    receipt_attachments_register();
    return 1;
}

} // namespace qz4
