// Closing, reopening and deleting a billing (M22's 203, 208, 209 and
// 637-644): the questions of a close by what is missing, what a close
// writes, the check box in both directions, and the deletion that is
// refused while receipts carry their marks and opens them afterwards.
#include "tests/app/claims/billing_fixture.h"

#include <string>
#include <vector>

#include "db/db_file_ops.h"
#include "tests/app/failing_rewrite.h"
#include "runtime/status_pair.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// Title and text joined by "|", the form in which the tests find a question in `asked`.
const std::string final_question =
    "Abrechnung abschließen"_cp850 + std::string("|") + unwrapped("Kennzeichen werden auf <*>, Bearbeitungsstatus auf <9> gesetzt."
                                           "Bearbeitung der Sätze nach Abschluss nicht mehr möglich!"
                                           "Soll die Abrechnung abgeschlossen werden?"_cp850);

// Starts from a billing 2025/1 that has both notices, both refund dates and both refund sums, so
// that one yes closes it. A test then takes away or breaks what it is about, and whatever else is
// asked or reported comes from that change.
class CloseBilling : public Billing {
protected:
    void SetUp() override
    {
        Billing::SetUp();
        // Receipts 11 and 12 give the figures the tests expect: 2 receipts, 100 + 200 = 300, with
        // aid of 50 + 100 = 150, which is also the refund sum stored in the billing below.
        receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
        receipt({.number = 12, .amount = 200, .aid = 100, .billing_number = 1});
        receipt({.number = 13, .amount = 5, .person = 2, .billing_number = 1});  // another household's billing 1
        position(12, 1, 200);
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::dat_bh_ers, 20250220},
                          {abrrec::dat_pv_ers, 20250221}, {abrrec::bh_besch_s, "BH-1.pdf"},
                          {abrrec::pv_besch_s, "PKVB-1.pdf"}, {abrrec::su_bh_erst, 150},
                          {abrrec::su_pv_erst, 150}});
        chosen_billing();
    }
    // Sets the year and number globals and reads the stored record into the dd_abrrec buffer.
    // Field changes made in the buffer but not rewritten are lost here.
    static void chosen_billing()
    {
        ABRREC_KJ = 2025;
        ABRREC_ID = 1;
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        md_read(dd_abrrec);
    }
    // Works on the record already in the buffer, so the billing must have been read before; SetUp
    // leaves it that way. Fields not named keep their values, and the closing call reads the
    // stored result back.
    static void change_billing(std::initializer_list<value> values)
    {
        for (const value& v : values)
            if (v.is_number)
                set_field_number(dd_abrrec, v.field, v.number);
            else
                set_field(dd_abrrec, v.field, v.text);
        md_rewrite(dd_abrrec);
        chosen_billing();
    }
    // A stored record replaced by one with these values.
    static void replace(int file, std::initializer_list<value> values)
    {
        // The ASSERT leaves this helper only; after a failure the calling test still runs on.
        fill(file, values);
        ASSERT_TRUE(md_rewrite(file)) << file;
    }
    // A field of a stored receipt changed.
    static void change_receipt(double number, int field, const char* text)
    {
        // The receipt is read by its key first, so that the rewrite changes one field and keeps
        // the others.
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        set_field(dd_abr, field, text);
        ASSERT_TRUE(md_rewrite(dd_abr));
    }
    // One line per receipt, in the order of the fields below: "11|9|*|X|2025|1" is receipt 11 with
    // status 9, mark "*", erl_s "X" and billing 2025/1.
    static std::vector<std::string> receipts()
    {
        return records(dd_abr, {abr::bel_nr, abr::bearb_stat, abr::kz_s, abr::erl_s, abr::abr_kj, abr::nr});
    }
    // Reads the record again first, so the result shows what was stored and not what the buffer
    // held. "X|2|300|300|20250303" is a closed billing with 2 receipts; "|0|0|0|0" is one that no
    // close has written to yet.
    static std::string billing_state()
    {
        chosen_billing();
        return field_trimmed(dd_abrrec, abrrec::erl_s) + "|" + md_number_text(field_number(dd_abrrec, abrrec::anz_bel)) +
               "|" + md_number_text(field_number(dd_abrrec, abrrec::su_bel)) + "|" +
               md_number_text(field_number(dd_abrrec, abrrec::su_bh_betr)) + "|" +
               md_number_text(field_number(dd_abrrec, abrrec::erf_dat));
    }
};

