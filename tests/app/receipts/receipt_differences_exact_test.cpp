// The receipt differences against exact decimal arithmetic over a grid of
// eligible amounts, rates and recorded refunds. The operands are generated
// as whole hundredths and stored into the record fields as the program
// stores them; the results are read back as hundredths, so the expected
// values are worked out in integers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/masterdata/md_money.h"
#include "app/prices/price_decimal.h"
#include "app/receipts/money_share.h"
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

// rate (hundredths of a percent) x eligible (cents) / 100 - refund (cents),
// rounded half away from zero to the cent: the exact value counts
// ten-thousandths of a cent.
int64_t exact_difference(int64_t rate, int64_t eligible, int64_t refund)
{
    const int64_t tiny = rate * eligible - refund * 10000;
    const int64_t magnitude = tiny < 0 ? -tiny : tiny;
    const int64_t cents = (magnitude + 5000) / 10000;
    return tiny < 0 ? -cents : cents;
}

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
