// The refund mask's arithmetic over the receipt's record variables.
#include "app/receipts/refund_formulas.h"

#include <cstdint>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/money_cents.h"
#include "app/receipts/money_share.h"

namespace qz4 {

namespace {

struct side_fields {
    int eligible, rate, refund, own_share, difference;
};
constexpr side_fields aid_fields{abr::bhfae_betr, abr::bh_satz, abr::bh_erst, abr::bh_eig, abr::bh_dif};
constexpr side_fields pkv_fields{abr::pvf_betr, abr::pv_satz, abr::pv_erst, abr::pv_eig, abr::pv_dif};

const side_fields& fields_of(refund_side side) { return side == refund_side::aid ? aid_fields : pkv_fields; }

int64_t cents(int field) { return md_cents_of_field(dd_abr, field); }
void set_cents(int field, int64_t value) { md_set_field_cents(dd_abr, field, value); }

// The own share the eligible amount leaves: rate x (invoice - eligible) /
// 100, stored to the cent.
int64_t own_share_of(const side_fields& f)
{
    return percent_cut(cents(abr::re_netto) - cents(f.eligible), cents(f.rate));
}

void rest_of_invoice() { set_cents(abr::su_diff, cents(abr::re_netto) - cents(abr::bh_erst) - cents(abr::pv_erst)); }

// A side's difference is its own share: what the insurer keeps back of the
// refund the rate gives on the invoice. The claim lists show it and the
// billing and the positions add it up, so it never holds anything else.
void difference_is_own_share(const side_fields& f) { set_cents(f.difference, cents(f.own_share)); }

} // namespace

refund_side refund_side_of(const std::string& side_code)
{
    return trimmed(side_code) == "PV" ? refund_side::pkv : refund_side::aid;
}

void m17_aid_refund_from_eligible()
{
    const side_fields& f = aid_fields;
    const int64_t eligible = cents(f.eligible), rate = cents(f.rate);
    set_cents(f.refund, eligible > 0 && rate != 0 ? cents_share_less(eligible, rate, 0) : 0);
    set_cents(f.own_share, own_share_of(f));
    difference_is_own_share(f);
    rest_of_invoice();
}

void m17_pkv_eligible_from_refund()
{
    const side_fields& f = pkv_fields;
    const int64_t rate = cents(f.rate);
    set_cents(f.eligible, rate != 0 ? base_of_percent(cents(f.refund), rate) : 0);
    set_cents(f.own_share, own_share_of(f));
    difference_is_own_share(f);
    rest_of_invoice();
}

void m17_recompute_side(refund_side side)
{
    const side_fields& f = fields_of(side);
    const int64_t rate = cents(f.rate);
    // The eligible amount on the receipt is the one typed (or the one the
    // refund gave). Its own share was stored to the cent, so going back
    // from that share can miss it by a cent (17,685 stored as 17,68 gives
    // 377,31 back for 377,30): when the own share is still the one it
    // leaves, it stays.
    if (rate != 0 && cents(f.own_share) != own_share_of(f))
        set_cents(f.eligible, cents(abr::re_netto) - base_of_percent(cents(f.own_share), rate));
    difference_is_own_share(f);
    rest_of_invoice();
}

void m17_prepare_save()
{
    difference_is_own_share(aid_fields);
    difference_is_own_share(pkv_fields);
    rest_of_invoice();
    set_field(dd_abr, abr::pv_tarif_s, field_text(dd_pvtarif, pvtarif::tarif_s));
}

} // namespace qz4