TEST_F(CloseBilling, WithEverythingPresentOnlyTheFinalQuestionIsAskedAndTheReceiptsAreFinished)
{
    change_receipt(12, abr::sperr_s, "X");  // a blocked receipt
    chosen_billing();
    question({'j'});
    run(208);
    EXPECT_EQ(asked, (std::vector<std::string>{final_question}));
    // Both receipts of the billing go to status 9, but the blocked 12 does not get the "X" in
    // erl_s. Receipt 13 has the same billing number and stays at 0, so the number alone must not
    // select the receipts.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|9|*|X|2025|1", "12|9|*||2025|1", "13|0|*||2025|1"}));
    EXPECT_EQ(billing_state(), "X|2|300|300|20250303");
    EXPECT_EQ(waited(), (std::vector<std::string>{"Abrechnung erfolgreich abgeschlossen!"}));
}

TEST_F(CloseBilling, AMissingNoticeAsksTheCountAndNoThereCancelsWithNothingWritten)
{
    change_billing({{abrrec::pv_besch_s, ""}});
    // Two questions come, so two answers are queued. A single no among them is enough to cancel,
    // although the other answer is yes.
    question({'n'});
    question({'j'});
    run(208);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         asking("Fehlermelungen",
                                "Es wurden <1> Fehler festgestellt!Soll die Abrechnung dennoch abgeschlossen werden?"),
                         final_question}));
    EXPECT_EQ(waited(), (std::vector<std::string>{"PKV-Bescheid noch nicht angedockt.", "Abschluss abgebrochen!"}));
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|0|*||2025|1", "12|0|*||2025|1", "13|0|*||2025|1"}));
    EXPECT_EQ(billing_state(), "|0|0|0|0");
}

TEST_F(CloseBilling, AMissingPaymentDateAlwaysCancels)
{
    // Written out here because change_receipt sets text fields, while re_zah_dat is a number.
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 12}});
    ASSERT_TRUE(md_read(dd_abr));
    set_field_number(dd_abr, abr::re_zah_dat, 0);
    ASSERT_TRUE(md_rewrite(dd_abr));
    chosen_billing();
    // The yes does not help: a missing payment date is reported with its count and ends the close,
    // unlike a missing notice, which the user may accept.
    question({'j'});
    run(208);
    EXPECT_EQ(waited(), (std::vector<std::string>{"<Rechnungs-Zahldatum> fehlt bei <1> Belegen!",
                                                  "Abschluss abgebrochen!"}));
    EXPECT_EQ(billing_state(), "|0|0|0|0");
}

TEST_F(CloseBilling, StatutoryOnlyPersonsSkipTheAidChecks)
{
    // The "X" in nur_kv_s is what counts here. The next lines remove the aid refund's date and
    // sum, and still no question beyond the final one may come.
    replace(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::nur_kv_s, "X"}});
    change_billing({{abrrec::dat_bh_ers, 0}, {abrrec::su_bh_erst, 0}});
    question({'j'});
    run(208);
    EXPECT_EQ(asked, (std::vector<std::string>{final_question}));
    EXPECT_EQ(billing_state(), "X|2|300|300|20250303");
}

