// The conditions of the position query: what the mask's init brings back
// from the settings (the operator of the year too), the operator toggles,
// the picks kept or deleted on a cancel, a family pick that clears insurer
// and tariff on the mask only, the position list of each contract, the
// list of all positions with the receipt of one of them, and the clean-up
// button that changes nothing.
#include "tests/app/admin/list_click.h"
#include "tests/app/admin/position_query_fixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/settings_keys.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace position_query_test;
using namespace wolm::literals;

// Tests the condition routines of M38 by their numbers: 314 fills the mask from the settings, 316
// picks the household, and from 317 to 330 each of the conditions 1 to 7 has a pick followed by
// its operator toggle. The mask variables and the settings file hold the same conditions
// separately, so a test changes one side and compares the other, often by running 314 again. Input
// for a list is queued with then() before run() starts the routine that opens it.
class PositionQueryConditions : public PositionQueryMask {
protected:
    // Writes the seven operators in brackets, then the six text values and the year as a number,
    // each after a "|". Nothing is trimmed, so field widths and empty operators can be seen.
    static std::string shown_conditions()
    {
        std::string s;
        for (const wolm::str_obj* op : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s,
                                        &H_BED_7_s})
            s += "[" + text_of(*op) + "]";
        for (const wolm::str_obj* v : {&SEL_WERT_1_s, &SEL_WERT_2_s, &SEL_WERT_3_s, &SEL_WERT_4_s, &SEL_WERT_5_s,
                                       &SEL_WERT_6_s})
            s += "|" + text_of(*v);
        return s + "|" + md_number_text(SEL_WERT_7);
    }
    // One service type with one kind, and two years: the entries that the type, kind and year
    // lists need in order to open.
    static void service_kinds()
    {
        service_type("LEAKV", "Leistungen");
        store(dd_typ3, {{typ3::typ1_s, "SYLEA"}, {typ3::typ2_s, "LEAKV"}, {typ3::typ3_s, "AB"},
                        {typ3::bez_s, "Arztbehandlung"}});
        store(dd_typ2, {{typ2::typ1_s, "SYSKJ"}, {typ2::typ2_s, "2024"}});
        store(dd_typ2, {{typ2::typ1_s, "SYSKJ"}, {typ2::typ2_s, "2025"}});
    }
};

TEST_F(PositionQueryConditions, InitBringsBackTheStoredConditions)
{
    households_with_receipts();
    service_kinds();
    // Operators 2, 4 and 5 are left out on purpose; they must come back empty and not as "=" or as
    // a neighbour's "#".
    const std::map<setting, const char*> stored = {
        {setting::query_value_0, "1"},        {setting::query_value_1, "E00"},
        {setting::query_operator_1, "#"},     {setting::query_value_2, "A1"},
        {setting::query_value_3, "T1"},       {setting::query_operator_3, "="},
        {setting::query_value_4, "LEAKV"},    {setting::query_value_5, "AB"},
        {setting::query_value_6, "0012"},     {setting::query_operator_6, "#"},
        {setting::query_value_7, "2024"},     {setting::query_operator_7, "#"},
        {setting::single_positions, "J"},
    };
    for (const auto& [key, value] : stored)
        app_write_setting(key, value);
    app_dispatch(314);
    // The operators stored, none where none is stored, the year's "#"; the
    // exact values at their fields' widths.
    EXPECT_EQ(shown_conditions(), "[#][][=][][][#][#]|E00|A1        |T1             |LEAKV|AB|0012|2024");
    // Only keys are stored. The name and the descriptions below have to be looked up again, so a
    // changed record shows its new text at the next opening.
    EXPECT_EQ(text_of(NAME_s), "Weiß, Jörg"_cp850);
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 1);
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::vname_s), "Erna") << "fields 8 and 9 show the family member";
    EXPECT_EQ(text_of(SEL_WERT_BEZ_2_s), "Debeka, 56073, Koblenz");
    EXPECT_EQ(text_of(SEL_WERT_BEZ_3_s), "Beihilfetarif");
    EXPECT_EQ(trimmed(text_of(SEL_WERT_BEZ_4_s)), "Leistungen");
    EXPECT_EQ(trimmed(text_of(SEL_WERT_BEZ_5_s)), "Arztbehandlung");
    EXPECT_EQ(text_of(SEL_WERT_BEZ_6_s), "");
    EXPECT_EQ(text_of(C_M5_EINZELPOS_s), "J");
    EXPECT_EQ(text_of(B_SEL_1_s), "Familienangehöriger"_cp850);

    // Nothing stored: no household, every operator "=" but those of
    // conditions 1-6, which stay empty until toggled.
    std::filesystem::remove(user_file);
    // The mask variables still hold the values of the first init, so this also proves that a
    // missing setting empties its field and does not leave the old value standing.
    app_dispatch(314);
    EXPECT_EQ(shown_conditions(), "[][][][][][][=]|||||||0");
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 0);
}

