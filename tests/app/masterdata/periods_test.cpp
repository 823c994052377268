// The aid-rate periods: the begin rule against the period before it, the
// save with its open or closed predecessor, and the delete refused while
// the person has receipts.
#include "tests/app/masterdata/md_fixture.h"

#include <filesystem>

#include "app/frame/prog_vars.h"
#include "app/masterdata/m10_periods.h"
#include "app/prices/code_table.h"
#include "plat/dialog_script.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Drives the period mask's routines by number through app_dispatch and compares three things
// afterwards: the messages shown, the mask's dd_bhsatz record and the stored rows. The set-up
// loads person 1 and office 9. A test then lays down stored rows with period(), puts the user's
// entry on the mask with on_mask() or fill(), and dispatches the begin rule, the save, the delete
// or the contract routines. Rows are stored before the mask is filled, because both work with
// dd_bhsatz.
class Periods : public MasterData {
protected:
    void SetUp() override
    {
        // The person filled here is the loaded record from which routines take the number: a test
        // may leave bnr off the mask and still find 1 in it after the begin rule.
        MasterData::SetUp();
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}});
        fill(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Köln"_cp850}});
    }
    // Dates are numbers in the form yyyymmdd, and an end of 0 makes the period open. The default
    // rate of 50 differs from on_mask()'s 80, so a stored row shows which of the two it came from.
    static void period(int person, double from, double to, double rate = 50)
    {
        store(dd_bhsatz, {{bhsatz::bnr, person}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, from}, {bhsatz::bis, to},
                          {bhsatz::vh_satz, rate}, {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"},
                          {bhsatz::bu_land_s, "NW"}});
    }
    // The mask's period as the user completed it.
    static void on_mask(double from, double to, double rate = 80)
    {
        fill(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, from}, {bhsatz::bis, to},
                         {bhsatz::vh_satz, rate}, {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"},
                         {bhsatz::bu_land_s, "NW"}});
    }
    // Begin, end and rate of the person's periods.
    static std::vector<std::string> periods()
    {
        // An open end reads back as an empty part, as in "1|20230701||80". Tests that index the
        // result count on the oldest begin standing first.
        return records(dd_bhsatz, {bhsatz::bnr, bhsatz::von, bhsatz::bis, bhsatz::vh_satz});
    }
    void save(std::initializer_list<int> answer = {})
    {
        // Messages of earlier steps are dropped, so shown() afterwards holds what this save
        // brought up.
        forget_messages();
        keys(answer);
        app_dispatch(68);
        // The two key checks together tie the questions to the answers passed: with no answer
        // given, a save that asks anything fails here, and an answer nobody asked for is left over
        // and fails below.
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(keys_left(), 0) << "a question was expected";
    }
};

TEST_F(Periods, BeginInsideAClosedPredecessorIsRefusedAndNamesIt)
{
    period(1, 20200101, 20211231);
    fill(dd_bhsatz, {{bhsatz::von, 20210601}, {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"}});
    // 1 June 2021 lies between 1 January 2020 and 31 December 2021, so the begin rule must refuse
    // it.
    app_dispatch(61);
    EXPECT_EQ(shown(), std::vector<std::string>{"Neues <Beginn>-Datum fällt in gültigen Vorgängerzeitraum!\r\n"
                                                " von <01.01.2020> bis <31.12.2021>!"_cp850});
    // The refusal keeps the typed begin and office but empties the type, although "BEIHI" had been
    // entered.
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::von), 20210601);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bh_stell), 9);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::abr_typ_s), "");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 0);

    // The day after it: type, rate and federal state come from it.
    forget_messages();
    fill(dd_bhsatz, {{bhsatz::von, 20220101}, {bhsatz::bh_stell, 9}});
    // The type is not filled this time, so the "BEIHI" found afterwards can come from the stored
    // predecessor alone.
    app_dispatch(61);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::abr_typ_s), "BEIHI");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 50);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::bu_land_s), "NW");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::von), 20220101);
    // The predecessor's end, 20211231, is not taken over with its type, rate and state; the new
    // period stays open.
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bis), 0);
}

TEST_F(Periods, FirstPeriodTakesNothingFromAnotherPersonsPeriods)
{
    // An open period of person 0 begins before 20230101 and would pass for a predecessor if the
    // search did not stop at the person's number.
    period(0, 20200101, 0);
    fill(dd_bhsatz, {{bhsatz::von, 20230101}, {bhsatz::bis, 20231231}, {bhsatz::bh_stell, 9},
                     {bhsatz::abr_typ_s, "BEIHI"}});
    app_dispatch(61);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bnr), 1);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bis), 20231231);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bh_stell), 9);
    // Without a predecessor the typed type is emptied too, while the typed end and office stay.
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::abr_typ_s), "");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 0);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::bu_land_s), "");
}

