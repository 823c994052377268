// Creating a billing run (M21's 196 and 631): the number of the year, the
// receipts, positions and transport records stamped, the counts and sums
// of the billing record, the receipts a run takes, and the runs that end
// without a billing: nothing open, a receipt that cannot be written, a
// billing record that cannot be written (each takes everything back); a
// number taken meanwhile, even between the look and the insert.
#include "tests/app/claims/billing_fixture.h"
#include "tests/app/power_cuts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "tests/app/failing_rewrite.h"
#include "tests/app/money_invariants.h"
#include "runtime/status_pair.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// Wraps run(196) and the checks the tests share. A test stores its receipts, calls chosen() and
// then create(), and compares the records as texts. The tests of a number already taken skip
// create() and start at run(631) with the year and number set by hand.
class BillingRun : public Billing {
protected:
    // The question of 196 answered, and the run made.
    void create(int answer = 'j')
    {
        // The answer has to be ready before the run starts, because the run asks its question
        // while it is working.
        question({answer});
        run(196);
    }
    // A run that failed with `failure`: no billing, the run taken back and
    // said so.
    void expect_taken_back(const std::string& failure)
    {
        // The list of waited messages is compared as a whole, so the failure must come first, then
        // the rollback, then the abort, with nothing in between. The number must also be back at
        // 0, where SetUp put it.
        EXPECT_TRUE(records(dd_abrrec, {abrrec::id}).empty());
        EXPECT_EQ(waited(), (std::vector<std::string>{
                                failure, "Die Speicherung wurde abgebrochen, alle Änderungen sind zurückgenommen."_cp850,
                                "Abrechnungvorgang abgebrochen!"}));
        EXPECT_EQ(ABRREC_ID, 0);
    }
    // A billed receipt reads "11|2025|2|20250303|1|*": number, billing year and number, billing
    // date, status, mark. An open one reads "14|0|0||0|", where the unset date is empty text and
    // not 0.
    static std::vector<std::string> receipts()
    {
        return records(dd_abr, {abr::bel_nr, abr::abr_kj, abr::nr, abr::abr_dat, abr::bearb_stat, abr::kz_s});
    }
};

TEST_F(BillingRun, TheNumberIsTheHighestOfTheYearPlusOne)
{
    EXPECT_EQ(billing_next_number(2025), 1);
    // Years must not mix: 2024 holds 1 to 3 and gives 4, 2025 holds 1 and gives 2, while 2023 and
    // 2026, on either side of the stored years, hold nothing and give 1.
    for (double id : {1, 2, 3})
        billing(2024, id);
    billing(2025, 1);
    EXPECT_EQ(billing_next_number(2025), 2);
    EXPECT_EQ(billing_next_number(2024), 4);
    EXPECT_EQ(billing_next_number(2026), 1);
    EXPECT_EQ(billing_next_number(2023), 1);
}

