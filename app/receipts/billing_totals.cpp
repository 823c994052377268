// The sums a billing keeps of its receipts.
#include "app/receipts/billing_totals.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/money_cents.h"

namespace qz4 {

// Call it once for each receipt, on totals that started at zero. The amounts are added as whole
// cents in 64-bit integers, so no rounding error builds up over many receipts.
void billing_totals::add_receipt()
{
    const auto cents = [](int field) { return md_cents_of_field(dd_abr, field); };
    ++count;
    invoices += cents(abr::re_netto);
    aid_eligible += cents(abr::bhfae_betr);
    pkv_eligible += cents(abr::pvf_betr);
    aid_refunds += cents(abr::bh_erst);
    pkv_refunds += cents(abr::pv_erst);
    aid_own += cents(abr::bh_eig);
    pkv_own += cents(abr::pv_eig);
}

// Fills the ABRREC variables only; the caller still has to write the record.
void billing_totals::store() const
{
    set_field_number(dd_abrrec, abrrec::anz_bel, count);
    md_set_field_cents(dd_abrrec, abrrec::su_bel, invoices);
    md_set_field_cents(dd_abrrec, abrrec::su_bh_betr, aid_eligible);
    md_set_field_cents(dd_abrrec, abrrec::su_pv_betr, pkv_eligible);
    md_set_field_cents(dd_abrrec, abrrec::su_bh_erst, aid_refunds);
    md_set_field_cents(dd_abrrec, abrrec::su_pv_erst, pkv_refunds);
    md_set_field_cents(dd_abrrec, abrrec::su_bh_dif, aid_own);
    md_set_field_cents(dd_abrrec, abrrec::su_pv_dif, pkv_own);
    // Own shares do not lower the open amount: invoices of 100,00 with refunds of 50,00 and 30,00
    // leave 20,00, whatever was kept back.
    md_set_field_cents(dd_abrrec, abrrec::su_offen, invoices - aid_refunds - pkv_refunds);
}

} // namespace qz4
