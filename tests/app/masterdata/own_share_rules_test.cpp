// The own-share rules of a PKV contract period (M19's routines): the
// refusals of the valid-from and valid-to dates against the contract
// term, what each kind enables, the save's checks in their order, the
// interval chosen from its list and shown again from the rule list, the
// overlap with a stored rule reported while the save goes on, a rule of
// the same start replaced, and the delete with its question.
#include "tests/app/masterdata/contracts_fixture.h"

#include <string>
#include <vector>

#include "app/frame/md_lists.h"
#include "app/masterdata/m19_own_share.h"
#include "app/masterdata/m19_rules.h"
#include "mask/lst_array_state.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Each row goes through just one of the two date checks, and an empty refusal means the date is
// accepted. A date equal to the contract end passes, as 20241231 against 20241231 does.
TEST(OwnShareRules, DatesAreRefusedOutsideTheContractTerm)
{
    // A start of 0 is not treated as missing here: it compares as smaller than 20200101 and gets
    // the refusal for the contract's beginning. A contract end of 0 means an open contract, so
    // 20390101 passes with it, while 20250101 is refused against 20241231.
    const struct {
        long from, to, begin, end;
        std::string refusal;
    } cases[] = {
        {20210701, 0, 20200101, 20241231, ""},
        {20250101, 0, 20200101, 20241231, "<gültig ab> ist größer als Vertragsende 31.12.2024"_cp850},
        {20191215, 0, 20200101, 20241231, "<gültig ab> ist kleiner als Vertragsbeginn 01.01.2020"_cp850},
        {0, 0, 20200101, 20241231, "<gültig ab> ist kleiner als Vertragsbeginn 01.01.2020"_cp850},
        {20390101, 0, 20200101, 0, ""},  // no end: only the begin counts
        {20210701, 20200601, 20200101, 0, "<gültig bis> ist kleiner als <Gültig ab>: 01.07.2021"_cp850},
        {20190101, 20191231, 20200101, 0, "<Gültig bis> ist kleiner als Vertragsbeginn: !01.01.2020"_cp850},
        {20210701, 20250101, 20200101, 20241231, "<Gültig bis> ist größer als Vertragsende: 31.12.2024"_cp850},
        {20210701, 20391231, 20200101, 0, ""},
        {20210701, 20241231, 20200101, 20241231, ""},
    };
    for (const auto& c : cases) {
        // A row whose to is 0 tests the start date, any other row tests the end date. An open end
        // of the rule therefore can't be a row of this table; it is tested through routine 170
        // further down.
        const std::string refusal =
            c.to == 0 ? m19_from_refusal(c.from, c.begin, c.end) : m19_to_refusal(c.to, c.from, c.begin, c.end);
        EXPECT_EQ(refusal, c.refusal) << c.from << " " << c.to;
    }
}

// For each kind the seven controls are split between enabled and disabled with none left out, so
// switching from one kind to another leaves no control in its former state. A new control has to
// be entered in one of the two lists for all four kinds.
TEST(OwnShareRules, EachKindEnablesItsInputsAndOnlyTheServiceTypeKindLocksTheSave)
{
    using m19::euro, m19::percent, m19::save, m19::service_types, m19::max_euro, m19::max_percent;
    constexpr int remove = m19::remove;
    const struct {
        const char* kind;
        // K drops the percentage and Q drops the amount, because each uses only the other value. F
        // works with both and T with neither of these two inputs, so nothing is reset for them.
        bool reset_amount, reset_percent;
        std::vector<int> enabled, disabled;
        // The cursor is not simply the first enabled control: for T the list begins with
        // service_types, but the cursor goes to max_euro.
        int cursor;
    } cases[] = {
        {"K", false, true, {euro, save, remove}, {percent, service_types, max_euro, max_percent}, euro},
        {"Q", true, false, {percent, save, remove}, {euro, service_types, max_euro, max_percent}, percent},
        {"F", false, false, {euro, percent, save, remove}, {service_types, max_euro, max_percent}, euro},
        {"T", false, false, {service_types, max_euro, max_percent}, {euro, percent, save, remove}, max_euro},
    };
    for (const auto& c : cases) {
        const m19_kind_fields k = m19_fields_of_kind(c.kind);
        EXPECT_EQ(k.reset_amount, c.reset_amount) << c.kind;
        EXPECT_EQ(k.reset_percent, c.reset_percent) << c.kind;
        // The lists are compared as vectors, so the order of the controls counts as well as their
        // presence.
        EXPECT_EQ(k.enabled, c.enabled) << c.kind;
        EXPECT_EQ(k.disabled, c.disabled) << c.kind;
        EXPECT_EQ(k.cursor, c.cursor) << c.kind;
    }
}