TEST_F(BillingRun, ReceiptsPositionsAndTransportAreStampedAndTheBillingHoldsTheSums)
{
    receipt({.number = 11, .amount = 100, .aid = 50});
    receipt({.number = 12, .amount = 250.5, .aid = 125.25, .service = "BF"});
    // The child "E01" belongs to person 1, so this receipt joins the billing although chosen()
    // names "000".
    receipt({.number = 13, .amount = 1234.5, .aid = 617.25, .family = "E01"});
    receipt({.number = 14, .amount = 99, .aid = 9, .person = 2});  // another household
    position(11, 1, 60);
    position(11, 2, 40);
    position(13, 1, 1234.5);
    store(dd_abrbf, {{abrbf::bel_kj, 2025}, {abrbf::bnr, 12}, {abrbf::ort_von_s, "Bonn"}});
    // Billing 1 belongs to person 7, yet the new one becomes 2: numbers run through the year
    // across all persons.
    billing(2025, 1, 7);
    chosen();
    create();
    EXPECT_EQ(asked, (std::vector<std::string>{asking(
                         "Abrechnung erstellen", "Belegänderung nach Abrechnungserstellung nicht mehr möglich!"
                                                 "Soll die Abrechnung erstellt werden ?"_cp850)}));
    EXPECT_EQ(ABRREC_KJ, 2025);
    EXPECT_EQ(ABRREC_ID, 2);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|2025|2|20250303|1|*", "12|2025|2|20250303|1|*",
                                                    "13|2025|2|20250303|1|*", "14|0|0||0|"}));
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::pos, abrp::abr_kj, abrp::abr_nr}),
              (std::vector<std::string>{"11|1|2025|2", "11|2|2025|2", "13|1|2025|2"}));
    EXPECT_EQ(records(dd_abrbf, {abrbf::bnr, abrbf::ort_von_s, abrbf::abrec_kj, abrbf::abrec_nr}),
              (std::vector<std::string>{"12|Bonn|2025|2"}));
    // Worked sums for billing 2: 100 + 250.5 + 1234.5 = 1585 invoiced and, as the fixture makes
    // the whole amount eligible, 1585 for the aid office too. The insurer's part is amount less
    // aid, 1585 - 792.5 = 792.5, and the same is still open. Billing 1 must keep its zeros.
    EXPECT_EQ(records(dd_abrrec, {abrrec::kj, abrrec::id, abrrec::bhnr, abrrec::bh_stell, abrrec::pkv_unr_s,
                                  abrrec::anz_bel, abrrec::su_bel, abrrec::su_bh_betr, abrrec::su_pv_betr,
                                  abrrec::su_offen, abrrec::erl_s, abrrec::bearb_stat, abrrec::dat_bh_ant,
                                  abrrec::dat_pv_ant, abrrec::erf_dat}),
              (std::vector<std::string>{"2025|1|7|3||0|0|0|0|0||0|||",
                                        "2025|2|1|3|SUED1|3|1585|1585|792.5|792.5||1|20250303|20250303|20250303"}));
    // The sums are the receipts' as every recount stores them: the aid
    // eligible amounts (not the refunds), the refunds recorded and what they
    // leave open.
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::su_bh_erst, abrrec::su_pv_erst, abrrec::su_bh_dif,
                                  abrrec::su_pv_dif}),
              (std::vector<std::string>{"1|0|0|0|0", "2|792.5|0|0|0"}));
    EXPECT_EQ(money_invariants::billing_faults(), "");
    const std::vector<std::string> texts = shown();
    // The guard keeps the index size() - 2 valid and the three checked texts distinct; messages
    // between them are left open.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Satz-Nummer = 0");
    EXPECT_EQ(texts.back(), "Abrechnung erledigt");
    EXPECT_EQ(texts[texts.size() - 2], "Abrechnungsdatei fertiggestellt für Beleganzahl = 3"_cp850);
}

TEST_F(BillingRun, EveryReceiptNeverBilledIsTakenWhateverItsStatusAndATransportWithoutRecordToo)
{
    // Status 9 shows that the choice does not depend on the status being 0; the stamp then
    // replaces it by 1.
    receipt({.number = 21, .amount = 10, .status = 9});  // a status restored from a backup
    // A "BF" receipt has no transport record here. The run must neither stop at it nor create one.
    receipt({.number = 22, .amount = 20, .service = "BF"});
    chosen();
    create();
    EXPECT_EQ(receipts(), (std::vector<std::string>{"21|2025|1|20250303|1|*", "22|2025|1|20250303|1|*"}));
    EXPECT_TRUE(records(dd_abrbf, {abrbf::bnr}).empty());
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel, abrrec::su_bel}),
              (std::vector<std::string>{"1|2|30"}));
    EXPECT_EQ(waited(), (std::vector<std::string>{"Abrechnung erledigt"}));
}

TEST_F(BillingRun, WithoutOpenReceiptsNoBillingIsWrittenAndNothingIsDone)
{
    receipt({.number = 31, .amount = 10});
    chosen();
    create();
    // The first run billed receipt 31 as 2025/1. Its messages and number are cleared so that the
    // checks below see only what the second run leaves.
    forget_messages();
    ABRREC_ID = 0;
    create();
    EXPECT_EQ(waited(), (std::vector<std::string>{"Kein offener Beihilfesatz <abr.bearb.stat> = <0> vorhanden!"}));
    EXPECT_EQ(records(dd_abrrec, {abrrec::id}), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ABRREC_ID, 0);
}

