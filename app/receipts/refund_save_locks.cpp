// The locks of a refund booking.
#include "app/receipts/refund_save_locks.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/prog_vars.h"
#include "app/save/whole_save.h"

namespace qz4 {

// Takes the billing's lock and then the receipt's through the caller's whole_save, stopping with a
// message at the first one refused.
bool refund_save_locked(whole_save& save)
{
    const bool recount = ABRREC_KJ != 0;
    for (const save_owner& o : {billing_owner(ABRREC_KJ, ABRREC_ID),
                                receipt_owner(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr))}) {
        // Without a chosen billing the left side is already true, so lock is asked for the receipt
        // alone.
        if ((o.kind == owner_kind::billing && !recount) || save.lock(o))
            continue;
        md_wait(save_locked_text(o));
        return false;
    }
    return true;
}

} // namespace qz4
