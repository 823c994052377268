// The claims' small routines: the texts of the claim data file (914-916),
// a receipt's rates refreshed (858), the PKV position totals (870), a
// position blocked into the current billing (871/872) and a transport
// receipt's number (857).
#include "tests/app/claims/billing_fixture.h"

#include <string>
#include <vector>

#include "app/claims/claim_support.h"
#include "app/claims/claim_texts.h"
#include "app/receipts/receipt_texts.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// The tests hand their input to a numbered routine through global variables and the current
// records of the tables, call run, then read the same globals and records back. Nothing is passed
// as an argument or returned, so what one run leaves behind is still there for the next run in the
// same test.
class ClaimSupport : public Billing {};

// The counter goes in front of every column name, so 3 gives "3-Nr" to "3-BH-S", and the last
// column too is closed by a semicolon.
TEST_F(ClaimSupport, TheGroupHeaderEndsWithItsSeparator)
{
    work_counter = 3;
    run(914);
    EXPECT_EQ(text_of(claim_group_header_text), "3-Nr;3-Re-Dat;3-BHE;3-LeiA;3-Betrag;3-BH-S;");
}

// A rate holds from its start day on: 31.12.2023 still gets 70, 01.01.2024 already 50. Person 2
// gets 80 on that same day, so the lookup must keep the persons apart.
TEST_F(ClaimSupport, TheMainAidRateIsThatOfTheReceiptsLastDay)
{
    erase_all(dd_bhsatz);
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 70}});
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20240101}, {bhsatz::vh_satz, 50}});
    store(dd_bhsatz, {{bhsatz::bnr, 2}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20100101}, {bhsatz::vh_satz, 80}});
    struct {
        double person, last_day, rate;
    } const cases[] = {{1, 20231231, 70}, {1, 20240101, 50}, {1, 20250601, 50}, {1, 20191231, -1}, {2, 20240101, 80}};
    // The rate is preset to -1 before each run, so a result left by the previous case cannot pass.
    // For 31.12.2019, before person 1's first period, -1 must still stand afterwards.
    for (const auto& c : cases) {
        fill(dd_abr, {{abr::qz4_nr, c.person}, {abr::lei_bis, c.last_day}});
        main_aid_rate = -1;
        run(915);
        EXPECT_EQ(main_aid_rate, c.rate) << c.person << " " << c.last_day;
    }
}

// With both numbers present the IK number wins and the eGK number is not shown. The eGK text keeps
// its leading comma even when it stands alone.
TEST_F(ClaimSupport, ThePersonIsIdentifiedByIkOrEgkNumber)
{
    fill(dd_bempf, {{bempf::b_iknr_s, "IK1"}, {bempf::eg_kvnr_s, "E2"}});
    run(916);
    EXPECT_EQ(trimmed(text_of(person_id_text)), "ID = IK1");
    fill(dd_bempf, {{bempf::eg_kvnr_s, "E2"}});
    run(916);
    EXPECT_EQ(trimmed(text_of(person_id_text)), ", eGK = E2");
    fill(dd_bempf, {});
    run(916);
    EXPECT_EQ(text_of(person_id_text), "");
}

// 33.33 % of 10 is 3.333 and becomes 3.33; of 0.2 it is 0.06666 and becomes 0.07. The PKV sum adds
// the refunds 1.1 and 2.2, not these shares. EXPECT_EQ compares exactly and plain doubles give
// 3.3000000000000003, so the total must come out rounded as well.
TEST_F(ClaimSupport, APositionsPkvShareIsRoundedToTheCent)
{
    position_sum_gross = position_sum_aid_refund = position_sum_pkv_refund = 0;
    fill(dd_abr, {{abr::pv_satz, 33.33}});
    fill(dd_abrp, {{abrp::brutto, 10}, {abrp::bh_erst, 5}, {abrp::pv_erst, 1.1}});
    run(870);
    fill(dd_abrp, {{abrp::brutto, 0.2}, {abrp::bh_erst, 0.1}, {abrp::pv_erst, 2.2}});
    // The second run overwrites position_pkv_share, so the first result is kept here.
    const double first_share = position_pkv_share;
    run(870);
    EXPECT_EQ(first_share, 3.33);
    EXPECT_EQ(position_pkv_share, 0.07);
    EXPECT_EQ(position_sum_gross, 10.2);
    EXPECT_EQ(position_sum_aid_refund, 5.1);
    EXPECT_EQ(position_sum_pkv_refund, 3.3);
}