TEST_F(BillingRun, NoAnswersYesAndNothingIsCreated)
{
    receipt({.number = 31, .amount = 10});
    chosen();
    create('n');
    EXPECT_EQ(waited(), (std::vector<std::string>{"Abrechnungvorgang abgebrochen!"}));
    EXPECT_TRUE(records(dd_abrrec, {abrrec::id}).empty());
    // Declining must leave the receipt without year, number, date or mark, so a later run can
    // still take it.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"31|0|0||0|"}));
}

TEST_F(BillingRun, WithoutAPersonTheCreationIsRefused)
{
    // chosen() is not called, so BNR_VON is still 0 from SetUp, and the run is refused before any
    // question.
    run(196);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Bitte zunäschst einen Beihilfe-Empfänger auswählen!"_cp850}));
}

TEST_F(BillingRun, ANumberTakenMeanwhileIsPassedOverAndTheStoredBillingIsKept)
{
    receipt({.number = 41, .amount = 10});
    billing(2025, 1, 9);
    chosen();
    // 631 is started directly, so the test sets what it needs itself: the calling mask, the year
    // and the outdated number.
    caller_mask_number = 21;
    ABRREC_KJ = 2025;
    ABRREC_ID = 1;  // computed before another creation wrote billing 1
    run(631);
    EXPECT_EQ(ABRREC_ID, 2);
    // Person 9 keeps billing 1 with its count of 0; the run moves on to 2 and stamps its receipt
    // with that number.
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::bhnr, abrrec::anz_bel}),
              (std::vector<std::string>{"1|9|0", "2|1|1"}));
    EXPECT_EQ(receipts(), (std::vector<std::string>{"41|2025|2|20250303|1|*"}));
}

// Another program inserts billing 1 of person 9 between this program's
// look at the number and its insert: the engine's insert of the billing
// file does that first, once.
wolm::db_op_change_fn engine_insert = nullptr;
// Must be set to false before each use of the hook, or the other program's insert is skipped.
bool other_inserted = false;
// A plain function with its state in globals, because the table of file operations holds function
// pointers, which cannot carry captured variables.
int other_program_first(int file, char* record, char* key_list)
{
    // std::exchange sets the flag and returns its old value: the first call goes on below, and
    // later calls, such as the one for number 2, pass straight to the engine.
    if (std::exchange(other_inserted, true))
        return engine_insert(file, record, key_list);
    // All three copies are taken before the person is changed, since packing the changed record
    // overwrites the buffer that `record` points to.
    const std::string mine = record, keys = key_list, kept = md_record_text(file);
    set_field_number(file, abrrec::bhnr, 9);
    wolm::db_dictionary.pack_record(1, file);  // into the statement's buffer, which `record` is
    std::string other = record, other_keys = keys;
    // Only the person differs, so this record takes number 1 under the same keys, and the
    // program's own insert below meets a number already in use.
    engine_insert(file, other.data(), other_keys.data());
    // Copies the characters without a terminator, which relies on both packed records having the
    // same length.
    std::copy(mine.begin(), mine.end(), record);
    // Puts the file's fields back as well, so that the run's next attempt is again for its own
    // person and not for 9.
    md_put_record_text(file, kept);
    return engine_insert(file, record, key_list);
}

TEST_F(BillingRun, ANumberTakenBetweenTheLookAndTheInsertIsPassedOverAndNeverOverwritten)
{
    receipt({.number = 41, .amount = 10});
    chosen();
    caller_mask_number = 21;
    ABRREC_KJ = 2025;
    ABRREC_ID = 1;
    other_inserted = false;
    // Installs the hook and keeps the engine's function in one step. The table is shared by the
    // whole program, so the function is put back right after the run, before the records are read.
    engine_insert = std::exchange(wolm::db_file_ops.insert[dd_abrrec], other_program_first);
    run(631);
    wolm::db_file_ops.insert[dd_abrrec] = engine_insert;
    EXPECT_EQ(ABRREC_ID, 2);
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::bhnr, abrrec::anz_bel}),
              (std::vector<std::string>{"1|9|0", "2|1|1"}));
    EXPECT_EQ(receipts(), (std::vector<std::string>{"41|2025|2|20250303|1|*"}));
}

