// M21's open-receipt list (195) with the own share of each receipt (629)
// and the blocking note set from a row (630, 850).
#include "tests/app/claims/billing_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/frame/md_lists.h"
#include "mask/lst_globals.h"
#include "runtime/key_queue.h"
#include "tests/app/record_reads.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// The list tests store their receipts, choose the person with chosen(), queue the user's steps
// with then() and only then call run(195). The steps have to be queued first because the list
// takes them while it runs.
class OpenReceipts : public Billing {
protected:
    // An own-share rule of the person's contract with SUED1 from `from`.
    static void own_share(double from, double amount)
    {
        // The rule's key holds the person's number as the record field formats it, followed by the
        // family member "000", so the number goes through the record instead of being written out
        // here.
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        const std::string person = field_text(dd_bempf, bempf::bnr) + "000";
        store(dd_zeit, {{zeit::typ_s, "SYPKV"}, {zeit::utyp_s, "EIGAN"}, {zeit::key1_s, "SUED1"},
                        {zeit::uutyp_s, person}, {zeit::g_ab, from}, {zeit::wert1, amount}});
    }
    // m21_own_share_year takes its input from the dd_abr record and leaves its result in the
    // global M21_EIGENANTEIL. A treatment of 0 means that the receipt has no first day of
    // treatment.
    static double share_of(double invoice_date, double treatment)
    {
        fill(dd_abr, {{abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"}, {abr::pkv_unr_s, "SUED1"},
                      {abr::re_dat, invoice_date}, {abr::lei_von, treatment}});
        m21_own_share_year();
        return M21_EIGENANTEIL;
    }
};

TEST_F(OpenReceipts, TheOwnShareIsTheRuleOfTheFirstDayOfTreatmentOrOfFirstJanuary)
{
    chosen();
    EXPECT_EQ(share_of(20240315, 0), 0);  // no rule at all
    own_share(20240101, 300);
    own_share(20250101, 500);  // the only later rule is not taken for 2024
    // Stored last although it is the earliest, so the choice cannot rest on the order of storing.
    own_share(20230101, 100);
    EXPECT_EQ(share_of(20240315, 0), 300);
    // The treatment began on the last day of 2023, so the rule from 20230101 gives 100 although
    // the invoice is from 2024.
    EXPECT_EQ(share_of(20240315, 20231231), 100);
    EXPECT_EQ(share_of(20250601, 0), 500);
    EXPECT_EQ(share_of(20250601, 20241231), 300);
    // The earliest rule starts in 2023, so nothing applies to 2022 and the share is 0.
    EXPECT_EQ(share_of(20220601, 0), 0);
}

TEST_F(OpenReceipts, OnlyOpenReceiptsAreListedWithTheirSumsAndOwnShare)
{
    own_share(20250101, 400);
    receipt({.number = 11, .amount = 100, .aid = 50});
    receipt({.number = 12, .amount = 1234.5, .aid = 617.25, .paid = 0, .family = "E01"});
    receipt({.number = 13, .amount = 10, .status = 9});  // never billed, but finished: not listed
    receipt({.number = 14, .amount = 20, .person = 2});
    chosen();
    then({wolm::key_escape}, [] {
        EXPECT_EQ(md_row(1), " ;0;0;11;1;000;Jörg;      100,00;       50,00;Dr. Roth;        0,00;15.01.2025; ;"
                             "Landesamt für Besoldung;      400,00"_cp850);
        // The own-share rule is stored for family member 000 only, so the row of E01 ends with
        // 0,00.
        EXPECT_EQ(md_row(2), " ;0;0;12;1;E01;Lena;    1.234,50;      617,25;Dr. Roth;    1.234,50;15.01.2025; ;"
                             "Landesamt für Besoldung;        0,00"_cp850);
        // 100 + 1234.50 = 1334.50 and 50 + 617.25 = 667.25: receipts 13 and 14 are neither counted
        // nor summed.
        EXPECT_EQ(md_row(3), ";;Anzahl;2;;;Summe;    1.334,50;      667,25;;    1.234,50;;;");
    });
    run(195);
}

// Years of billed receipts cost the list nothing: it stops at the first
// billed one, and reads each family member once.
TEST_F(OpenReceipts, TheListReadsTheOpenReceiptsAndNotTheBilledOnes)
{
    // Receipts 101 to 300 are billed, spread over billings 1 (n up to 19) to 11 (n = 200) and over
    // two family members.
    for (double n = 1; n <= 200; ++n)
        receipt({.number = 100 + n, .amount = 10, .status = 2, .family = n < 100 ? "000" : "E01",
                 .billing_number = 1 + std::floor(n / 20)});
    receipt({.number = 11, .amount = 100});
    receipt({.number = 12, .amount = 50, .family = "E01", .first_name = "Lena"});
    receipt({.number = 13, .amount = 25});
    chosen();
    std::vector<std::string> rows;
    // Cells 4 and 7 are the receipt's number and first name; in the total row they hold the count
    // and "Summe", which gives "3 Summe".
    then({wolm::key_escape}, [&rows] {
        for (int n = 1; n <= 4; ++n)
            rows.push_back(md_cell(md_row(n), 4) + " " + md_cell(md_row(n), 7));
    });
    {
        // Lives only in this block, so the reads made while storing the receipts are not counted.
        const record_reads::counting counting;
        run(195);
        // Three open receipts and the billed one that ends the list make four reads, so the limit
        // leaves room for one more.
        EXPECT_LE(record_reads::reads[dd_abr], 5) << "of 203 receipts";
        EXPECT_LE(record_reads::reads[dd_bempf], 5);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"11 Jörg"_cp850, "12 Lena", "13 Jörg"_cp850, "3 Summe"}));
}