// A receipt of an earlier billing (2024/7) blocked from the current one
// (2025/2): the mark lands on the position and the receipt, and receipt
// and positions follow the current billing in year and number.
TEST_F(ClaimSupport, BlockingAPositionMovesItsReceiptIntoTheCurrentBilling)
{
    receipt({.number = 11, .amount = 100});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}});
    md_read(dd_abr);
    set_field_number(dd_abr, abr::abr_kj, 2024);
    set_field_number(dd_abr, abr::nr, 7);
    md_write(dd_abr);
    position(11, 1, 60);
    position(11, 2, 40);
    ABRREC_KJ = 2025;
    ABRREC_ID = 2;
    // The year stands behind a "\3" prefix here and plain further down; receipt 11 of 2025 must be
    // found both ways.
    set_text(block_receipt_year, "\\32025");
    block_receipt_number = 11;
    block_position_number = 2;
    set_text(block_new_mark, "X");
    run(872);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::abr_kj, abr::nr, abr::sperr_s}), std::vector<std::string>{"11|2025|2|X"});
    // Position 1 moves to 2025/2 along with its receipt, but only the chosen position 2 carries
    // the mark.
    EXPECT_EQ(records(dd_abrp, {abrp::pos, abrp::abr_kj, abrp::abr_nr, abrp::sperr_s}),
              (std::vector<std::string>{"1|2025|2|", "2|2025|2|X"}));
    set_text(block_receipt_year, "2025");
    set_text(block_new_mark, "");
    run(871);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::sperr_s}), std::vector<std::string>{"11|"});
    // Receipt 11 has only positions 1 and 2, so asking for 9 must end in the read error message.
    block_position_number = 9;
    run(871);
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler bei read abrp"});
}

// The aid rate holds for a service that ends on the last day of its
// period, not for one that ends a day later.
TEST_F(ClaimSupport, TheRatePeriodIncludesItsLastDay)
{
    erase_all(dd_bhsatz);
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::bis, 20250131},
                      {bhsatz::vh_satz, 70}, {bhsatz::abr_typ_s, "BEIHI"}});
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    md_read(dd_bempf);
    // Both services begin inside the period, so only the last day decides. One day too late, the
    // refund of 5 already on the receipt is reset to 0 along with the rate, while the person's
    // name is still filled in.
    for (double last_day : {20250131.0, 20250201.0}) {
        fill(dd_abr, {{abr::lei_von, 20250110}, {abr::lei_bis, last_day}, {abr::re_netto, 80}, {abr::bh_erst, 5}});
        run(858);
        const bool inside = last_day == 20250131;
        EXPECT_EQ(field_number(dd_abr, abr::bh_satz), inside ? 70 : 0) << last_day;
        EXPECT_EQ(field_number(dd_abr, abr::bhfae_betr), inside ? 80 : 0) << last_day;
        EXPECT_EQ(field_number(dd_abr, abr::bh_erst), inside ? 5 : 0) << last_day;
        EXPECT_EQ(field_trimmed(dd_abr, abr::abr_typ_s), inside ? "BEIHI" : "") << last_day;
        EXPECT_EQ(text_of(M15_BEIZ_PRUEF_OK_s), inside ? "Beih-Zeitsatz = ok" : "Beih-Zeitsatzfehler") << last_day;
        EXPECT_EQ(field_trimmed(dd_abr, abr::b_name_s), "Weiß"_cp850);
    }
}

TEST_F(ClaimSupport, ANewTransportReceiptIsNumberedInTheYearOfItsTrip)
{
    // The number is the highest of the trip's year plus one: 2025 already holds receipt 41 and
    // gives 42, 2023 holds none and starts at 1. Erasing the receipts first gives both passes the
    // same start.
    for (double trip_year : {2023.0, 2025.0}) {
        erase_all(dd_abr);
        receipt({.number = 41, .amount = 10});
        fill(dd_abrbf, {{abrbf::datum, trip_year * 10000 + 315}});
        fill(dd_abr, {{abr::qz4_nr, 1}});
        run(857);
        EXPECT_EQ(field_number(dd_abr, abr::bel_kj), trip_year);
        EXPECT_EQ(field_number(dd_abr, abr::bel_nr), trip_year == 2025 ? 42 : 1);
    }
}

} // namespace