TEST_F(BillingRun, AReceiptThatCannotBeWrittenTakesTheWholeRunBack)
{
    receipt({.number = 51, .amount = 10});
    receipt({.number = 52, .amount = 20});
    receipt({.number = 53, .amount = 30});
    position(51, 1, 10);
    chosen();
    {
        // Only receipt 52 fails, in the middle of three, so the rollback must also cover receipts
        // and positions stamped before it. The block ends the failure before the checks.
        const app_test::failing_rewrite failing(dd_abr, [] { return field_number(dd_abr, abr::bel_nr) == 52; });
        create();
    }
    EXPECT_EQ(receipts(), (std::vector<std::string>{"51|0|0||0|", "52|0|0||0|", "53|0|0||0|"}));
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::abr_kj, abrp::abr_nr}), (std::vector<std::string>{"51|0|0"}));
    expect_taken_back("Fehler 2028, 28 bei write <abr>!");
}

TEST_F(BillingRun, ABillingRecordThatCannotBeWrittenLeavesTheReceiptsOpen)
{
    receipt({.number = 61, .amount = 10, .service = "BF"});
    receipt({.number = 62, .amount = 20});
    position(62, 1, 20);
    store(dd_abrbf, {{abrbf::bel_kj, 2025}, {abrbf::bnr, 61}});
    chosen();
    {
        // The condition holds for every billing record. Here the receipts, the position and the
        // transport record must all lose their stamps again, not just the billing.
        const app_test::failing_rewrite failing(dd_abrrec, [] { return true; });
        create();
    }
    EXPECT_EQ(receipts(), (std::vector<std::string>{"61|0|0||0|", "62|0|0||0|"}));
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::abr_kj, abrp::abr_nr}), (std::vector<std::string>{"62|0|0"}));
    EXPECT_EQ(records(dd_abrbf, {abrbf::bnr, abrbf::abrec_kj, abrbf::abrec_nr}), (std::vector<std::string>{"61|0|0"}));
    expect_taken_back("Fehler 2028, 28 bei write <abrrec>!");
}

TEST_F(BillingRun, APowerLossAtEveryStepLeavesTheBillingAndItsReceiptsOldOrNew)
{
    receipt({.number = 11, .amount = 100, .aid = 50});
    receipt({.number = 12, .amount = 250.5, .aid = 125.25, .service = "BF"});
    for (double pos : {1, 2})
        store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 11}, {abrp::pos, pos}, {abrp::brutto, 50},
                        {abrp::netto, 50}});
    // Reading needs the key fields filled first. The receipt then gets the count and sum of its
    // two positions, 2 and 50 + 50 = 100, so that it agrees with them before the run.
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}});
    ASSERT_TRUE(md_read(dd_abr));
    set_field_number(dd_abr, abr::anz_upos, 2);  // as its positions
    set_field_number(dd_abr, abr::ezp_su, 100);
    ASSERT_TRUE(md_write(dd_abr));
    store(dd_abrbf, {{abrbf::bel_kj, 2025}, {abrbf::bnr, 12}, {abrbf::ort_von_s, "Bonn"}});
    chosen();
    const auto files = {dd_abr, dd_abrp, dd_abrbf, dd_abrrec};
    // The old state has to be taken before the recorded run, the new one after it; each cut is
    // compared with these two.
    const std::vector<std::string> before = power_cuts::records_of(files);
    const int steps = power_cuts::recorded(dir.path(), [&] { create(); });
    app_open_files(999);
    const std::vector<std::string> after = power_cuts::records_of(files);
    // Makes sure the recorded run really billed both receipts; otherwise old and new would be
    // equal and the cuts would prove nothing.
    ASSERT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel}), std::vector<std::string>{"1|2"});
    app_end(999);
    const int cuts = power_cuts::every_cut(steps, [&](const power_cuts::cut& c) {
        // Messages are dropped for each cut, so that those of an earlier cut are not counted for
        // this one.
        forget_messages();
        power_cuts::expect_old_or_new(files, before, after, waited, c);
    });
    RecordProperty("cuts", cuts);
    // A lower bound of more than 60 cuts, so that the test cannot pass with hardly any steps
    // recorded.
    EXPECT_GT(cuts, 3 * 20);
}

} // namespace