// The first five rows fill in one more input at a time, so each shows which check comes next. The
// first row lacks everything and still reports only the type, which proves that the checks stop at
// the first refusal.
TEST(OwnShareRules, SaveChecksInTheirOrder)
{
    const struct {
        const char* type;
        long from;
        const char* interval;
        const char* kind;
        double amount, percent;
        std::string text;
        // The field is where the cursor should go. It is 0 for the missing type as well as for an
        // accepted rule, so only an empty text tells that the save may go on.
        int field;
    } cases[] = {
        {" ", 0, " ", " ", 0, 0, "Abrechnungstyp> fehlt!", 0},
        {"PKV", 0, " ", " ", 0, 0, "<Gültig von> fehlt"_cp850, m19::valid_from},
        {"PKV", 20200101, " ", " ", 0, 0, "<Eigenanteil-Interval> fehlt", m19::interval},
        {"PKV", 20200101, "K", " ", 0, 0, "<Eigenanteil-Typ> fehlt!", m19::kind_complete},
        {"PKV", 20200101, "K", "K", 0, 5, "<maxim. €> fehlt!"_cp850, m19::euro},
        {"PKV", 20200101, "K", "Q", 500, 0, "<maxim.v.H.> fehlt!", m19::percent},
        {"PKV", 20200101, "K", "F", 500, 0, "<maxim. €> oder/und <maxim.v.H.> fehlt!"_cp850, m19::euro},
        {"PKV", 20200101, "K", "F", 0, 20, "<maxim. €> oder/und <maxim.v.H.> fehlt!"_cp850, m19::euro},
        {"PKV", 20200101, "K", "F", 500, 20, "", 0},
        {"PKV", 20200101, "Q", "K", 500, 0, "", 0},
    };
    for (const auto& c : cases) {
        // A value of the wrong sort does not help: K with amount 0 and 5 percent is still refused
        // for its amount. Kind F needs both values, so 500 with 0 percent and 0 with 20 percent
        // are refused, and 500 with 20 passes.
        const m19_refusal r = m19_save_check(c.type, c.from, c.interval, c.kind, c.amount, c.percent);
        EXPECT_EQ(r.text, c.text) << c.kind;
        EXPECT_EQ(r.field, c.field) << c.kind;
    }
}

