// The valid aid-rate and PKV periods, the receipt differences and the
// billing sums over real data files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/events.h"
#include "app/common/money_cents.h"
#include "app/receipts/receipt_texts.h"
#include "app/receipts/receipt_rates.h"
#include "tests/app/masterdata/md_fixture.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Gives the tests the entitled person the routines work for, over the data files of the base
// fixture.
class ReceiptRates : public MasterData {
protected:
    static void current_person(double number, const char* code)
    {
        // Sets the person's number and code in the record's variables; the rate, contract and sum
        // routines are called with these in place.
        fill(dd_bempf, {{bempf::bnr, number}, {bempf::ber_s, code}});
    }
};

// Every amount in cents, typed as the mask stores it: through the field's
// two decimals.
struct difference_case {
    const char* what;
    // Amounts in euros and rates in percent, as they are put into the receipt's fields.
    double invoice, aid_eligible, aid_rate, aid_refund, pkv_eligible, pkv_rate, pkv_refund;
    // Expected results in cents. A difference of -111 means that the routine left that side alone.
    int64_t aid_difference, pkv_difference, rest;
};

// Checks routine 838 by its cents. For "-4,995" the aid side is 50 x 10,01 / 100 - 10,00 = -4,995,
// giving -500; the PKV side is 0,015 - 1,00 = -0,985, giving -99; the rest is 10,01 - 10,00 - 1,00
// = -0,99.
TEST_F(ReceiptRates, DifferencesAreRoundedHalfAwayFromZeroFromTheStoredValues)
{
    // Worked out by hand: difference = rate x eligible / 100 - refund,
    // rounded to the cent, half away from zero; rest = invoice - refunds.
    // An untouched side keeps the -1.11 put there before.
    const difference_case cases[] = {
        {"half of 100,00", 100.00, 100.00, 50, 0, 0, 0, 0, 5000, -111, 10000},
        {"8,666 up", 12.38, 12.38, 70, 0, 0, 0, 0, 867, -111, 1238},
        {"23,331 - 10,00", 33.33, 33.33, 70, 10.00, 0, 0, 0, 1333, -111, 2333},
        {"both refunds recorded", 120.00, 120.00, 50, 60.00, 120.00, 30, 40.00, 0, -400, 2000},
        {"refunds above the invoice", 100.00, 0, 0, 70.00, 0, 0, 50.00, -111, -111, -2000},
        {"5,005 is half a cent up", 10.01, 10.01, 50, 0, 0.01, 50, 0, 501, 1, 1001},
        {"-4,995 is half a cent down", 10.01, 10.01, 50, 10.00, 0.03, 50, 1.00, -500, -99, -99},
        {"a rate with decimals: 16,665", 50.00, 50.00, 33.33, 0, 50.00, 33.33, 20.00, 1667, -334, 3000},
        {"16,665 typed is 16,66 stored", 16.665, 16.665, 50, 0, 0, 0, 0, 833, -111, 1666},
    };
    for (const difference_case& c : cases) {
        // A refund alone does not make a side count: with 70,00 refunded but no eligible amount
        // and no rate the difference stays at -1,11. The refund still lowers the rest, 100,00 -
        // 70,00 - 50,00 = -20,00.
        fill(dd_abr, {{abr::re_netto, c.invoice},
                      {abr::bhfae_betr, c.aid_eligible},
                      {abr::bh_satz, c.aid_rate},
                      {abr::bh_erst, c.aid_refund},
                      {abr::pvf_betr, c.pkv_eligible},
                      {abr::pv_satz, c.pkv_rate},
                      {abr::pv_erst, c.pkv_refund},
                      {abr::bh_dif, -1.11},
                      {abr::bh_eig, -1.11},
                      {abr::pv_dif, -1.11},
                      {abr::pv_eig, -1.11}});
        app_dispatch(838);
        // The difference and the own share are separate fields that receive the same value, on the
        // aid side and on the PKV side.
        EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_dif), c.aid_difference) << c.what;
        EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_eig), c.aid_difference) << c.what;
        EXPECT_EQ(md_cents_of_field(dd_abr, abr::pv_dif), c.pkv_difference) << c.what;
        EXPECT_EQ(md_cents_of_field(dd_abr, abr::pv_eig), c.pkv_difference) << c.what;
        EXPECT_EQ(md_cents_of_field(dd_abr, abr::su_diff), c.rest) << c.what;
    }
}