TEST_F(OpenReceipts, APersonWithoutOpenReceiptsSeesTheTotalRowOnly)
{
    // Status 1 is enough to keep a receipt out of the list.
    receipt({.number = 11, .amount = 100, .status = 1});
    chosen();
    then({wolm::key_escape}, [] { EXPECT_EQ(md_row(1), ";;Anzahl;0;;;Summe;        0,00;        0,00;;        0,00;;;"); });
    run(195);
}

TEST_F(OpenReceipts, WithoutAPersonTheListIsRefused)
{
    // No person is chosen, and no steps are queued because the message comes in place of the list.
    run(195);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Bitte zunächst eine Anspruchsträger auswählen!"_cp850}));
}

class BlockingNote : public OpenReceipts {
protected:
    // Leaves three rows behind after the list is closed: receipt 11 with two positions, receipt 12
    // without any, and the total row. The right clicks work on these rows.
    void SetUp() override
    {
        OpenReceipts::SetUp();
        receipt({.number = 11, .amount = 100});
        position(11, 1, 60);
        position(11, 2, 40);
        receipt({.number = 12, .amount = 50});
        chosen();
        then({wolm::key_escape});
        run(195);  // the rows with their receipt years
    }
    // The right mouse button on row n, the question answered by `keys`.
    void right_click(int row, std::vector<int> keys = {})
    {
        // Without keys no answer is queued, for clicks that must not ask anything.
        if (!keys.empty())
            question(keys);
        // Limits waited() to the messages of this click; `asked` keeps counting over all clicks of
        // a test.
        forget_messages();
        wolm::list_row = row;
        app_dispatch(630);
        EXPECT_EQ(steps_left(), 0);
        keys_left();
    }
    // Reads the stored records, not the list: receipts first as "11|X", then positions with a
    // leading p, as "p11|1|X" for receipt 11, position 1.
    static std::vector<std::string> notes()
    {
        std::vector<std::string> out = records(dd_abr, {abr::bel_nr, abr::sperr_s});
        for (const std::string& p : records(dd_abrp, {abrp::bel_nr, abrp::pos, abrp::sperr_s}))
            out.push_back("p" + p);
        return out;
    }
};

TEST_F(BlockingNote, YesSetsItOnReceiptAndPositionsAndTheMarkedRowLosesItUnasked)
{
    right_click(1, {'j'});
    EXPECT_EQ(asked, (std::vector<std::string>{asking("Sperrvermerk setzen",
                                                      "Sperrvermerk wird gesetzt und PKV-Abrechnung unterbleibt!"
                                                      "Soll der Sperrvermerk gesetzt werden?")}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"11|X", "12|", "p11|1|X", "p11|2|X"}));
    EXPECT_EQ(md_cell(md_row(1), 13), "X");
    // Row 1 now carries the X, so the same click removes it without a question and `asked` stays
    // at one.
    right_click(1);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(notes(), (std::vector<std::string>{"11|", "12|", "p11|1|", "p11|2|"}));
    EXPECT_EQ(md_cell(md_row(1), 13), "");
}

TEST_F(BlockingNote, NoChangesNothingAndTheTotalRowIsLeftAlone)
{
    right_click(2, {'n'});
    EXPECT_EQ(waited(), (std::vector<std::string>{"Setzen Sperrvermerk abgebrochen!"}));
    // Row 3 is the total row behind the two receipts; the one question counted below is from the
    // click on row 2.
    right_click(3);
    EXPECT_TRUE(asked.size() == 1u);
    EXPECT_EQ(notes(), (std::vector<std::string>{"11|", "12|", "p11|1|", "p11|2|"}));
}

} // namespace
