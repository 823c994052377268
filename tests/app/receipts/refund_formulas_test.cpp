// The refund mask's arithmetic over the receipt's variables, each case
// worked out by hand in cents before the code: products that fall on half
// a cent of both signs, rate 0, negative and zero amounts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/common/money_cents.h"
#include "app/receipts/money_share.h"
#include "app/receipts/refund_formulas.h"
#include "tests/app/masterdata/md_fixture.h"

namespace {

using namespace qz4;
using namespace md_test;

class RefundFormulas : public MasterData {};

int64_t c(int field) { return md_cents_of_field(dd_abr, field); }

TEST(RefundCents, PercentagesRoundHalfAwayFromZeroOrCutTowardZero)
{
    // 33,33 x 50 % = 16,665; -33,33 x 50 % = -16,665; 0,01 x 50 % = 0,005.
    EXPECT_EQ(cents_share_less(3333, 5000, 0), 1667);
    EXPECT_EQ(cents_share_less(-3333, 5000, 0), -1667);
    EXPECT_EQ(percent_cut(3333, 5000), 1666);
    EXPECT_EQ(percent_cut(-3333, 5000), -1666);
    EXPECT_EQ(cents_share_less(1, 5000, 0), 1);
    EXPECT_EQ(cents_share_less(1, 0, 0), 0);
    // 10,00 / 30 % = 33,333..; 0,01 / 40 % = 0,025; rate 0 gives 0.
    EXPECT_EQ(base_of_percent(1000, 3000), 3333);
    EXPECT_EQ(base_of_percent(1, 4000), 3);
    EXPECT_EQ(base_of_percent(-1, 4000), -3);
    EXPECT_EQ(base_of_percent(1000, 0), 0);
}

TEST(RefundCents, LargestRemainderSharesAddUpAndStayWithinACent)
{
    struct split_case {
        int64_t total;
        std::vector<int64_t> weights, shares;
    };
    const split_case cases[] = {
        {100, {1, 1, 1}, {34, 33, 33}},           // 33,33.. each, the first takes the cent
        {-100, {1, 1, 1}, {-33, -33, -34}},       // floors -34 each, two cents handed back
        {1000, {5000, 3000, 0}, {625, 375, 0}},   // exact
        {7, {2, 2, 3}, {2, 2, 3}},
        {10, {3, -1}, {15, -5}},                  // a credit position weighs against
        {10, {1, -1}, {0, 0}},                    // weights adding up to 0: nothing
    };
    for (const split_case& s : cases)
        EXPECT_EQ(largest_remainder_shares(s.total, s.weights), s.shares) << s.total;
}

// 148: invoice, rate, eligible typed -> refund, own share, difference;
// ABR.SU.DIFF adds the PKV own share of 6,00 already on the receipt.
TEST_F(RefundFormulas, AidRefundFromTheEligibleAmount)
{
    struct aid_case {
        const char* what;
        double invoice, rate, eligible;
        int64_t refund, own_share;
    };
    const aid_case cases[] = {
        {"80,00 of 100,00 at 50 %", 100.00, 50, 80.00, 4000, 1000},
        {"all eligible: no own share", 100.00, 50, 100.00, 5000, 0},
        {"eligible 0", 100.00, 50, 0, 0, 5000},
        {"eligible negative", 100.00, 50, -10.00, 0, 5500},
        {"16,665 up, own share 8,335 cut", 50.00, 50, 33.33, 1667, 833},
        {"own share -0,005 cut to 0", 10.00, 50, 10.01, 501, 0},
        {"rate 0", 100.00, 0, 80.00, 0, 0},
        {"a credit note", -20.00, 50, -20.00, 0, 0},
    };
    for (const aid_case& k : cases) {
        fill(dd_abr, {{abr::re_netto, k.invoice}, {abr::bh_satz, k.rate}, {abr::bhfae_betr, k.eligible},
                      {abr::pv_eig, 6.00}, {abr::pv_erst, 6.00}});
        m17_aid_refund_from_eligible();
        EXPECT_EQ(c(abr::bh_erst), k.refund) << k.what;
        EXPECT_EQ(c(abr::bh_eig), k.own_share) << k.what;
        // The difference is the own share, ABR.SU.DIFF what the refunds
        // leave of the invoice (the PKV refund 6,00 on the receipt).
        EXPECT_EQ(c(abr::bh_dif), k.own_share) << k.what;
        EXPECT_EQ(c(abr::su_diff), md_hundredths(k.invoice) - k.refund - 600) << k.what;
    }
}

// 151: invoice, rate, refund typed -> eligible, own share (and the
// difference); the aid refund of 10,00 is on the receipt.
TEST_F(RefundFormulas, PkvEligibleAmountFromTheRefund)
{
    struct pkv_case {
        const char* what;
        double invoice, rate, refund;
        int64_t eligible, own_share;
    };
    const pkv_case cases[] = {
        {"24,00 at 30 % of 100,00", 100.00, 30, 24.00, 8000, 600},
        {"rate 0", 100.00, 0, 24.00, 0, 0},
        {"33,333 down, own share 5,001 cut", 50.00, 30, 10.00, 3333, 500},
        {"0,025 up, no own share", 0.03, 40, 0.01, 3, 0},
        {"-0,025 away from zero", 0, 40, -0.01, -3, 1},
        {"a negative refund", 0, 50, -5.01, -1002, 501},
    };
    for (const pkv_case& k : cases) {
        fill(dd_abr, {{abr::re_netto, k.invoice}, {abr::pv_satz, k.rate}, {abr::pv_erst, k.refund},
                      {abr::bh_eig, 10.00}, {abr::bh_erst, 10.00}});
        m17_pkv_eligible_from_refund();
        EXPECT_EQ(c(abr::pvf_betr), k.eligible) << k.what;
        EXPECT_EQ(c(abr::pv_eig), k.own_share) << k.what;
        EXPECT_EQ(c(abr::pv_dif), k.own_share) << k.what;
        EXPECT_EQ(c(abr::su_diff), md_hundredths(k.invoice) - md_hundredths(k.refund) - 1000) << k.what;
    }
}

// 603 (mended: only the pressed side, eligible = invoice - own share x 100
// / rate, rounded, unless the own share is the one the eligible amount on
// the receipt leaves): the other side keeps its -1,11 marks.
TEST_F(RefundFormulas, OneSideRecomputedFromItsOwnShare)
{
    struct side_case {
        const char* what;
        const char* side;
        double invoice, rate, own_share, eligible, refund;
        int64_t new_eligible, rest;
    };
    const side_case cases[] = {
        {"reductions equal to the own share of 80,00", "BH", 100.00, 50, 10.00, 0, 40.00, 8000, 6000},
        {"own share 20,00", "BH", 100.00, 50, 20.00, 0, 40.00, 6000, 6000},
        {"side KO is the aid side", "KO", 100.00, 50, 20.00, 0, 40.00, 6000, 6000},
        {"rate 0 keeps the eligible amount", "BH", 100.00, 0, 20.00, 77.77, 40.00, 7777, 6000},
        {"PKV own share 6,00 of 80,00", "PV", 100.00, 30, 6.00, 0, 24.00, 8000, 7600},
        {"0,025 rounded up: 99,97; 39,988 up", "BH", 100.00, 40, 0.01, 0, 0, 9997, 10000},
        {"-0,025 away from zero: 100,03", "BH", 100.00, 40, -0.01, 0, 0, 10003, 10000},
        {"no own share: all eligible", "PV", 100.00, 30, 0, 0, 0, 10000, 10000},
        // 377,30 typed of 412,67 at 50 % left 17,685, stored 17,68; back
        // from it would be 412,67 - 35,36 = 377,31.
        {"the own share 377,30 left keeps it", "BH", 412.67, 50, 17.68, 377.30, 188.65, 37730, 22402},
        {"reductions of 10,00: 412,67 - 20,00", "BH", 412.67, 50, 10.00, 377.30, 188.65, 39267, 22402},
        {"10,01 / 30 % = 33,366.. rounded, not cut", "BH", 412.67, 30, 10.01, 377.30, 113.19, 37930, 29948},
        {"rate 0, no own share: kept", "BH", 412.67, 0, 0, 377.30, 0, 37730, 41267},
        // 113,19 / 30 % = 377,30 of 412,68 left 10,614, stored 10,61; back
        // from it would be 412,68 - 35,37 = 377,31.
        {"the PKV own share 377,30 left keeps it", "PV", 412.68, 30, 10.61, 377.30, 113.19, 37730, 29949},
        {"PKV reductions all gone: 412,68", "PV", 412.68, 30, 0, 377.30, 113.19, 41268, 29949},
    };
    for (const side_case& k : cases) {
        const bool pkv = std::string(k.side) == "PV";
        fill(dd_abr, {{abr::re_netto, k.invoice},
                      {pkv ? abr::pv_satz : abr::bh_satz, k.rate},
                      {pkv ? abr::pv_eig : abr::bh_eig, k.own_share},
                      {pkv ? abr::pvf_betr : abr::bhfae_betr, k.eligible},
                      {pkv ? abr::pv_erst : abr::bh_erst, k.refund},
                      {pkv ? abr::bhfae_betr : abr::pvf_betr, -1.11},
                      {pkv ? abr::bh_dif : abr::pv_dif, -1.11}});
        m17_recompute_side(refund_side_of(k.side));
        EXPECT_EQ(c(pkv ? abr::pvf_betr : abr::bhfae_betr), k.new_eligible) << k.what;
        EXPECT_EQ(c(pkv ? abr::pv_dif : abr::bh_dif), md_hundredths(k.own_share)) << k.what;
        EXPECT_EQ(c(abr::su_diff), k.rest) << k.what;
        EXPECT_EQ(c(pkv ? abr::bhfae_betr : abr::pvf_betr), -111) << k.what;
        EXPECT_EQ(c(pkv ? abr::bh_dif : abr::pv_dif), -111) << k.what;
    }
}

// 155's fields: both differences take their own shares (mended for the PKV
// side, whose own share the claim lists show), the rest of the invoice, and
// the tariff chosen.
TEST_F(RefundFormulas, TheSaveTakesTheOwnSharesAsDifferences)
{
    fill(dd_pvtarif, {{pvtarif::tarif_s, "AMB1"}});
    fill(dd_abr, {{abr::re_netto, 100.00}, {abr::bh_erst, 40.00}, {abr::bh_eig, 10.00}, {abr::bh_dif, 40.00},
                  {abr::pv_erst, 24.00}, {abr::pv_eig, 6.00}, {abr::pv_dif, 56.00}});
    m17_prepare_save();
    EXPECT_EQ(c(abr::bh_dif), 1000);
    EXPECT_EQ(c(abr::pv_dif), 600);
    EXPECT_EQ(c(abr::su_diff), 3600);
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s), "AMB1");
}

} // namespace
