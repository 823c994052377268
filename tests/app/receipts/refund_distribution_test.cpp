// The refunds of a receipt spread over its positions, the balancing
// position and the claim billing's recount, over real data files.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/receipts/refund_distribution.h"
#include "tests/app/failing_rewrite.h"
#include "tests/app/masterdata/md_fixture.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

struct position_data {
    int number;
    double gross;
    int aid_rate, pkv_rate;
    const char* aid_state = "";
    double aid_refund = 0, aid_difference = 0;
    const char* pkv_state = "";
    double pkv_refund = 0, pkv_difference = 0;
};

class RefundDistribution : public MasterData {
protected:
    // A receipt with its refunds and its own shares (the differences).
    static void receipt(double number, double invoice, double aid_refund, double pkv_refund, double aid_own = 0,
                        double pkv_own = 0)
    {
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}, {abr::re_netto, invoice},
                       {abr::bh_erst, aid_refund}, {abr::pv_erst, pkv_refund}, {abr::bh_dif, aid_own},
                       {abr::bh_eig, aid_own}, {abr::pv_dif, pkv_own}, {abr::pv_eig, pkv_own}, {abr::abr_kj, 2024},
                       {abr::nr, 7}, {abr::lei_art_s, "AB"}});
    }
    static void position(double receipt_number, const position_data& p, const char* subtype = "1")
    {
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, receipt_number}, {abrp::pos, p.number},
                        {abrp::brutto, p.gross}, {abrp::bh_satz, p.aid_rate}, {abrp::pv_satz, p.pkv_rate},
                        {abrp::bh_stat_s, p.aid_state}, {abrp::bh_erst, p.aid_refund},
                        {abrp::bh_dif, p.aid_difference}, {abrp::pv_stat_s, p.pkv_state},
                        {abrp::pv_erst, p.pkv_refund}, {abrp::pv_dif, p.pkv_difference},
                        {abrp::lei_uart_s, subtype}});
    }
    // The receipt read into the variables and distributed.
    static void distribute(double number)
    {
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        m17_distribute_differences();
    }
    static std::vector<std::string> positions()
    {
        return records(dd_abrp, {abrp::bel_nr, abrp::pos, abrp::lei_uart_s, abrp::brutto, abrp::bh_erst,
                                 abrp::bh_dif, abrp::bh_stat_s, abrp::pv_erst, abrp::pv_dif, abrp::pv_stat_s,
                                 abrp::su_dif});
    }
};

// Worked out by hand. Columns: receipt, position, subtype, gross, aid
// refund, aid difference, aid state, PKV refund, PKV difference, PKV state,
// sum of differences.
TEST_F(RefundDistribution, TheRecordedRefundsAreSpreadOverThePositions)
{
    // 100,00 at 50 % and 30 % with 50,00 and 30,00 recorded: the shares are
    // the refunds, no differences (where the distribution used to give the
    // PKV difference 100,00 - 30,00 - 30,00 = 40,00), and the balancing
    // position takes the 20,00 left.
    receipt(1, 100.00, 50.00, 30.00);
    position(1, {1, 100.00, 50, 30});
    distribute(1);
    EXPECT_EQ(positions(), (std::vector<std::string>{"1|1|1|100|50|0|A|30|0|A|0", "1|2|Diff-Ausgl|-20|0|0||0|0||0"}));
}