TEST_F(PositionQueryConditions, TogglesStoreTheOperatorsForTheNextOpening)
{
    struct toggle_case {
        int routine;
        wolm::str_obj* op;
        setting key;
    } toggles[] = {
        {318, &H_BED_1_s, setting::query_operator_1}, {320, &H_BED_2_s, setting::query_operator_2},
        {322, &H_BED_3_s, setting::query_operator_3}, {324, &H_BED_4_s, setting::query_operator_4},
        {326, &H_BED_5_s, setting::query_operator_5}, {328, &H_BED_6_s, setting::query_operator_6},
        {330, &H_BED_7_s, setting::query_operator_7},
    };
    for (const toggle_case& t : toggles) {
        // An empty operator counts as "=", so the first toggle gives "#", the second "=", and the
        // third "#" again.
        set_text(*t.op, "");
        app_dispatch(t.routine);
        EXPECT_EQ(text_of(*t.op), "#") << t.routine;
        EXPECT_EQ(app_read_setting(t.key), "#") << t.routine;
        app_dispatch(t.routine);
        EXPECT_EQ(text_of(*t.op), "=") << t.routine;
        EXPECT_EQ(app_read_setting(t.key), "=") << t.routine;
        // Leaves "#" stored for all seven, a value that the init below cannot produce by default.
        app_dispatch(t.routine);
    }
    app_dispatch(314);
    // Seven operators of three characters each, "[#]", make the 21 characters compared; the values
    // behind them do not matter here.
    EXPECT_EQ(shown_conditions().substr(0, 21), "[#][#][#][#][#][#][#]");
}

TEST_F(PositionQueryConditions, CancelledPicksDeleteOrKeepTheirStoredValue)
{
    households_with_receipts();
    service_kinds();
    // The position list needs at least one entry for the type and kind set below; with an empty
    // list there would be nothing to cancel.
    store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"}, {preis::pos_s, "1"}});
    // The service type and the year keep their stored value on a cancel; the other five conditions
    // lose it.
    struct pick_case {
        int routine;
        setting key;
        bool kept;
    } picks[] = {
        {317, setting::query_value_1, false}, {319, setting::query_value_2, false},
        {321, setting::query_value_3, false}, {323, setting::query_value_4, true},
        {325, setting::query_value_5, false}, {327, setting::query_value_6, false},
        {329, setting::query_value_7, true},
    };
    for (const pick_case& p : picks) {
        fill(dd_bempf, {{bempf::bnr, 1}});
        // Later picks depend on earlier conditions, and a cancelled pick may empty its own, so all
        // of them are set afresh in each round.
        set_text(SEL_WERT_2_s, "A1        ");
        set_text(SEL_WERT_4_s, "LEAKV");
        set_text(SEL_WERT_5_s, "AB");
        // "X1" is no real value of any condition. If it is still there afterwards, the routine has
        // not touched the setting.
        app_write_setting(p.key, "X1");
        then({wolm::key_escape});
        run(p.routine);
        EXPECT_EQ(app_read_setting(p.key), p.kept ? "X1" : "") << p.routine;
    }
    // The year was cancelled last: its setting is kept, yet the mask's own value is 0. Mask and
    // file differ until the next init.
    EXPECT_EQ(SEL_WERT_7, 0);
    // Condition 0 cancelled: "0", the mask without a household.
    app_write_setting(setting::query_value_0, "1");
    then({wolm::key_escape});
    run(316);
    // The household is the exception among the picks: a cancel writes "0" and does not delete the
    // entry.
    EXPECT_EQ(app_read_setting(setting::query_value_0), "0");
    EXPECT_EQ(text_of(NAME_s), "");
}

TEST_F(PositionQueryConditions, FamilyPickClearsInsurerAndTariffOnTheMaskOnly)
{
    households_with_receipts();
    app_write_setting(setting::query_value_0, "1");
    app_write_setting(setting::query_value_2, "A1");
    app_write_setting(setting::query_value_3, "T1");
    app_dispatch(314);
    // Insurer and tariff were brought in by the init above, so there is something on the mask for
    // the pick to clear.
    then({wolm::key_down, wolm::key_return});  // "000", then "E00"
    run(317);
    EXPECT_EQ(text_of(SEL_WERT_1_s), "E00");
    // The three texts are joined, so one comparison with "" covers them all.
    EXPECT_EQ(text_of(SEL_WERT_2_s) + text_of(SEL_WERT_3_s) + text_of(SEL_WERT_BEZ_2_s), "");
    EXPECT_EQ(current_field, m38::member_operator_button);
    // The init reads the file again. That "A1" and "T1" return shows the pick left their settings
    // alone, while "E00" returns because the pick stored it.
    app_dispatch(314);
    EXPECT_EQ(text_of(SEL_WERT_2_s), "A1        ");
    EXPECT_EQ(text_of(SEL_WERT_3_s), "T1             ");
    EXPECT_EQ(text_of(SEL_WERT_1_s), "E00");
}

