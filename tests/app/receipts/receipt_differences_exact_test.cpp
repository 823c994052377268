// The receipt differences and the refund mask's formulas against exact
// decimal arithmetic over a grid of amounts, rates and recorded refunds,
// and invoices above the eligible amounts. The operands are generated
// as whole hundredths and stored into the record fields as the program
// stores them; the results are read back as hundredths, so the expected
// values are worked out in integers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/common/money_cents.h"
#include "app/prices/price_decimal.h"
#include "app/receipts/money_share.h"
#include "app/receipts/refund_formulas.h"
#include "runtime/num_round.h"
#include "tests/app/masterdata/md_fixture.h"

namespace {

using namespace qz4;
using namespace md_test;

class ReceiptDifferencesExact : public MasterData {};

// A field's value in hundredths: exact for its two decimals.
int64_t stored_hundredths(int field) { return md_hundredths(field_number(dd_abr, field)); }

// A value given in hundredths into a field with two decimals.
void put(int field, int64_t hundredths) { set_field_number(dd_abr, field, md_of_hundredths(hundredths)); }

// numerator / denominator (> 0) rounded half away from zero.
int64_t rounded(int64_t numerator, int64_t denominator)
{
    const int64_t magnitude = numerator < 0 ? -numerator : numerator;
    const int64_t q = (2 * magnitude + denominator) / (2 * denominator);
    return numerator < 0 ? -q : q;
}

// rate (hundredths of a percent) x eligible (cents) / 100 - refund (cents),
// rounded half away from zero to the cent: the exact value counts
// ten-thousandths of a cent.
int64_t exact_difference(int64_t rate, int64_t eligible, int64_t refund)
{
    return rounded(rate * eligible - refund * 10000, 10000);
}

// rate % of an amount as a field with two decimals stores it: cut toward
// zero (C++'s integer division).
int64_t exact_cut_share(int64_t rate, int64_t cents) { return rate * cents / 10000; }

struct grid_counts {
    int cases = 0, differing = 0, binary_rounding_differs = 0;
};

// Both sides of one receipt: the aid side at `rate`, the PKV side at
// 100 % - rate, the same eligible amount and refund.
void check_receipt(int64_t eligible, int64_t rate, int64_t refund, grid_counts& counts)
{
    const int64_t pkv_rate = 10000 - rate;
    const int64_t invoice = eligible + 1;
    put(abr::re_netto, invoice);
    put(abr::bhfae_betr, eligible);
    put(abr::pvf_betr, eligible);
    put(abr::bh_satz, rate);
    put(abr::pv_satz, pkv_rate);
    put(abr::bh_erst, refund);
    put(abr::pv_erst, refund);
    app_dispatch(838);
    const int64_t aid = exact_difference(rate, eligible, refund), pkv = exact_difference(pkv_rate, eligible, refund);
    const bool ok = stored_hundredths(abr::bh_dif) == aid && stored_hundredths(abr::bh_eig) == aid &&
                    stored_hundredths(abr::pv_dif) == pkv && stored_hundredths(abr::pv_eig) == pkv &&
                    stored_hundredths(abr::su_diff) == invoice - 2 * refund;
    counts.cases += 2;
    if (!ok) {
        ++counts.differing;
        ADD_FAILURE() << "eligible " << eligible << " rate " << rate << " refund " << refund << ": "
                      << stored_hundredths(abr::bh_dif) << " / " << aid << ", " << stored_hundredths(abr::pv_dif)
                      << " / " << pkv;
    }
    // The same formula on doubles through ROUND, as it was computed before.
    const double binary = wolm::__num_round(-2, field_number(dd_abr, abr::bh_satz) *
                                                     field_number(dd_abr, abr::bhfae_betr) / 100 -
                                                 field_number(dd_abr, abr::bh_erst));
    if (md_hundredths(binary) != aid)
        ++counts.binary_rounding_differs;
}

TEST_F(ReceiptDifferencesExact, EqualExactDecimalArithmeticOverTheGrid)
{
    app_init_record(dd_abr);
    grid_counts counts;
    // Eligible 10,00 to 1.999,99 in steps of 0,07; rates 20 to 80 % in
    // steps of 15 (PKV 80 to 20 %); refunds 0, 12,34, 99,99.
    for (int64_t eligible = 1000; eligible <= 199999; eligible += 7)
        for (int64_t rate = 2000; rate <= 8000; rate += 1500)
            for (int64_t refund : {0, 1234, 9999})
                check_receipt(eligible, rate, refund, counts);
    // Rates with two decimals over a coarser grid.
    for (int64_t eligible = 1000; eligible <= 199999; eligible += 97)
        for (int64_t rate : {1250, 3333, 5775, 6667, 7001})
            for (int64_t refund : {0, 1234, 9999})
                check_receipt(eligible, rate, refund, counts);
    EXPECT_EQ(counts.differing, 0) << counts.cases;
    // The grid holds the half cents that binary rounding gets wrong
    // (23,51 x 50 % - 12,34 = -0,585 among them).
    EXPECT_GT(counts.binary_rounding_differs, 0);
}

// What 148 stores for an eligible amount typed, and 151 for a PKV refund
// typed, over the same kind of grid, each worked out in integers; the
// other side's own share of 6,00 and refund of 14,00 are on the receipt.
// Counted besides: the
// cases where the direction of the rounding shows, a rounded result
// exactly on half a cent and an own share whose cut differs from rounding
// (its rest is half a cent or more).
struct formula_counts {
    int cases = 0, differing = 0, half_cents = 0, cut_not_rounded = 0;
    void count_edges(bool half_cent, int64_t own_share_rest)
    {
        half_cents += half_cent;
        cut_not_rounded += own_share_rest * 2 >= 10000;
    }
};

void check_aid_refund(int64_t invoice, int64_t rate, int64_t eligible, formula_counts& counts)
{
    put(abr::re_netto, invoice);
    put(abr::bh_satz, rate);
    put(abr::bhfae_betr, eligible);
    put(abr::pv_eig, 600);
    put(abr::pv_erst, 1400);
    m17_aid_refund_from_eligible();
    const int64_t refund = eligible > 0 && rate != 0 ? rounded(rate * eligible, 10000) : 0;
    const int64_t own_share = exact_cut_share(rate, invoice - eligible);
    // The difference is the own share; ABR.SU.DIFF is what both refunds
    // leave of the invoice.
    ++counts.cases;
    if (stored_hundredths(abr::bh_erst) != refund || stored_hundredths(abr::bh_eig) != own_share ||
        stored_hundredths(abr::bh_dif) != own_share ||
        stored_hundredths(abr::su_diff) != invoice - refund - 1400) {
        ++counts.differing;
        ADD_FAILURE() << "148: invoice " << invoice << " rate " << rate << " eligible " << eligible << ": refund "
                      << stored_hundredths(abr::bh_erst) << " / " << refund << ", own share "
                      << stored_hundredths(abr::bh_eig) << " / " << own_share;
    }
    counts.count_edges(rate * eligible % 10000 * 2 == 10000, rate * (invoice - eligible) % 10000);
}

// The invoice lies `above` over the eligible amount the refund gives.
void check_pkv_eligible(int64_t above, int64_t rate, int64_t refund, formula_counts& counts)
{
    const int64_t eligible = rounded(refund * 10000, rate);
    const int64_t invoice = eligible + above;
    put(abr::re_netto, invoice);
    put(abr::pv_satz, rate);
    put(abr::pv_erst, refund);
    put(abr::bh_eig, 600);
    put(abr::bh_erst, 1400);
    m17_pkv_eligible_from_refund();
    const int64_t own_share = exact_cut_share(rate, invoice - eligible);
    ++counts.cases;
    if (stored_hundredths(abr::pvf_betr) != eligible || stored_hundredths(abr::pv_eig) != own_share ||
        stored_hundredths(abr::pv_dif) != own_share ||
        stored_hundredths(abr::su_diff) != invoice - refund - 1400) {
        ++counts.differing;
        ADD_FAILURE() << "151: invoice " << invoice << " rate " << rate << " refund " << refund << ": eligible "
                      << stored_hundredths(abr::pvf_betr) << " / " << eligible << ", own share "
                      << stored_hundredths(abr::pv_eig) << " / " << own_share;
    }
    counts.count_edges(refund * 10000 % rate * 2 == rate, rate * (invoice - eligible) % 10000);
}

TEST_F(ReceiptDifferencesExact, RefundFormulasEqualExactDecimalArithmeticOverTheGrid)
{
    app_init_record(dd_abr);
    formula_counts aid, pkv;
    // Amounts (the eligible amount typed, or the PKV refund) 10,00 to
    // 1.999,99 in steps of 0,07; rates 20 to 80 % in steps of 15; the
    // invoice a cent, 12,35 or 99,99 above the eligible amount.
    for (int64_t amount = 1000; amount <= 199999; amount += 7)
        for (int64_t rate = 2000; rate <= 8000; rate += 1500)
            for (int64_t above : {1, 1235, 9999}) {
                check_aid_refund(amount + above, rate, amount, aid);
                check_pkv_eligible(above, rate, amount, pkv);
            }
    // Rates with two decimals over a coarser grid.
    for (int64_t amount = 1000; amount <= 199999; amount += 97)
        for (int64_t rate : {1250, 3333, 5775, 6667, 7001})
            for (int64_t above : {1, 1235, 9999}) {
                check_aid_refund(amount + above, rate, amount, aid);
                check_pkv_eligible(above, rate, amount, pkv);
            }
    EXPECT_EQ(aid.differing, 0) << aid.cases;
    EXPECT_EQ(pkv.differing, 0) << pkv.cases;
    for (const formula_counts* c : {&aid, &pkv}) {
        EXPECT_GT(c->half_cents, 0);
        EXPECT_GT(c->cut_not_rounded, 0);
    }
}

TEST_F(ReceiptDifferencesExact, HalfCentsOfTheWorkedExample)
{
    app_init_record(dd_abr);
    grid_counts counts;
    check_receipt(2351, 5000, 1234, counts);
    EXPECT_EQ(stored_hundredths(abr::bh_dif), -59);  // 11,755 - 12,34 = -0,585
    EXPECT_EQ(stored_hundredths(abr::pv_dif), -59);
    EXPECT_EQ(counts.binary_rounding_differs, 1);
}

// The arithmetic itself at its edges: halves either way, the bounds of the
// integer path and the ROUND fall-back beyond them.
TEST(MoneyShare, RoundsExactHalvesAwayFromZeroAndFallsBackBeyondTheFields)
{
    struct share_case {
        double rate, amount, refunded;
        int64_t cents;
    };
    const share_case cases[] = {
        {50, 23.51, 12.34, -59},    {50, 0.01, 0, 1},        {50, -0.01, 0, -1},     {50, 0.03, 0.02, -1},
        {33.33, 0.15, 0, 5},        {100, 0.29, 0.29, 0},    {0, 500, 0.01, -1},     {70, 1.15, 0, 81},
        {99999.99, 999999999.99, 0, 99999989999000},         {1e5, 1e9, 0, 100000000000000},
    };
    for (const share_case& c : cases)
        EXPECT_EQ(share_less_cents(c.rate, c.amount, c.refunded), c.cents) << c.rate << " " << c.amount;
    EXPECT_EQ(round_quotient(15, 10), 2);
    EXPECT_EQ(round_quotient(-15, 10), -2);
    EXPECT_EQ(round_quotient(14, -10), -1);
    EXPECT_EQ(round_quotient(-25, -10), 3);
    EXPECT_EQ(cents_share_less(2351, 5000, 1234), -59);
    EXPECT_EQ(cents_share_less(-2351, 5000, -1234), 59);
    EXPECT_EQ(md_of_hundredths(29), 0.29);
    EXPECT_EQ(md_hundredths(0.29), 29);
}

} // namespace
