// The PKV contract periods of M14: the begin rule against the period
// before it with the insurer in the key, a begin another insurer's period
// already has, the refund rate's limit, the save's questions with the
// buttons they preselect, the checks before anything is written, the
// ending of the period's assignments, and the delete's refusals.
#include "tests/app/masterdata/contracts_fixture.h"

#include "db/db_file_ops.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

using Contract = Contracts;

// Runs the period routines of M14 one at a time: 106 checks a begin, 108 the rate, 113 saves and
// 114 deletes. A case stores the rows it needs with period() or assignment(), fills the current
// record with on_mask(), queues the answer to an expected question and runs the routine. It is
// judged by the messages, the questions asked, current_field and the rows in the database.
// on_mask() stores nothing; its default customer K-55 differs from the K-1 of period(), which
// tells a typed record from a loaded one.
const char* const rate_refused = "<Estattungssatz %> darf nicht größer 100 sein!"_cp850;

TEST_F(Contract, BeginInsideAClosedPredecessorOfTheSameInsurerIsRefused)
{
    // Every predecessor begins on 20200101. With the end 20211231, a begin of 20210601 lies inside
    // and 20211231 still counts as inside, while 20220101 is free; an end of 0 means open.
    const struct {
        const char* insurer;
        double to;
        double begin;
        bool refused;
    } cases[] = {
        {"SUED1", 20211231, 20210601, true},
        {"SUED1", 20211231, 20211231, true},   // on its end
        {"SUED1", 20211231, 20220101, false},  // the day after its end
        {"SUED1", 0, 20210601, false},         // an open predecessor never refuses
        {"ANDER", 20211231, 20210601, false},  // another insurer's period
    };
    for (const auto& c : cases) {
        // Without this, the predecessors of earlier cases would still be there to refuse a begin
        // meant to pass.
        erase_all(dd_pkvzeit);
        period(c.insurer, 20200101, c.to);
        on_mask(c.begin, 20251231);
        run(106);
        const std::string where = std::string(c.insurer) + " " + std::to_string(c.begin);
        if (c.refused)
            EXPECT_EQ(shown(), std::vector<std::string>{"Neues <Beginn>-Datum fällt in gültigen Vorgängerzeitraum!\r\n"
                                                        " von <01.01.2020> bis <31.12.2021>!"_cp850})
                << where;
        else
            EXPECT_TRUE(shown().empty()) << where;
        // Nothing of the predecessor is taken over.
        EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::von), c.begin) << where;
        // The end 20251231 and the customer K-55 are found in no stored period of this test, so a
        // record overwritten by the predecessor would show.
        EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::bis), 20251231) << where;
        EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s), "SUED1") << where;
        EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::ku_nr_s), "K-55") << where;
    }
}

TEST_F(Contract, BeginOfAStoredPeriodLoadsOnlyThisInsurersPeriod)
{
    period("SUED1", 20230101, 0, "K-OWN", 60);
    // on_mask() brings K-55 and rate 80; K-OWN and 60 afterwards show that the stored period
    // replaced them.
    on_mask(20230101);
    run(106);
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::ku_nr_s), "K-OWN");
    EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::erst_satz), 60);

    // Key 1 holds no insurer: another insurer's period with the same begin
    // is neither loaded nor overwritten.
    period("ANDER", 20240101, 0, "X-9", 50);
    on_mask(20240101);
    run(106);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::ku_nr_s), "K-55");
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s), "SUED1");
    // 106 passed the clash without a word; the save has to find it, and refuses before writing, as
    // the unchanged X-9 row shows.
    run(113);
    EXPECT_EQ(shown(), std::vector<std::string>{"Zum <Beginn>-Datum ist bereits ein Zeitsatz des PKV-Unternehmens "
                                                "<ANDER> gespeichert. Speicherung nicht möglich!"_cp850});
    EXPECT_EQ(current_field, m14::begin);
    EXPECT_EQ(periods(), (std::vector<std::string>{"1|20230101||SUED1|K-OWN|60", "1|20240101||ANDER|X-9|50"}));
}

TEST_F(Contract, RateOfExactlyHundredIsTakenAndOneCentMoreIsRefusedTwice)
{
    on_mask(20240101, 0, 100);
    run(108);
    EXPECT_TRUE(shown().empty());
    run(113);
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    EXPECT_EQ(periods(), std::vector<std::string>{"1|20240101||SUED1|K-55|100"});

    // The limit is held in two places, by the field's check and again by the save, so a rate left
    // standing after the first message still cannot be stored.
    on_mask(20250101, 0, 100.01);
    run(108);
    EXPECT_EQ(shown(), std::vector<std::string>{rate_refused});
    run(113);
    EXPECT_EQ(shown(), std::vector<std::string>{rate_refused});
    EXPECT_EQ(current_field, m14::rate);
    EXPECT_EQ(periods().size(), 1u);
}