TEST_F(RefundDistribution, SharesFollowTheExpectedRefundsAndDifferencesTheirRest)
{
    // Expected aid 30,00 / 10,00 / 0,01 (0,005 up), 40,01 in all; 33,33
    // recorded: 24,99125 / 8,3304 / 0,00833 -> 24,99 / 8,33 / 0,00 and the
    // missing cent to the largest remainder (the third). The own share
    // 6,68 the same way: 5,0087 / 1,6696 / 0,0016 -> 5,00 / 1,66 / 0,00 and
    // the two missing cents to the second and the first. PKV: nothing
    // recorded, the own share is the whole expected refund 24,00 and each
    // difference its expected refund (0,003 is 0,00).
    receipt(2, 80.01, 33.33, 0, 6.68, 24.00);
    position(2, {1, 60.00, 50, 30});
    position(2, {2, 20.00, 50, 30});
    position(2, {3, 0.01, 50, 30});
    distribute(2);
    EXPECT_EQ(positions(), (std::vector<std::string>{"2|1|1|60|24.99|5.01|A|0|18|A|23.01",
                                                     "2|2|1|20|8.33|1.67|A|0|6|A|7.67",
                                                     "2|3|1|0.01|0.01|0|A|0|0|A|0",
                                                     "2|4|Diff-Ausgl|-46.68|0|0||0|0||0"}));
}

TEST_F(RefundDistribution, AHandBookedSideKeepsItsValuesAndTheRestIsSpread)
{
    // Position 1's aid side booked by hand with 45,00: the 55,00 left of the
    // 100,00 recorded go to position 2 alone; the PKV side of position 1 is
    // still distributed.
    receipt(3, 200.00, 100.00, 60.00);
    position(3, {1, 100.00, 50, 30, "M", 45.00, 5.00});
    position(3, {2, 100.00, 50, 30});
    distribute(3);
    EXPECT_EQ(positions(), (std::vector<std::string>{"3|1|1|100|45|5|M|30|0|A|5", "3|2|1|100|55|-5|A|30|0|A|-5",
                                                     "3|3|Diff-Ausgl|-40|0|0||0|0||0"}));
}

TEST_F(RefundDistribution, OneCentLeftOfAPositionLeavesNoPkvDifference)
{
    // 100,01 at 50 % and 50 %: 50,01 expected on each side (50,005 up),
    // 50,00 recorded on each. The receipt's aid own share is the cent the
    // refund left (eligible 100,00), its PKV own share 0,005 cut to 0: the
    // cent uncovered is not a PKV difference.
    receipt(4, 100.01, 50.00, 50.00, 0.01, 0);
    position(4, {1, 100.01, 50, 50});
    distribute(4);
    EXPECT_EQ(positions(),
              (std::vector<std::string>{"4|1|1|100.01|50|0.01|A|50|0|A|0.01", "4|2|Diff-Ausgl|-.01|0|0||0|0||0"}));
}

TEST_F(RefundDistribution, TheBalancingPositionTakesTheNumberAboveTheHighest)
{
    // Positions 1, 2 and 4 (a gap the grid's save can leave) and an old
    // balancing position under 3: the new one is 5, the real ones stay,
    // and a second save leaves exactly one.
    receipt(5, 300.00, 100.00, 0, 50.00);
    for (int n : {1, 2, 4})
        position(5, {n, 100.00, 50, 0});
    position(5, {3, -10.00, 0, 0}, "Diff-Ausgl");
    distribute(5);
    distribute(5);
    const std::vector<std::string> expected{
        "5|1|1|100|33.34|16.66|A|0|0|A|16.66", "5|2|1|100|33.33|16.67|A|0|0|A|16.67",
        "5|4|1|100|33.33|16.67|A|0|0|A|16.67", "5|5|Diff-Ausgl|-200|0|0||0|0||0"};
    EXPECT_EQ(positions(), expected);
    // Refunds equal to the invoice: the balancing position goes, none comes.
    receipt(5, 300.00, 150.00, 150.00);
    distribute(5);
    EXPECT_EQ(positions().size(), 3u);
}

TEST_F(RefundDistribution, AReceiptWithoutPositionsGetsNoBalancingPosition)
{
    receipt(6, 100.00, 10.00, 0);
    distribute(6);
    EXPECT_TRUE(positions().empty());
}

