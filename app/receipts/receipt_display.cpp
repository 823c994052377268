// Clearing a mask's hooks (815), taking the receipt of a list row (874) and
// showing it in the receipt entry (875, 876).
#include "app/receipts/receipt_display.h"

#include "app/receipts/m15_support.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m37_scan.h"
#include "app/receipts/receipt_texts.h"
#include "mask/lst_globals.h"
#include "mask/mask_options.h"
#include "runtime/num_convert.h"

namespace qz4 {

namespace {

// Value put into wolm::list_command to end the list with the current row.
constexpr int list_ends_with_row = 2;
constexpr int receipt_shown_routine = 578;

} // namespace

int app_clear_mask_hooks()
{
    // Handlers on other events stay bound after this routine.
    for (int event : {2, 133, 134, 135, 137, 180, 226})
        app_clear_event(event);
    app_clear_key(fkey_slot::end);
    wolm::mask_options.current_level_only = 1;
    return 1;
}

int m37_take_listed_receipt()
{
    household_choice.m37_row_chosen = 1;
    // The cells are text, so year and number are converted before they serve as the key for the
    // read.
    const std::string row = md_list_row(wolm::list_row);
    set_field_number(dd_abr, abr::bel_kj, wolm::__num_val(md_cell(row, 1).c_str()));
    set_field_number(dd_abr, abr::bel_nr, wolm::__num_val(md_cell(row, 2).c_str()));
    md_read(dd_abr);
    // Kept after the read, so it holds the whole stored receipt and not just the two key fields.
    set_text(saved_record_text, md_record_text(dd_abr));
    wolm::list_command = list_ends_with_row;
    return 1;
}

int m37_show_receipt_on_m15()
{
    // The person is found by two fields together, the number and BHE.BER, both taken from the
    // receipt.
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
    set_field(dd_bempf, bempf::ber_s, field_text(dd_abr, abr::bhe_ber_s));
    // Clears the record when no person is found, so the name of one read earlier cannot appear
    // beside this receipt; NAME$ is then just ", ".
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    m15_take_loaded_copy();
    // A result of 0 from 578 ends the routine here: the receipt variables are not replaced and the
    // cursor is not moved.
    if (!app_call(receipt_shown_routine))
        return 1;
    // The receipt as 578 kept it, its service dates defaulted.
    md_put_record_text(dd_abr, text_of(ABR_SATZ_ALT_s));
    return app_goto_field(m15_index, m15::kind_button);
}

void receipt_display_register()
{
    // The numbers are how other masks reach these routines, so a changed number has to be changed
    // at its callers too.
    app_register_routine(815, &app_clear_mask_hooks);
    app_register_routine(874, &m37_take_listed_receipt);
    app_register_routine(875, &m37_show_receipt_on_m15);
}

} // namespace qz4