TEST_F(CloseBilling, ZeroRefundsAreAskedAboutAndAnAlreadyClosedBillingIsClosedAgain)
{
    // Each zero sum brings its own question after the final one, hence three answers. The "X" set
    // beforehand only leads to a message; the totals going from 0 to 2 and 300 prove that the
    // close really ran again.
    change_billing({{abrrec::su_bh_erst, 0}, {abrrec::su_pv_erst, 0}, {abrrec::erl_s, "X"}});
    question({'j'});
    question({'j'});
    question({'j'});
    run(208);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         final_question,
                         asking("Abrechnung abschließen"_cp850,
                                "Beihilfe-Erstattungsbetrag = <0>.Soll die Abrechnung dennoch abgeschlossen werden?"),
                         asking("Abrechnung abschließen"_cp850,
                                "PKV-Erstattungsbetrag = <0>.Soll die Abrechnung dennoch abgeschlossen werden?")}));
    EXPECT_EQ(waited(), (std::vector<std::string>{"Abrechnung ist bereits abgeschlossen!",
                                                  "Abrechnung erfolgreich abgeschlossen!"}));
    EXPECT_EQ(billing_state(), "X|2|300|300|20250303");
}

wolm::db_op_read_fn real_read = nullptr;
// Has the signature of the read entries in db_file_ops, so it can stand in for one. It reports the
// error both in status_pair and as its return value.
int failing_read(int, int, char*, int, const char*, char*)
{
    wolm::status_pair.code = 2005;  // an input/output error
    wolm::status_pair.sub_code = 5;
    return 2005;
}

TEST_F(CloseBilling, ABillingRecordThatCannotBeReadIsNotClosedAndNoReceiptIsWritten)
{
    question({'j'});
    real_read = wolm::db_file_ops.read[dd_abrrec];
    // The table has an entry per file, so reads of the receipts still work. The real entry goes
    // back right after the run, before any check can leave the test and because billing_state
    // reads this same file.
    wolm::db_file_ops.read[dd_abrrec] = failing_read;
    run(208);
    wolm::db_file_ops.read[dd_abrrec] = real_read;
    const std::vector<std::string> texts = waited();
    // Exactly one message: neither a success nor a cancellation may follow the read error. The
    // ASSERT also protects the access to texts[0].
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(" bei read <abrrec>!"), std::string::npos) << texts[0];
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|0|*||2025|1", "12|0|*||2025|1", "13|0|*||2025|1"}));
    EXPECT_EQ(billing_state(), "|0|0|0|0");
}

TEST_F(CloseBilling, UntickingTheBoxReopensAndTickingItCloses)
{
    // The tick is set in the buffer without a rewrite; 203 takes its direction from that field.
    set_field(dd_abrrec, abrrec::erl_s, "X");  // the user ticks the box
    question({'j'});
    run(203);
    EXPECT_EQ(asked, (std::vector<std::string>{final_question}));
    EXPECT_EQ(billing_state(), "X|2|300|300|20250303");
    set_field(dd_abrrec, abrrec::erl_s, " ");  // and unticks it
    run(203);
    EXPECT_EQ(asked.size(), 1u);
    // Reopening is not a full undo: the status becomes 1, not the 0 from before the close, the "*"
    // stays and erl_s is emptied. The billing loses its "X" but keeps its totals.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|1|*||2025|1", "12|1|*||2025|1", "13|0|*||2025|1"}));
    EXPECT_EQ(billing_state(), "|2|300|300|20250303");
    // With no billing number, 203 must stop at the message.
    ABRREC_ID = 0;
    run(203);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Keine Abrechnungsnummer ausgewählt!"_cp850}));
}