// Many generated receipts: per side the distributed shares add up to the
// recorded refund less the hand-booked refunds, to the cent; each share lies
// within a cent of its exact proportion; the balancing position's gross is
// -(invoice - both refunds); a second save leaves exactly one; hand-booked
// sides keep their values and "M".
TEST_F(RefundDistribution, PropertiesOverGeneratedReceipts)
{
    std::mt19937 random(4711);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int rates[] = {0, 20, 30, 50, 70, 80, 100};
    for (int number = 1; number <= 120; ++number) {
        const int count = pick(1, 12);
        struct generated {
            int pos;
            int64_t gross;
            int rate[2];
            bool hand[2];
            int64_t hand_refund[2];
        };
        std::vector<generated> g;
        int64_t invoice = 0;
        for (int i = 0, pos = 0; i < count; ++i) {
            pos += pick(1, 3);  // gaps in the numbering
            generated p{pos, pick(-2000, 90000), {rates[pick(0, 6)], rates[pick(0, 6)]},
                        {pick(0, 5) == 0, pick(0, 5) == 0}, {pick(0, 5000), pick(0, 5000)}};
            invoice += p.gross;
            g.push_back(p);
        }
        const int top = static_cast<int>(std::max<int64_t>(invoice / 2, 0)) + 100;
        const int64_t recorded[2] = {pick(0, 3) == 0 ? 0 : pick(-100, top), pick(0, 3) == 0 ? 0 : pick(-100, top)};
        const int64_t own[2] = {pick(-100, top / 4), pick(-100, top / 4)};
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}, {abr::re_netto, invoice / 100.0},
                       {abr::bh_erst, recorded[0] / 100.0}, {abr::pv_erst, recorded[1] / 100.0},
                       {abr::bh_dif, own[0] / 100.0}, {abr::pv_dif, own[1] / 100.0}});
        for (const generated& p : g)
            position(number, {p.pos, p.gross / 100.0, p.rate[0], p.rate[1], p.hand[0] ? "M" : "",
                              p.hand[0] ? p.hand_refund[0] / 100.0 : 0, p.hand[0] ? 1.23 : 0, p.hand[1] ? "M" : "",
                              p.hand[1] ? p.hand_refund[1] / 100.0 : 0, p.hand[1] ? 3.21 : 0});
        const int saves = pick(1, 2);
        for (int s = 0; s < saves; ++s)
            distribute(number);
        // The stored positions of this receipt.
        int64_t share_sum[2] = {0, 0}, hand_sum[2] = {0, 0}, weights[2] = {0, 0}, difference_sum[2] = {0, 0};
        int automatic[2] = {0, 0};
        int balancing = 0;
        std::vector<std::pair<int64_t, int64_t>> shares[2];  // share, expected
        app_init_record(dd_abrp);
        set_field_number(dd_abrp, abrp::bel_kj, 2024);
        set_field_number(dd_abrp, abrp::bel_nr, number);
        size_t real = 0;
        for (bool ok = md_start(dd_abrp); ok && field_number(dd_abrp, abrp::bel_nr) == number;
             ok = md_next(dd_abrp)) {
            if (field_trimmed(dd_abrp, abrp::lei_uart_s) == "Diff-Ausgl") {
                ++balancing;
                EXPECT_EQ(md_cents_of_field(dd_abrp, abrp::brutto), -(invoice - recorded[0] - recorded[1])) << number;
                EXPECT_GT(field_number(dd_abrp, abrp::pos), g.back().pos) << number;
                continue;
            }
            ASSERT_LT(real, g.size());
            const generated& p = g[real++];
            ASSERT_EQ(field_number(dd_abrp, abrp::pos), p.pos) << number;
            EXPECT_EQ(md_cents_of_field(dd_abrp, abrp::brutto), p.gross) << number;
            const int refund_field[2] = {abrp::bh_erst, abrp::pv_erst}, diff_field[2] = {abrp::bh_dif, abrp::pv_dif},
                      state_field[2] = {abrp::bh_stat_s, abrp::pv_stat_s};
            for (int side = 0; side < 2; ++side) {
                const int64_t refund = md_cents_of_field(dd_abrp, refund_field[side]);
                difference_sum[side] += md_cents_of_field(dd_abrp, diff_field[side]);
                if (p.hand[side]) {
                    EXPECT_EQ(field_trimmed(dd_abrp, state_field[side]), "M") << number;
                    EXPECT_EQ(refund, p.hand_refund[side]) << number;
                    if (side == 0) {
                        EXPECT_EQ(md_cents_of_field(dd_abrp, diff_field[side]), 123) << number;
                    }
                    hand_sum[side] += refund;
                    continue;
                }
                EXPECT_EQ(field_trimmed(dd_abrp, state_field[side]), "A") << number;
                const int64_t expected = (p.gross * p.rate[side] * 2 + (p.gross < 0 ? -100 : 100)) / 200;
                share_sum[side] += refund;
                ++automatic[side];
                weights[side] += expected;
                shares[side].push_back({refund, expected});
            }
        }
        EXPECT_EQ(real, g.size()) << number;
        EXPECT_EQ(balancing, invoice - recorded[0] - recorded[1] != 0 ? 1 : 0) << number;
        for (int side = 0; side < 2; ++side) {
            // The positions' differences add up to the receipt's own share
            // whenever a position takes a part of it.
            if (automatic[side] > 0) {
                EXPECT_EQ(difference_sum[side], own[side]) << number << " side " << side;
            }
            if (recorded[side] == 0) {
                EXPECT_EQ(share_sum[side], 0) << number;
                continue;
            }
            // Positions that expect nothing in all still take the refund,
            // alike: no cent of it is lost.
            const int64_t spread = recorded[side] - hand_sum[side];
            if (automatic[side] > 0) {
                EXPECT_EQ(share_sum[side], spread) << number << " side " << side;
            }
            if (weights[side] == 0)
                continue;
            for (const auto& [share, expected] : shares[side]) {
                // |share - spread x expected / weights| < 1 cent
                const __int128 off = static_cast<__int128>(share) * weights[side] -
                                     static_cast<__int128>(spread) * expected;
                EXPECT_LT(off < 0 ? -off : off, static_cast<__int128>(std::llabs(weights[side]))) << number;
            }
        }
    }
}