TEST_F(Periods, OpenPredecessorEndsTheDayBeforeAfterYes)
{
    period(1, 20200101, 0);
    on_mask(20230701, 0);
    // Return takes the question's preset answer, "Ja".
    save({wolm::key_return});
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    // The predecessor gets 30 June 2023, the day before the new begin, and keeps its own rate of
    // 50.
    EXPECT_EQ(periods(), (std::vector<std::string>{"1|20200101|20230630|50", "1|20230701||80"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Vertraege/1-000-Beihil-20230701")));

    // Into a leap year: the day before 1 March 2024 is 29 February.
    on_mask(20240301, 0, 90);
    // The predecessor is now the period saved just above, which is open until this save ends it.
    save({wolm::key_return});
    EXPECT_EQ(periods()[1], "1|20230701|20240229|80");
    EXPECT_EQ(periods()[2], "1|20240301||90");
}

TEST_F(Periods, NoToTheQuestionSavesNothing)
{
    period(1, 20200101, 0);
    on_mask(20230701, 0);
    // Tab moves from the preset "Ja" to "Nein", which Return then takes.
    save({wolm::key_tab, wolm::key_return});
    EXPECT_EQ(shown(), std::vector<std::string>{"Speicherung abgebrochen!"});
    // The end is still empty: the refused question leaves the predecessor as unchanged as it
    // leaves the new period unsaved.
    EXPECT_EQ(periods(), std::vector<std::string>{"1|20200101||50"});
}

TEST_F(Periods, RefusalsOfThePeriodComeBeforeThePredecessorIsEnded)
{
    period(1, 20200101, 0);
    on_mask(20230701, 0, 0);
    // No answer is queued although the predecessor is open. If the question came before the check
    // of the rate, save() would fail on its keys.
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte zunächst einen Beihilfesatz eintragen!"_cp850});
    // The end, 1 June, lies before the begin, 1 July; the rate is back at 80, so this check is the
    // one that refuses.
    on_mask(20230701, 20230601);
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"<bis>-Datum ist kleiner als <von>-Datum"});
    EXPECT_EQ(periods(), std::vector<std::string>{"1|20200101||50"});
}

TEST_F(Periods, LatestPeriodSavedAgainIsNoPredecessorOfItself)
{
    // Open: no question.
    period(1, 20200101, 20211231);
    period(1, 20220101, 0);
    on_mask(20220101, 0, 70);
    // The mask has the begin of the stored open row. Were that row taken for its own predecessor,
    // the question would come and find no key.
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    // Closed: its rate can be corrected.
    on_mask(20220101, 20241231, 75);
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    // Two rows after two saves: the row with the same begin is overwritten, not added again.
    EXPECT_EQ(periods(), (std::vector<std::string>{"1|20200101|20211231|50", "1|20220101|20241231|75"}));

    // An older period saved again reaches into the latest closed one.
    on_mask(20200101, 20211231, 60);
    save();
    // The latest stored period decides, not the one before the mask's begin: the message names
    // 31.12.2024, the end of the period from 2022, and the older row keeps 50 instead of 60.
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Geschlossener Vorgängersatz bis <31.12.2024> vorhanden. Speicherung nicht möglich!"_cp850});
    EXPECT_EQ(periods()[0], "1|20200101|20211231|50");
}

TEST_F(Periods, RequiredFieldsInTheirOrder)
{
    const struct {
        int field;
        const char* text;
        int cursor;
    } cases[] = {
        {bhsatz::bh_stell, "Bitte zunächst <Beihilfestelle> auswählen!"_cp850, m10::office},
        {bhsatz::von, "<Anspruch ab> fehlt!", m10::begin},
        {bhsatz::bu_land_s, "<Bundesland> fehlt!", m10::state_button},
        {bhsatz::abr_typ_s, "<Erstattungs-Typ> fehlt!", m10::type_button},
    };
    // Each round starts from a complete period and empties one field, so the message can come from
    // that field alone. State and type are picked by button, so the cursor goes to the button.
    for (const auto& c : cases) {
        on_mask(20230101, 0);
        if (c.field == bhsatz::bh_stell || c.field == bhsatz::von)
            set_field_number(dd_bhsatz, c.field, 0);
        else
            set_field(dd_bhsatz, c.field, "");
        save();
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
        EXPECT_EQ(current_field, c.cursor);
    }
    EXPECT_TRUE(periods().empty());
}

TEST_F(Periods, DeleteIsRefusedWhileThePersonHasReceipts)
{
    period(1, 20200101, 0);
    // The receipt carries 2019 and the period begins in 2020, yet it blocks the delete: what
    // counts is the person, not the period's dates.
    store(dd_abr, {{abr::bel_kj, 2019}, {abr::bel_nr, 4}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"}});
    on_mask(20200101, 0, 50);
    app_dispatch(69);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "<1> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850});
    EXPECT_EQ(periods().size(), 1u);

    fill(dd_abr, {{abr::bel_kj, 2019}, {abr::bel_nr, 4}});
    // The key fields alone are filled, so the receipt is read before it is deleted.
    ASSERT_TRUE(md_read(dd_abr));
    ASSERT_TRUE(md_delete(dd_abr));
    on_mask(20200101, 0, 50);
    forget_messages();
    // The key is for the delete's question. The refused delete above had none queued, because the
    // refusal comes before any question.
    keys({wolm::key_return});
    app_dispatch(69);
    EXPECT_EQ(shown(), std::vector<std::string>{"Satz wurde gelöscht!"_cp850});
    EXPECT_TRUE(periods().empty());
}

TEST_F(Periods, ContractIsCopiedUnderItsBuiltNameAndOpenedAsOneArgument)
{
    // A period not stored yet takes no document.
    on_mask(20240101, 0);
    app_dispatch(64);
    EXPECT_EQ(shown(), std::vector<std::string>{"Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850});

    save();
    // The copy's name is built from this text and the begin: "ß" becomes "ss", "ö" becomes "oe",
    // and comma and blank become one hyphen.
    set_text(NAME_s, "Weiß, Jörg"_cp850);
    // Quotes, blank and semicolon would be split or interpreted by a shell. Nothing of this name
    // but its ".pdf" shows up in the stored one.
    const std::string source = dir.file("Scan \"x\"; rm -rf.pdf");
    startup_test::write_file_bytes(source, "%PDF contract");
    plat::test::dialog_answer answer;
    answer.choose = true;
    answer.paths = {source};
    plat::test::queue_dialog_answer(answer);
    forget_messages();
    app_dispatch(64);
    const std::string stored = "Weiss-Joerg-Beihilfest-20240101.pdf";
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::vertrag_s), stored);
    const std::string folder = dir.file("Vertraege/1-000-Beihil-20240101/");
    EXPECT_EQ(startup_test::read_file_bytes(folder + stored), "%PDF contract");
    EXPECT_EQ(shown(), std::vector<std::string>{"Copy wurde erfolgreich durchgeführt"_cp850});
    // The copy puts the link on the mask; this second save of the same period writes it to the
    // stored row.
    save();
    EXPECT_EQ(records(dd_bhsatz, {bhsatz::vertrag_s}), std::vector<std::string>{stored});

    // Opening it hands the path to the desktop's opener as its one argument.
    const std::string opened = opened_by([] {
        app_dispatch(65);
        EXPECT_EQ(call_result, 0);
    });
    EXPECT_EQ(opened, "1|" + folder + stored + "\n");

    // Cancelled: the link goes after "Ja".
    keys({wolm::key_return});
    app_dispatch(64);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::vertrag_s), "");
}

TEST_F(Periods, TypeBeihilfeDropsTheContractAndTheOfficeWaitsForItsOwnPick)
{
    app_dispatch(899);  // the set-up's reimbursement types
    ASSERT_EQ(records(dd_typ2, {typ2::typ1_s, typ2::typ2_s}),
              (std::vector<std::string>{"BHTYP|BEIHI", "BHTYP|KOERS"}));
    // The partner record loaded last is no office of the period.
    fill(dd_bhsatz, {{bhsatz::vertrag_s, "Vertrag.pdf"}});
    keys({'B', 'E', 'I', 'H', 'I', wolm::key_return});
    // The typed letters pick the type in the list and Return takes it. Office 9 is still the
    // loaded partner from the set-up, yet the period's office must stay 0 and the cursor goes to
    // the office button.
    app_dispatch(57);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::abr_typ_s), "BEIHI");
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::vertrag_s), "");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 0);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bh_stell), 0);
    EXPECT_EQ(current_field, m10::office_button);

    keys({'K', 'O', 'E', 'R', 'S', wolm::key_return});
    app_dispatch(57);
    EXPECT_EQ(field_trimmed(dd_bhsatz, bhsatz::abr_typ_s), "KOERS");
    // "KOERS" sets the rate to 100 by itself, whereas "BEIHI" left it at 0 to be filled in.
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 100);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bh_stell), 0);
    EXPECT_EQ(keys_left(), 0);
}

} // namespace
