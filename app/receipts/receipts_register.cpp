#include "app/receipts/receipts_register.h"

#include "app/receipts/m06_scan.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"

namespace qz4 {

int receipts_register()
{
    m06_register();
    m25_register();
    m26_register();
    receipt_attachments_register();
    return 1;
}

} // namespace qz4