TEST_F(Contract, SaveChecksInTheirOrderBeforeAnythingIsWritten)
{
    // Each row breaks one condition and keeps the others, so text and cursor belong to that
    // condition alone. Two blanks count as no customer number. For person 0 no field is named, and
    // current_field is 0.
    const struct {
        const char* customer;
        double begin;
        double person;
        const char* text;
        int cursor;
    } cases[] = {
        {"  ", 20240101, 1, "Bitte zunächst <PKV-Kundennummer> eintragen!"_cp850, m14::customer},
        {"K-55", 0, 1, "Bitte zunächst <Vers-Zeitsatz von> eintragen!"_cp850, m14::begin},
        {"K-55", 20240101, 0, "Null-Satz ist nicht zu speichern!", 0},
    };
    // With the tariff feature on and an end, the assignments stay as they
    // are, and no question comes before the refusal.
    set_text(C_M5_PKV_TARIF_s, "X");
    // Stored for person 0 to match the third case in insurer, person and begin: if the ending of
    // assignments came before the refusal, this row would get the end 20241231.
    assignment("SUED1", "T1", 20240101, 0, "", 0);
    for (const auto& c : cases) {
        on_mask(c.begin, 20241231, 80, 7, c.customer);
        set_field_number(dd_pkvzeit, pkvzeit::bhnr, c.person);
        run(113);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text}) << c.text;
        EXPECT_EQ(current_field, c.cursor) << c.text;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(periods().empty());
    EXPECT_EQ(assignments(), std::vector<std::string>{"SUED1|T1|0|20240101||0|"});
}