// Checks that routine 836 picks a period by person, code and begin. The end does not matter:
// person 2's period ended in 2020 and is still found for 2025.
TEST_F(ReceiptRates, TheAidRateValidIsTheOneBegunLastOnOrBeforeTheDay)
{
    struct period {
        double person;
        const char* code;
        // Dates are numbers of the form year, month, day; an end of 0 is a period still open.
        double begin, end, rate;
    };
    // The periods are chosen so that a search running past its own key would land on a neighbour:
    // 1/E00 lies behind 1/000, and 2/000 lies behind both.
    for (const period& p : {period{1, "000", 20200101, 20211231, 50}, period{1, "000", 20220101, 0, 70},
                            period{1, "E00", 20210101, 0, 80}, period{2, "000", 20190101, 20201231, 60}})
        store(dd_bhsatz, {{bhsatz::bnr, p.person}, {bhsatz::bh_ber_s, p.code}, {bhsatz::von, p.begin},
                          {bhsatz::bis, p.end}, {bhsatz::vh_satz, p.rate}, {bhsatz::bh_stell, 9}});
    struct lookup {
        double person;
        const char* code;
        double day;
        double begin, rate;  // 0, 0: a cleared record
    };
    // In the fifth case person 1's own period of 20200101 would fit the day, but it belongs to
    // code 000 and must not be taken for E00.
    const lookup cases[] = {
        {1, "000", 20220101, 20220101, 70},  // begins on the day
        {1, "000", 20211231, 20200101, 50},  // the next one begins a day later
        {1, "000", 20300101, 20220101, 70},  // open period, behind the spouse's key
        {1, "000", 20191231, 0, 0},          // before the first period
        {1, "E00", 20200601, 0, 0},          // the entitled person's periods are not the spouse's
        {1, "E00", 20250101, 20210101, 80},
        {2, "000", 20250101, 20190101, 60},  // ended, still the latest begun; behind every key
        {1, "000", 0, 0, 0},
    };
    for (const lookup& c : cases) {
        current_person(c.person, c.code);
        // A rate of 99 is put there first, so a lookup that finds nothing must clear it to pass; a
        // record left untouched would show 99.
        fill(dd_bhsatz, {{bhsatz::vh_satz, 99}});
        // The day the lookup is made for is handed over in this variable, not as an argument.
        STICH_DAT = c.day;
        app_dispatch(836);
        const std::string what = std::to_string(static_cast<int>(c.person)) + c.code + " " + std::to_string(c.day);
        EXPECT_EQ(field_number(dd_bhsatz, bhsatz::von), c.begin) << what;
        EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), c.rate) << what;
        // The 9 is in all stored periods, so it shows that the whole record was loaded and not
        // just the rate; without a period it is 0.
        EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bh_stell), c.begin == 0 ? 0 : 9) << what;
    }
}

// Routine 837 loads the person's contract and then the partner whose external number is the
// contract's insurer number. The three runs follow one another on purpose, so that a name left
// from the run before would be noticed.
TEST_F(ReceiptRates, ThePkvContractBringsItsInsurerOrNoName)
{
    store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "A1"}, {part::name_s, "Süd Kranken"_cp850}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                       {pkvzeit::pkv_nr_s, "A1"}, {pkvzeit::erst_satz, 30}});
    // No partner has the number B2, so this contract is found while its insurer is not.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "E00"}, {pkvzeit::von, 20200101},
                       {pkvzeit::pkv_nr_s, "B2"}, {pkvzeit::erst_satz, 20}});
    current_person(1, "000");
    STICH_DAT = 20240301;
    app_dispatch(837);
    EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::erst_satz), 30);
    EXPECT_EQ(field_number(dd_part, part::id), 3);
    EXPECT_EQ(trimmed(text_of(PKV_NAME_s)), "Süd Kranken"_cp850);

    current_person(1, "E00");
    app_dispatch(837);
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s), "B2");  // the contract without its insurer
    EXPECT_EQ(field_number(dd_part, part::id), 0);
    EXPECT_EQ(trimmed(text_of(PKV_NAME_s)), "");

    // Person 2 has no contract at all: here the contract record is cleared too, not only the
    // insurer's name.
    current_person(2, "000");
    app_dispatch(837);
    EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::von), 0);
    EXPECT_EQ(trimmed(text_of(PKV_NAME_s)), "");
}