// Works M19's routines by number without opening the mask: 166 is the start, 167 the rule list,
// 169 and 170 take the two dates, 171 the interval list, 172 the kind, 174 and 175 the values, 176
// saves and 177 deletes.
class OwnShare : public Contracts {
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        period("SUED1", 20200101, 20241231);
        fill(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                          {pkvzeit::bis, 20241231}, {pkvzeit::pkv_nr_s, "SUED1"}});
        // The type and the frame title have to be set before routine 166, which chooses the rule's
        // subtype by the title.
        set_text(M19_TYP_1_s, "PKV");
        set_text(m19_frame_title, "PKV-Eigenanteil-Typ");
        run(166);
    }
    // The stored rules: subtype, person key, insurer, from, to, amount,
    // percentage, interval and kind.
    static std::vector<std::string> rules()
    {
        // The rows come in the order of their start dates, not in the order of saving; the tests
        // that index into the result rely on this.
        return records(dd_zeit, {zeit::typ_s, zeit::utyp_s, zeit::uutyp_s, zeit::key1_s, zeit::g_ab, zeit::g_bis,
                                 zeit::wert1, zeit::wert2, zeit::wert4_s, zeit::wert5_s});
    }
    // A rule as the user completes it: dates, interval, kind and values.
    void rule(double from, double to, const char* interval, const char* kind, double amount, double percent = 0)
    {
        // Routines 169 and 170 check the dates and carry them into the ZEIT record, so setting
        // G_AB and G_BIS alone would not change the rule. Nothing is stored here: the caller still
        // has to run 176.
        G_AB = from;
        G_BIS = to;
        run(169);
        run(170);
        // The interval's code is written straight into the record, which avoids opening the list
        // of routine 171.
        set_field(dd_zeit, zeit::wert4_s, interval);
        set_text(R_M19_TYP_1_s, kind);
        // The kind comes before the values, since choosing K or Q resets one of them.
        run(172);
        M19_EURO_SB = amount;
        M19_VH_SB = percent;
        run(174);
        run(175);
    }
};

// With no rule stored, the new rule is offered for the whole contract term. The person key joins
// the number 1, padded to ten digits, and the suffix "000" to 0000000001000.
TEST_F(OwnShare, StartTakesTheContractTermAndTheRuleKey)
{
    EXPECT_EQ(VERTRAG_VON, 20200101);
    EXPECT_EQ(VERTRAG_BIS, 20241231);
    EXPECT_EQ(G_AB, 20200101);
    EXPECT_EQ(G_BIS, 20241231);
    EXPECT_EQ(field_text(dd_zeit, zeit::typ_s), "SYPKV");
    EXPECT_EQ(field_text(dd_zeit, zeit::utyp_s), "EIGAN");
    EXPECT_EQ(field_trimmed(dd_zeit, zeit::uutyp_s), "0000000001000");
    EXPECT_EQ(field_trimmed(dd_zeit, zeit::key1_s), "SUED1");
    set_text(m19_frame_title, "PKV-Beitragsrückgewähr-Typ"_cp850);
    run(166);
    EXPECT_EQ(field_text(dd_zeit, zeit::utyp_s), "BEIRU");
}

// Opened again, M19 shows the stored rule of the person and contract term,
// read afresh whatever another mask left in the ZEIT record; rules of the
// other subtype or beginning after the term are not taken.
TEST_F(OwnShare, StartShowsTheStoredRuleOfTheTerm)
{
    // A rule of a later period of the same insurer.
    store(dd_zeit, {{zeit::typ_s, "SYPKV"}, {zeit::utyp_s, "EIGAN"}, {zeit::uutyp_s, "0000000001000"},
                    {zeit::key1_s, "SUED1"}, {zeit::g_ab, 20250301}, {zeit::wert2, 30}, {zeit::wert4_s, "M"},
                    {zeit::wert5_s, "Q"}});
    // The start runs again after the direct store, so that the next rule is built on the key set
    // by the start and not on values of the 2025 rule.
    run(166);
    rule(20210101, 0, "K", "K", 500);
    run(176);
    ASSERT_EQ(rules().size(), 2u);
    // Leftovers of another mask: a different person, a start before the term, amount 77 and kind
    // Q. If the start trusted the record, these would turn up in the checks below.
    fill(dd_zeit, {{zeit::typ_s, "SYPKV"}, {zeit::utyp_s, "EIGAN"}, {zeit::uutyp_s, "0000000002000"},
                   {zeit::g_ab, 20190101}, {zeit::wert1, 77}, {zeit::wert5_s, "Q"}});
    // Amount and kind are emptied on the mask too, so the 500 and the K expected below can only
    // come from the stored rule.
    M19_EURO_SB = 0;
    set_text(R_M19_TYP_1_s, "");
    run(166);
    EXPECT_EQ(G_AB, 20210101);
    EXPECT_EQ(G_BIS, 0);
    EXPECT_EQ(text_of(M19_INTERVAL_TEXT_s), "Kalenderjahr");
    EXPECT_EQ(text_of(R_M19_TYP_1_s), "K");
    EXPECT_EQ(M19_EURO_SB, 500);
    EXPECT_EQ(field_trimmed(dd_zeit, zeit::uutyp_s), "0000000001000");

    // No rule of this subtype is stored, so the start must fall back to the contract term and also
    // clear the amount and kind that the rule shown before has left.
    set_text(m19_frame_title, "PKV-Beitragsrückgewähr-Typ"_cp850);
    run(166);
    EXPECT_EQ(G_AB, 20200101);
    EXPECT_EQ(G_BIS, 20241231);
    EXPECT_EQ(trimmed(text_of(R_M19_TYP_1_s)), "");
    EXPECT_EQ(M19_EURO_SB, 0);
    EXPECT_EQ(field_number(dd_zeit, zeit::wert1), 0);
    EXPECT_EQ(field_text(dd_zeit, zeit::utyp_s), "BEIRU");
}

