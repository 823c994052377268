// Variables the receipt masks share with the grid.
#include "app/receipts/receipt_rates.h"
#include "runtime/str_obj.h"

namespace qz4 {

double STICH_DAT = 0;
wolm::str_obj ABR_SATZ_ALT_s;

} // namespace qz4