TEST_F(CloseBilling, DeletionIsRefusedWhileReceiptsAreMarkedAndOpensThemAfterwards)
{
    store(dd_abrbf, {{abrbf::bel_kj, 2025}, {abrbf::bnr, 11}, {abrbf::abrec_kj, 2025}, {abrbf::abrec_nr, 1}});
    // No answer is queued, since the refusal comes before the question. Receipts 11 and 12 have
    // status 0 here, so the "*" alone is enough to refuse; receipt 13 is not counted.
    run(209);
    EXPECT_EQ(waited(), (std::vector<std::string>{
                            "Es sind <2> ABR-Sätze mit Status <9>  oder Kennzeichen = <*> zu dieser Abrechnung "
                            "vorhanden.\r\nLöschung daher nicht möglich!"_cp850}));
    // The marks taken off (the receipt selection of the overviews).
    for (double n : {11, 12})
        change_receipt(n, abr::kz_s, "");
    change_receipt(11, abr::lei_art_s, "BF");
    // Ties the position of receipt 12 to the billing, so that the deletion has a reference to
    // clear there.
    replace(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 12}, {abrp::pos, 1}, {abrp::abr_kj, 2025}, {abrp::abr_nr, 1}});
    chosen_billing();
    question({'n'});
    run(209);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Löschvorgang abgebrochen!"_cp850}));
    question({'j'});
    run(209);
    EXPECT_EQ(asked.back(), asking("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850));
    EXPECT_EQ(waited(), (std::vector<std::string>{"Abrechnungsnummer <1> erfolgreich gelöscht!"_cp850}));
    // The receipts, the position and the abrbf row remain, with their billing year and number set
    // to 0. Receipt 13 keeps its mark and number.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"11|0|||0|0", "12|0|||0|0", "13|0|*||2025|1"}));
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::abr_kj, abrp::abr_nr}), (std::vector<std::string>{"12|0|0"}));
    EXPECT_EQ(records(dd_abrbf, {abrbf::bnr, abrbf::abrec_kj, abrbf::abrec_nr}), (std::vector<std::string>{"11|0|0"}));
    EXPECT_TRUE(records(dd_abrrec, {abrrec::id}).empty());
    // The receipts are open again: a new billing takes them.
    chosen();
    question({'j'});
    run(196);
    // The new billing gets number 1 again and takes 2 receipts.
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel}), (std::vector<std::string>{"1|2"}));
}

TEST_F(CloseBilling, AReceiptThatCannotBeWrittenLeavesTheBillingAndEveryReceiptAsTheyWere)
{
    const std::vector<std::string> before = receipts();
    const std::string billing_before = billing_state();
    question({'j'});
    {
        // Failing at 12 and not at 11 means that receipt 11 may already be written when the error
        // comes, so its change has to be undone too. The block ends the failure before the checks.
        const app_test::failing_rewrite failing(dd_abr, [] { return field_number(dd_abr, abr::bel_nr) == 12; });
        run(208);
    }
    EXPECT_EQ(receipts(), before);
    EXPECT_EQ(billing_state(), billing_before);
    EXPECT_EQ(waited(), (std::vector<std::string>{
                            "Fehler 2028, 28 bei write <abr>!",
                            "Die Speicherung wurde abgebrochen, alle Änderungen sind zurückgenommen."_cp850}));
}

TEST_F(CloseBilling, ADeletionThatCannotOpenAReceiptDeletesNothing)
{
    for (double n : {11, 12})
        change_receipt(n, abr::kz_s, "");
    // SetUp made a position for receipt 12 only; this one belongs to receipt 11 and refers to the
    // billing.
    replace(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 11}, {abrp::pos, 1}, {abrp::abr_kj, 2025}, {abrp::abr_nr, 1}});
    chosen_billing();
    const std::vector<std::string> before = receipts();
    question({'j'});
    {
        const app_test::failing_rewrite failing(dd_abr, [] { return field_number(dd_abr, abr::bel_nr) == 12; });
        run(209);
    }
    EXPECT_EQ(receipts(), before);
    EXPECT_EQ(records(dd_abrrec, {abrrec::id}), std::vector<std::string>{"1"});
    // Position 11 must still show 2025/1, so a reference cleared before the failure has come back.
    // Position 12 never had one, hence its zeros.
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::abr_kj, abrp::abr_nr}),
              (std::vector<std::string>{"11|2025|1", "12|0|0"}));
}

} // namespace