TEST_F(OwnShare, RefusedDatesKeepTheRuleAndAnOpenEndIsTaken)
{
    G_AB = 20250101;
    run(169);
    EXPECT_EQ(shown(), std::vector<std::string>{"<gültig ab> ist größer als Vertragsende 31.12.2024"_cp850});
    // The refused date stays out of the record, which keeps the start of the term.
    EXPECT_EQ(field_number(dd_zeit, zeit::g_ab), 20200101);
    G_AB = 20210701;
    run(169);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_number(dd_zeit, zeit::g_ab), 20210701);
    // An end of 0 is stored as it is, although the contract itself ends on 20241231.
    G_BIS = 0;
    run(170);
    EXPECT_EQ(field_number(dd_zeit, zeit::g_bis), 0);
}

TEST_F(OwnShare, IntervalKJIsStoredAsKAndTheRuleListShowsKalenderjahrAgain)
{
    // The answer to the list is queued before the routine runs, because routine 171 opens the list
    // and waits for the choice before it returns.
    then({wolm::key_return}, [] { EXPECT_EQ(md_row(1), "KJ;Kalenderjahr"); });
    run(171);
    EXPECT_EQ(field_text(dd_zeit, zeit::wert4_s), "K");
    EXPECT_EQ(text_of(M19_INTERVAL_TEXT_s), "Kalenderjahr");
    set_text(R_M19_TYP_1_s, "K");
    run(172);
    M19_EURO_SB = 500;
    run(174);
    run(176);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(rules(), std::vector<std::string>{"SYPKV|EIGAN|0000000001000|SUED1|20200101|20241231|500|0|K|K"});

    // Left without a choice, the list empties the name; the stored code stays.
    then({wolm::key_escape});
    run(171);
    EXPECT_EQ(text_of(M19_INTERVAL_TEXT_s), "");
    EXPECT_EQ(field_text(dd_zeit, zeit::wert4_s), "K");
    // Amount and kind are emptied first, so that the rule list of routine 167 has to bring them
    // back from the stored rule.
    M19_EURO_SB = 0;
    set_text(R_M19_TYP_1_s, "");
    then({wolm::key_return});
    run(167);
    EXPECT_EQ(text_of(M19_INTERVAL_TEXT_s), "Kalenderjahr");
    EXPECT_EQ(text_of(R_M19_TYP_1_s), "K");
    EXPECT_EQ(M19_EURO_SB, 500);
    EXPECT_EQ(M19_VH_SB, 0);
    EXPECT_EQ(G_AB, 20200101);
}