TEST_F(PositionQueryConditions, PositionListShowsTheContractOfTheFeeSchedule)
{
    // Every contract gets every kind, 16 records in all, so the list can narrow itself only by its
    // rule for the contract and not because records are missing.
    for (const char* contract : {"GOA", "GOZ", "PZN", "K001"})
        for (const char* kind : {"AB", "ZB", "RP", "ZE"})
            store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, kind}, {preis::vertrag_s, contract},
                             {preis::pos_s, "1"}});
    // The type is stored with its full width of five, hence the blank after "ZAHN", while the case
    // below sets it without the blank.
    store(dd_preis, {{preis::lei_typ_s, "ZAHN "}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOZ"}, {preis::pos_s, "2"}});
    const struct {
        const char* type;
        const char* kind;
        // AB leads to GOA, ZB to GOZ and RP to PZN; ZE has no contract of its own and shows all
        // four in sorted order. With the type "ZAHN" even AB leads to GOZ.
        std::vector<std::string> contracts;
    } cases[] = {
        {"LEAKV", "AB", {"GOA"}},
        {"LEAKV", "ZB", {"GOZ"}},
        {"LEAKV", "RP", {"PZN"}},
        {"LEAKV", "ZE", {"GOA", "GOZ", "K001", "PZN"}},
        {"ZAHN", "AB", {"GOZ"}},
    };
    for (const auto& c : cases) {
        set_text(SEL_WERT_4_s, c.type);
        set_text(SEL_WERT_5_s, c.kind);
        std::vector<std::string> shown;
        // The check runs while the list is open, since its state is reached through lst_db_active.
        // Rows count from 1 to filled.
        then({wolm::key_return}, [&shown] {
            const wolm::browse_state* s = wolm::lst_db_active;
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->title, "Positionsliste");
            for (int r = 1; r <= s->filled; ++r)
                shown.push_back(s->row[r].text.substr(0, 3) == "K00" ? "K001" : s->row[r].text.substr(0, 3));
        });
        run(327);
        EXPECT_EQ(shown, c.contracts) << c.type << " " << c.kind;
        EXPECT_EQ(current_field, m38::year_button);
        // Compares the stored position with the mask and not with a fixed text, so the check holds
        // for whichever row was picked.
        EXPECT_EQ(app_read_setting(setting::query_value_6), trimmed(text_of(SEL_WERT_6_s)));
    }
}

TEST_F(PositionQueryConditions, AllPositionsAndTheReceiptOfOne)
{
    // An empty file: the list returns at once, without a message.
    run(332);
    EXPECT_TRUE(waited().empty());

    households_with_receipts();
    // Filled by a step and compared after the run, when the list it describes has long been
    // closed.
    std::string receipt_list;
    // Three steps follow the nesting of the lists: the double click opens the receipt of the
    // second row, Esc closes that list, and the position list, active again, is closed by the last
    // Esc.
    then({}, [] { list_click::click_row(2, plat::test::left, plat::test::double_click); });  // 2024/1/1
    then({wolm::key_escape}, [&receipt_list] {
        const wolm::browse_state* s = wolm::lst_db_active;
        ASSERT_NE(s, nullptr);
        receipt_list = s->title + ":" + std::to_string(s->filled) + ":" + trimmed(s->row[1].text.substr(0, 10));
    });
    then({wolm::key_escape}, [] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->title, "ABRP-Datei");
    });
    run(332);
    // Title, number of rows and first name in one text: exactly one receipt, the one the clicked
    // position belongs to.
    EXPECT_EQ(receipt_list, "ABR-Datei:1:Jörg"_cp850);
    // The list's hook on event 137 must be gone once it closes, or it would act in the next list.
    EXPECT_EQ(app_event_routine(137), 0);
}

TEST_F(PositionQueryConditions, CleanUpChangesNothing)
{
    households_with_receipts();
    app_write_setting(setting::query_value_4, "LEAKV");
    // Maps the path of each file below the working folder to its bytes, so that new, deleted and
    // altered files all make two snapshots differ.
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file())
                files[e.path().string()] = test_support::read_file_bytes(e.path().string());
        return files;
    };
    const auto before = snapshot();
    run(333);
    EXPECT_EQ(waited(), (std::vector<std::string>{"nicht belegt!"}));
    // Pressed twice, because the button must answer the same way again and not only at its first
    // use.
    run(333);
    EXPECT_EQ(waited(), (std::vector<std::string>{"nicht belegt!"}));
    // Compared inside EXPECT_TRUE, so that a failure prints the short note and not the contents of
    // all files.
    EXPECT_TRUE(before == snapshot()) << "a file changed";
}

} // namespace
