// The refund date of a claim page booked in the calendar.
#include "app/claims/claim_refund_date.h"

#include <cstdint>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/masks_current.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Takes one calendar pick for the current billing record, checks it, then writes or clears the
// date field, redraws it and runs 680 to store the billing. Every early return comes before the
// first write, so a refused or cancelled entry leaves the record as it was and 680 is not run.
void claim_enter_refund_date(int date_field, int page_index, int shown_field)
{
    const int32_t picked = app_pick_date();
    if (md_refused(picked > md_today(),
                   "<Erstattungsdatum> größer als Tagesdatum.\r\nSpeicherung daher nicht möglich!"_cp850, 0))
        return;
    // An empty pick passes the check above because 0 is not greater than today's date, so 0 has to
    // be told apart here from a real date.
    if (picked != 0) {
        set_field_number(dd_abrrec, date_field, picked);
    } else if (md_ask("Löschen-Erstattungsdatum"_cp850, "Soll Erstattungsdatum gelöscht werden ?"_cp850) == 1) {
        set_field_number(dd_abrrec, date_field, 0);
    } else {
        md_wait("Datum Löschung abgebrochen"_cp850);
        return;
    }
    if (current_mask == page_index || wolm::deferred_level > 0)
        md_redisplay(shown_field);
    app_call(680);
}

} // namespace qz4
