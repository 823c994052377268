// The claim lists' procedures 870-872.
#include "app/claims/claim_support.h"

#include <string>

#include "app/claims/billing_run.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/money_share.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/receipt_texts.h"
#include "app/save/whole_save.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

// Adds list positions to running totals and writes a changed blocking mark to a position, its
// receipt and the billing's positions. The routines are run by number without arguments, so these
// globals carry both input and results. The totals grow with each call and are not reset here: the
// caller clears them before a new list. The blocking routine reads, locks and writes in a fixed
// order under one save and returns at the first step that fails.
double position_sum_gross = 0, position_sum_aid_refund = 0, position_sum_pkv_refund = 0, position_pkv_share = 0;
wolm::str_obj block_receipt_year, block_new_mark;
double block_receipt_number = 0, block_position_number = 0;

namespace {

double number(int file, int field) { return field_number(file, field); }

// The year of a list row: a leading "\" and the colour digit after it
// taken away.
double row_year(std::string text)
{
    // "\42024" becomes "2024"; a text of just the backslash, with or without its digit, becomes
    // empty.
    if (!text.empty() && text[0] == '\\')
        text = text.size() > 2 ? text.substr(2) : std::string();
    return wolm::__num_val(text.c_str());
}

} // namespace

int m30_position_sums()
{
    // The sum is formed in whole hundredths so that binary fractions do not pile up over a long
    // list: 0.10 + 0.20 is added as 10 + 20 and turned back into 0.30.
    position_sum_gross = md_of_hundredths(md_hundredths(position_sum_gross) + md_cents_of_field(dd_abrp, abrp::brutto));
    position_sum_aid_refund =
        md_of_hundredths(md_hundredths(position_sum_aid_refund) + md_cents_of_field(dd_abrp, abrp::bh_erst));
    position_sum_pkv_refund =
        md_of_hundredths(md_hundredths(position_sum_pkv_refund) + md_cents_of_field(dd_abrp, abrp::pv_erst));
    // Overwritten on each call, unlike the three sums. The rate comes from ABR, so the position's
    // receipt must be in the ABR variables by then.
    position_pkv_share = share_less(number(dd_abr, abr::pv_satz), number(dd_abrp, abrp::brutto), 0);
    return 1;
}

int m30_block_position()
{
    const double year = row_year(text_of(block_receipt_year));
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, block_receipt_number);
    set_field_number(dd_abrp, abrp::pos, block_position_number);
    if (!md_read(dd_abrp)) {
        md_wait("Fehler bei read abrp");
        return 1;
    }
    // The position, its receipt and the receipt's positions are one whole
    // save.
    whole_save save;
    // The lock is taken on the receipt as owner before the first write, so a refused lock leaves
    // position and receipt untouched.
    if (!save.locked(receipt_owner(year, block_receipt_number)))
        return 1;
    set_field(dd_abrp, abrp::sperr_s, text_of(block_new_mark));
    if (!md_write(dd_abrp)) {
        md_statement_error(" bei write <abrp>!");
        return 1;
    }
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::bel_kj, year);
    set_field_number(dd_abr, abr::bel_nr, block_receipt_number);
    if (!md_read(dd_abr)) {
        md_wait("Fehler bei read <abr>!");
        return 1;
    }
    // The billing key is set whether the mark is being set or removed.
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    set_field(dd_abr, abr::sperr_s, field_text(dd_abrp, abrp::sperr_s));
    if (!md_write(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        return 1;
    }
    // It is given only the billing's key, so it runs after the receipt has been stored under that
    // key.
    billing_mark_positions(ABRREC_KJ, ABRREC_ID);
    save.finish();
    return 1;
}

void claim_support_register()
{
    app_register_routine(870, &m30_position_sums);
    app_register_routine(871, &m30_block_position);
    app_register_routine(872, &m30_block_position);
}

} // namespace qz4