class ClaimBillingRecount : public MasterData {};

TEST_F(ClaimBillingRecount, TheHouseholdsReceiptsOfTheBillingAreSummed)
{
    // Three receipts of household 1 (one of the spouse) in billing 2024/7,
    // one of household 2 in the same billing, one of household 1 in another;
    // the billing record is the last of its file and has no insurer yet.
    auto receipt = [](double number, double household, const char* family, double billing, double invoice,
                      double aid_eligible, double aid_refund, double pkv_eligible, double pkv_refund) {
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}, {abr::qz4_nr, household},
                       {abr::bhe_ber_s, family}, {abr::abr_kj, 2024}, {abr::nr, billing},
                       {abr::re_netto, invoice}, {abr::bhfae_betr, aid_eligible}, {abr::bh_erst, aid_refund},
                       {abr::pvf_betr, pkv_eligible}, {abr::pv_erst, pkv_refund}, {abr::bh_stell, 9},
                       {abr::pkv_unr_s, "SUED1"}});
    };
    receipt(1, 1, "000", 7, 100.00, 80.00, 40.00, 100.00, 30.00);
    receipt(2, 1, "E00", 7, 50.00, 50.00, 25.00, 50.00, 15.00);
    receipt(3, 1, "000", 7, 25.50, 25.50, 12.75, 0.10, 0.03);
    receipt(4, 2, "000", 7, 999.00, 999.00, 1.00, 1.00, 1.00);
    receipt(5, 1, "000", 8, 777.00, 1.00, 1.00, 1.00, 1.00);
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}, {abrrec::su_bh_dif, 3.33}});
    ABRREC_KJ = 2024;
    ABRREC_ID = 7;
    fill(dd_abrrec, {{abrrec::bhnr, 1}});
    m17_recompute_claim_billing();
    EXPECT_EQ(records(dd_abrrec, {abrrec::kj, abrrec::id, abrrec::anz_bel, abrrec::su_bel, abrrec::su_bh_betr,
                                  abrrec::su_bh_erst, abrrec::su_pv_betr, abrrec::su_pv_erst, abrrec::bh_stell,
                                  abrrec::pkv_unr_s, abrrec::su_bh_dif}),
              // The own shares are the receipts' sums as well (none here), not
              // the 3,33 the billing held.
              (std::vector<std::string>{"2024|7|3|175.5|155.5|77.75|150.1|45.03|9|SUED1|0"}));
    // The receipts of the billing are restamped, the others not.
    for (int number = 1; number <= 5; ++number) {
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        EXPECT_EQ(field_number(dd_abr, abr::erf_dat), number <= 3 ? static_cast<double>(md_today()) : 0) << number;
    }
}