TEST_F(Contract, QuestionsOfTheSaveWithTheButtonsTheyPreselect)
{
    // Return takes the preselected button and so tells the two defaults apart: without a person
    // number the period is saved, without a rate it is not. The letter keys then choose the other
    // button.
    const struct {
        double person_number, rate;
        std::vector<int> answer;
        std::string asked;
        const char* shown;
        int cursor;
    } cases[] = {
        {0, 80, {wolm::key_return}, asking("Speichern", "PKV-Personen-Nummer nicht eingetragen;trotzdem speichern?"),
         "Datensatz wurde gespeichert", 0},
        {0, 80, {'n'}, asking("Speichern", "PKV-Personen-Nummer nicht eingetragen;trotzdem speichern?"),
         "Speicherung wurde abgebrochen!", m14::person_number},
        {7, 0, {wolm::key_return}, asking("Speichern", "Erstattungssatz nicht eingetragen;trotzdem speichern?"),
         "Speicherung wurde abgebrochen!", 0},
        {7, 0, {'j'}, asking("Speichern", "Erstattungssatz nicht eingetragen;trotzdem speichern?"), "Datensatz wurde gespeichert",
         0},
    };
    for (const auto& c : cases) {
        erase_all(dd_pkvzeit);
        asked.clear();
        on_mask(20240101, 0, c.rate, c.person_number);
        question(c.answer);
        run(113);
        EXPECT_EQ(asked, std::vector<std::string>{c.asked}) << c.shown;
        EXPECT_EQ(shown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(current_field, c.cursor) << c.asked;
        EXPECT_EQ(periods().size(), std::string(c.shown) == "Datensatz wurde gespeichert" ? 1u : 0u) << c.asked;
    }
}

TEST_F(Contract, EndingThePeriodAsksAndThenEndsEveryAssignmentOfThePeriod)
{
    set_text(C_M5_PKV_TARIF_s, "X");
    period("SUED1", 20240101, 20241231);  // the end is stored already: asked all the same
    assignment("SUED1", "T1", 20240101, 10);
    assignment("SUED1", "T2", 20240101, 20, "X");
    assignment("SUED1", "T1", 20230101, 30);  // another period
    assignment("ANDER", "A1", 20240101, 40);  // another insurer
    const std::string asked_text = asking("Beenden des Zeitsatzes", "Beenden bewirkt auch die automatische Beendigung ;aller "
                                          "Beitragsdatensätze der Datei <PVTARBER>;Soll beendet werden?"_cp850);
    const std::vector<std::string> before = assignments();

    on_mask(20240101, 20241231);
    question({wolm::key_return});
    run(113);
    EXPECT_EQ(asked, std::vector<std::string>{asked_text});
    EXPECT_EQ(shown(), std::vector<std::string>{"Speicherung wurde abgebrochen!"});
    EXPECT_EQ(assignments(), before);

    on_mask(20240101, 20241231);
    question({'j'});
    run(113);
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    // Only T1 and T2 with the begin 20240101 get the end; T2's waiting mark does not keep it open.
    // The rows of ANDER and of 20230101 belong to other periods and stay open.
    EXPECT_EQ(assignments(), (std::vector<std::string>{"ANDER|A1|1|20240101||40|", "SUED1|T1|1|20230101||30|",
                                                       "SUED1|T1|1|20240101|20241231|10|",
                                                       "SUED1|T2|1|20240101|20241231|20|X"}));
}

TEST_F(Contract, FailedWriteOfThePeriodEndsNoAssignmentAndSaysSo)
{
    set_text(C_M5_PKV_TARIF_s, "X");
    period("SUED1", 20240101, 0);
    assignment("SUED1", "T1", 20240101, 10);
    // Makes the write of the period fail although the question is answered with yes. Assignments
    // may be ended only after a successful write, or they would carry an end that their stored
    // period does not have.
    wolm::db_file[dd_pkvzeit].access_mode = 0;
    on_mask(20240101, 20241231);
    question({'j'});
    run(113);
    // Put back at once: db_file is global, and later writes of periods would fail too.
    wolm::db_file[dd_pkvzeit].access_mode = 1;
    EXPECT_EQ(shown(), std::vector<std::string>{"Fehler 1063, 0 bei write <pkvzeit>!"});
    EXPECT_EQ(assignments(), std::vector<std::string>{"SUED1|T1|1|20240101||10|"});
    // Still customer K-1 and no end: the failed write left the old row whole.
    EXPECT_EQ(periods(), std::vector<std::string>{"1|20240101||SUED1|K-1|80"});
}

TEST_F(Contract, DeleteIsRefusedWhileReceiptsOrThisInsurersAssignmentsExist)
{
    period("SUED1", 20240101, 0);
    store(dd_abr, {{abr::bel_kj, 2023}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::re_dat, 20231231}});  // before the begin
    // Dated on the begin itself and under family code 000: of the three receipts this one alone
    // counts, which gives the 1 in the message.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 2}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::re_dat, 20240101}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::re_dat, 20240601}});  // the spouse's
    on_mask(20240101);
    run(114);
    EXPECT_EQ(shown(), std::vector<std::string>{"<1> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850});

    // Only the counted receipt goes; the other two stay and must not hinder the delete that
    // succeeds at the end. A failed read or delete stops the test here, as all later steps rest on
    // it.
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 2}});
    ASSERT_TRUE(md_read(dd_abr));
    ASSERT_TRUE(md_delete(dd_abr));
    assignment("SUED1", "T1", 20240101);
    on_mask(20240101);
    run(114);
    EXPECT_EQ(shown(), std::vector<std::string>{"In Datei <pkvtarber> sind noch PKV-Tarife zur Person vorhanden!siehe "
                                                "Buttonfolge: \r\n<Weiß, Jörg Tarif zuordnen>\r\n<Tarife zuordnen>\r\n"
                                                "Löschung daher nicht möglich!"_cp850});

    // Another insurer's assignment is passed over; the question preselects
    // "&Nein".
    fill(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "T1"}, {pvtarber::bhnr, 1},
                       {pvtarber::ber_s, "000"}, {pvtarber::von, 20240101}});
    // The record is read by its key before it is deleted; once T1 is gone, only ANDER's assignment
    // is left.
    ASSERT_TRUE(md_read(dd_pvtarber));
    ASSERT_TRUE(md_delete(dd_pvtarber));
    assignment("ANDER", "A1", 20240101);
    on_mask(20240101);
    question({wolm::key_return});
    run(114);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Löschen PKV-Zeitsatz"_cp850, "Soll wirklich gelöscht werden?"_cp850)});
    EXPECT_EQ(shown(), std::vector<std::string>{"Löschvorgang wurde abgebrochen!"_cp850});
    EXPECT_EQ(periods().size(), 1u);

    on_mask(20240101);
    question({'j'});
    run(114);
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gelöscht"_cp850});
    EXPECT_TRUE(periods().empty());
    // Deleting the period does not take this assignment with it: ANDER's row is still there.
    EXPECT_EQ(assignments(), std::vector<std::string>{"ANDER|A1|1|20240101||0|"});
}

} // namespace