// Sets up five receipts of which three belong to household 1 and billing 7: 100,00 + 50,00 + 25,50
// = 175,50.
class BillingSums : public ReceiptRates {
protected:
    void SetUp() override
    {
        ReceiptRates::SetUp();
        receipt(1, 1, "000", 7, 100.00);
        receipt(2, 1, "E00", 7, 50.00);
        receipt(3, 1, "000", 7, 25.50);
        receipt(4, 2, "000", 7, 999.00);  // another household, same billing
        receipt(5, 1, "000", 8, 11.00);   // the household's next billing
        // The billing starts with a wrong count and a refund sum that no receipt bears out, so the
        // tests can tell sums worked out anew from sums left standing.
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 7}, {abrrec::su_bh_erst, 12.34}, {abrrec::anz_bel, 1}});
    }
    static void receipt(int number, double household, const char* code, double billing, double amount)
    {
        // The PKV amount is half the invoice, so that its sum, 87,75, cannot be mistaken for the
        // aid sum of 175,50.
        store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}, {abr::qz4_nr, household}, {abr::bhe_ber_s, code},
                       {abr::abr_kj, 2025}, {abr::nr, billing}, {abr::re_netto, amount}, {abr::bhfae_betr, amount},
                       {abr::pvf_betr, amount / 2}, {abr::bh_stell, 9}, {abr::pkv_unr_s, "A1"}});
    }
    // The receipt as the receipt entry holds it after its save, with its
    // billing loaded.
    static void saved(int number)
    {
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        // Set after the read, so this name exists in the variables alone; a routine that fetched
        // the receipt from the file again would lose it.
        set_field(dd_abr, abr::b_name_s, "not stored");  // the variables, not the file, come back
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 7}});
        ASSERT_TRUE(md_read(dd_abrrec));
    }
    static std::string billing()
    {
        // Reads the billing from the file once more, so the text shows what was written and not
        // what the routine left in the variables.
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 7}});
        if (!md_read(dd_abrrec))
            return "none";
        // The parts are count, invoice sum, aid sum, PKV sum, aid refunds, household, insurance
        // number and date of entry. An empty insurance number leaves two blanks in a row.
        return md_number_text(field_number(dd_abrrec, abrrec::anz_bel)) + " " +
               md_money_text(md_cents_of_field(dd_abrrec, abrrec::su_bel)) + " " +
               md_money_text(md_cents_of_field(dd_abrrec, abrrec::su_bh_betr)) + " " +
               md_money_text(md_cents_of_field(dd_abrrec, abrrec::su_pv_betr)) + " " +
               md_money_text(md_cents_of_field(dd_abrrec, abrrec::su_bh_erst)) + " " +
               md_number_text(field_number(dd_abrrec, abrrec::bhnr)) + " " +
               field_trimmed(dd_abrrec, abrrec::pkv_unr_s) + " " +
               md_number_text(field_number(dd_abrrec, abrrec::erf_dat));
    }
};

// Runs routine 834 for three receipts in turn and expects the same billing after each, so the sums
// are formed anew and not added to those already there. Receipt 2 counts although its code is E00
// and the current person's is 000.
TEST_F(BillingSums, TheHouseholdsReceiptsOfTheBillingAreCountedWhicheverIsSaved)
{
    for (int number : {1, 2, 3}) {
        current_person(1, "000");
        saved(number);
        const std::string before = md_record_text(dd_abr);
        // The event is emptied first, so finding 577 there afterwards shows that this run set it.
        app_clear_event(2);
        app_dispatch(834);
        EXPECT_EQ(md_record_text(dd_abr), before) << number;
        EXPECT_EQ(app_event_routine(2), 577) << number;
        // The refund sums are the receipts' too (none recorded), not the
        // 12,34 the billing held.
        EXPECT_EQ(billing(), "3 175,50 175,50 87,75 0,00 1 A1 20250303") << number;
        // Either no message is shown or the last one is about forming the sums.
        EXPECT_TRUE(shown().empty() || shown().back().find("Summenbildung") != std::string::npos) << last_shown();
    }
}

TEST_F(BillingSums, AFailedWriteIsReportedAndTheReceiptAndItsEventArePutRight)
{
    current_person(1, "000");
    saved(2);
    const std::string before = md_record_text(dd_abr);
    // Access mode 0 makes the write of the billing fail while the receipts can still be read and
    // summed.
    wolm::db_file[dd_abrrec].access_mode = 0;
    forget_messages();
    app_dispatch(834);
    // Access is given back before the checks, so that billing() below and later tests work on the
    // file as usual.
    wolm::db_file[dd_abrrec].access_mode = 1;
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler 1063, 0 bei write <abrrec>!"});
    EXPECT_EQ(md_record_text(dd_abr), before);
    EXPECT_EQ(app_event_routine(2), 577);
    // The file still holds what SetUp stored: count 1, refunds 12,34, no household, no insurance
    // number and no date.
    EXPECT_EQ(billing(), "1 0,00 0,00 0,00 12,34 0  0");
}

} // namespace