TEST_F(ClaimBillingRecount, ABillingWithoutReceiptsIsNotWritten)
{
    ABRREC_KJ = 2024;
    ABRREC_ID = 9;
    fill(dd_abrrec, {{abrrec::bhnr, 1}});
    m17_recompute_claim_billing();
    EXPECT_TRUE(records(dd_abrrec, {abrrec::kj}).empty());
}

TEST_F(ClaimBillingRecount, ABillingWhoseReceiptsAreGoneCountsNothingAndKeepsItsOffice)
{
    // The billing's one receipt went to billing 8: the sums of billing 7
    // become 0, its aid office and insurer stay.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::abr_kj, 2024}, {abr::nr, 8}, {abr::re_netto, 10.00}, {abr::bh_stell, 4}});
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 2},
                      {abrrec::su_bel, 60.00}, {abrrec::su_bh_erst, 12.00}, {abrrec::bh_stell, 9},
                      {abrrec::pkv_unr_s, "SUED1"}});
    ABRREC_KJ = 2024;
    ABRREC_ID = 7;
    fill(dd_abrrec, {{abrrec::bhnr, 1}});
    m17_recompute_claim_billing();
    EXPECT_EQ(records(dd_abrrec, {abrrec::kj, abrrec::id, abrrec::anz_bel, abrrec::su_bel, abrrec::su_bh_erst,
                                  abrrec::bh_stell, abrrec::pkv_unr_s}),
              (std::vector<std::string>{"2024|7|0|0|0|9|SUED1"}));
}

TEST_F(ClaimBillingRecount, ABillingThatCannotBeReadIsNotWrittenAndNoReceiptIsRestamped)
{
    // Another program deleted billing 2024/7; its receipt is still there,
    // and the variables hold sums of some other record.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::abr_kj, 2024}, {abr::nr, 7}, {abr::re_netto, 10.00}});
    ABRREC_KJ = 2024;
    ABRREC_ID = 7;
    fill(dd_abrrec, {{abrrec::bhnr, 1}, {abrrec::su_bel, 55.00}});
    forget_messages();
    m17_recompute_claim_billing();
    EXPECT_TRUE(records(dd_abrrec, {abrrec::kj}).empty());
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::erf_dat}), std::vector<std::string>{"1|"});
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler 1051, 0 bei read <abrrec>!"});
}

TEST_F(ClaimBillingRecount, AReceiptThatCannotBeWrittenTakesTheWholeRecountBack)
{
    for (double number : {1, 2})
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, number}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::abr_kj, 2024}, {abr::nr, 7}, {abr::re_netto, 10.00}});
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 5}});
    ABRREC_KJ = 2024;
    ABRREC_ID = 7;
    fill(dd_abrrec, {{abrrec::bhnr, 1}});
    forget_messages();
    {
        const app_test::failing_rewrite failing(dd_abr, [] { return field_number(dd_abr, abr::bel_nr) == 2; });
        m17_recompute_claim_billing();
    }
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::erf_dat}), (std::vector<std::string>{"1|", "2|"}));
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel}), std::vector<std::string>{"7|5"});
    EXPECT_EQ(waited(), (std::vector<std::string>{"Fehler 2028, 28 bei write <abr>!",
                                                  "Die Speicherung wurde abgebrochen, alle Änderungen sind "
                                                  "zurückgenommen."_cp850}));
}

} // namespace