TEST_F(OwnShare, OverlapsAreReportedAndTheRuleIsSavedAllTheSame)
{
    // The closed rule ends on 20211231 and the next starts on 20220101, one day later, so the two
    // only touch and no overlap is reported.
    rule(20200101, 20211231, "K", "F", 500, 20);
    run(176);
    // After the closed rule's end: nothing to report.
    rule(20220101, 20241231, "Q", "Q", 0, 15);
    run(176);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(rules().size(), 2u);

    // Begins inside the closed rule: its row, then the save. The later
    // rule of 2022 is not compared.
    std::string row;
    rule(20210601, 0, "M", "K", 100);
    // Escape closes the report. The row is read while the list is still open, since it can't be
    // looked at after routine 176 has returned.
    then({wolm::key_escape}, [&row] { row = md_row(1); });
    run(176);
    EXPECT_EQ(row, "SYPKV;EIGAN;SUED1;0000000001000;01.01.2020;31.12.2021;1-<Gültig von> fällt in vorhandenen Zeitraum"_cp850);
    ASSERT_EQ(rules().size(), 3u);
    // Saved third, the rule stands second because of its start date. An open end gives an empty
    // column, while a percentage of 0 is written as 0.
    EXPECT_EQ(rules()[1], "SYPKV|EIGAN|0000000001000|SUED1|20210601||100|0|M|K");

    // The open rule of 2021 takes every later start: "2-".
    row.clear();
    // The start 20230101 also lies within the rule of 2022 to 2024, but the first row names the
    // open rule of 2021.
    rule(20230101, 0, "T", "K", 50);
    then({wolm::key_escape}, [&row] { row = md_row(1); });
    run(176);
    EXPECT_EQ(row, "SYPKV;EIGAN;SUED1;0000000001000;01.06.2021;00.00.00;2-<Gültig von> fällt in vorhandenen Zeitraum"_cp850);
    EXPECT_EQ(rules().size(), 4u);

    // The same start again replaces the rule.
    rule(20230101, 20231231, "W", "Q", 0, 10);
    // The open rule of 2021 still covers this start, so the report has to be closed here too
    // before the save goes on.
    then({wolm::key_escape});
    run(176);
    ASSERT_EQ(rules().size(), 4u);
    EXPECT_EQ(rules()[3], "SYPKV|EIGAN|0000000001000|SUED1|20230101|20231231|0|10|W|Q");
}

TEST_F(OwnShare, KindFWithAnAmountAndNoPercentageIsRefused)
{
    // The same refusal as in the table of checks, here through the save itself: the cursor goes to
    // the amount, even though the percentage is what is missing, and no record is written.
    rule(20200101, 0, "K", "F", 500, 0);
    run(176);
    EXPECT_EQ(shown(), std::vector<std::string>{"<maxim. €> oder/und <maxim.v.H.> fehlt!"_cp850});
    EXPECT_EQ(current_field, m19::euro);
    EXPECT_TRUE(rules().empty());
}

TEST_F(OwnShare, DeleteAsksFirst)
{
    rule(20200101, 0, "K", "K", 500);
    run(176);
    // The answer must be queued before routine 177 asks. After "n" the rule is still stored, and
    // the same record serves the second attempt.
    question({'n'});
    run(177);
    EXPECT_EQ(shown(), std::vector<std::string>{"Löschvorgang wurde abgebrochen!"_cp850});
    EXPECT_EQ(asked, std::vector<std::string>{asking("Löschen Eigenanteil-Zeitsatz"_cp850, "Soll gelöscht werden?"_cp850)});
    EXPECT_EQ(rules().size(), 1u);
    question({'j'});
    run(177);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(rules().empty());
    // The rule is already gone, so even a confirmed delete ends with the message of the failed
    // read.
    question({'j'});
    run(177);
    EXPECT_EQ(shown(), std::vector<std::string>{"Fehler bei read <zeit>"});
}

} // namespace
