// Routine 2: after the data files are open.
#include <string>

#include "app/common/last_status.h"
#include "app/frame/help_key.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/start/startup_routines.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"

namespace qz4 {

using namespace wolm::literals;

// Goes through its steps in order and stops early when app_call gives false for 507 or 508; the
// help key is then not bound.
int app_start_after_open()
{
    if (wolm::db_file_ops.count[dd_typ1](dd_typ1) == 0) {
        md_wait("Nun wird zunächst das Programmmodul <Parameter>, <Set-UP>, <Set-UP-Allgemein> "
                "aufgerufen!"_cp850);
        if (!app_call(507))
            return 1;
    }
    if (!app_call(508))
        return 1;
    bind_help_key();

    // The key field has to be filled before the read, which finds the record by it.
    wolm::__str_assign_fixed(dd_record_vars(dd_typ1)[typ1::typ1_s], 5, wolm::__str_temp("BHTYP"));
    wolm::__db_read(1, dd_typ1, 0);
    // Without the record the start simply goes on, with no filing folder made.
    if (md_status_code() == 0) {
        const wolm::local_now today = wolm::dat_now();
        // Set before routine 510 is called; the year 2024 gives "2024 ", with a blank at the end.
        set_text(year_text, std::to_string(today.year) + " ");
        app_call(510);
    }
    return 1;
}

} // namespace qz4
