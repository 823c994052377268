// The point-value mask M39 on real windows and data files, for the list
// "GOA" of the price kind "AB" at the term 01.01.2024 - 31.12.2024: RETURN
// making an empty period and F2 the missing ones of this list only; F3 and
// RETURN asking before periods with entries go; the groups' code-table
// chain made by F7 before M66, and a group toggled on the periods; the
// point value saved and points typed row after row.
#include "price_masks_fixture.h"

#include "app/prices/code_masks.h"
#include "app/prices/contract_records.h"
#include "app/prices/point_value_mask.h"
#include "mask/lst_db_state.h"
#include "runtime/cp850_text.h"

namespace {

using namespace price_test;
using namespace own_mask_test;
using namespace wolm::literals;

// The codes of the function keys follow one another from F1, so Fn is key_f1 + n - 1, for example
// F7 = key_f1 + 6.
constexpr int key_f2 = wolm::key_f1 + 1, key_f3 = wolm::key_f1 + 2, key_f7 = wolm::key_f1 + 6;

// Puts in place what M39 expects from M20: the chosen type, kind, list and term in the shared
// variables, and the code-table records loaded. Each test adds its own periods, queues its steps
// and then calls run_mask, which plays them.
class PointValues : public PriceMasks {
protected:
    void SetUp() override
    {
        PriceMasks::SetUp();
        // Three positions belong to the list "GOA" and one to "GOX". The fourth shares type and
        // kind, so only the filter by list can keep it out of the mask's rows.
        add_position("LEAKV", "AB", "GOA", "1", "Beratung");
        add_position("LEAKV", "AB", "GOA", "2", "Untersuchung");
        add_position("LEAKV", "AB", "GOA", "3", "Besuch");
        add_position("LEAKV", "AB", "GOX", "9", "andere Liste");
        set_text(LEI_TYP_s, "LEAKV");
        set_text(current_price_kind, "AB");
        set_text(PREIS_LISTE_s, "GOA");
        set_text(PREIS_LISTE_BEZ_s, "Gebührenordnung"_cp850);
        set_text(position_prices_mask_title, "Pflegen Positionen für Vertrag: GOA - Gebührenordnung"_cp850);
        // Dates are whole numbers in the form yyyymmdd, so 20240101 is 1 January 2024.
        G_AB = 20240101;
        G_BIS = 20241231;
        // What M20 left: its type and the chosen price kind.
        app_init_record(dd_typ2);
        code_entry_set(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
        app_init_record(dd_typ3);
        code_entry_set(3, {"SYLEA", "LEAKV", "AB"}, "Arzt");
    }
    // Builds on an empty period of state "A" and sets only the total and the group. Either one
    // alone makes the period count as having entries, which decides whether a deletion is asked
    // about.
    static period priced(const std::string& list, const std::string& position, int32_t from, int64_t total,
                         const std::string& group = "")
    {
        period p = empty_period("LEAKV", "AB", list, position, from, 0, "A");
        p.total = total;
        p.group = group;
        return p;
    }
    // Rows count from 1. Without an open list, or past the last filled row, the result is an empty
    // string, so a check for text fails with a message and doesn't read a missing row.
    static std::string row(int n)
    {
        return wolm::lst_db_active && n <= wolm::lst_db_active->filled ? wolm::lst_db_active->row[n].text
                                                                          : std::string();
    }
};

TEST_F(PointValues, ReturnMakesAnEmptyPeriodAndF2OnlyTheMissingOnesOfThisList)
{
    steps.push_back([] {
        // At the start the term has no period and no point value has been typed. The last test,
        // which has both, sees change_points enabled.
        EXPECT_FALSE(enabled(m39::write_point_value));
        EXPECT_FALSE(enabled(m39::change_points));
        click(m39::create_prices);
    });
    steps.push_back([this] {
        // ASSERT leaves only this step's lambda, which is enough to protect the accesses below;
        // the steps after it are still played.
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->filled, 3);  // not the position of "GOX"
        // "X" marks a position that has a period in the term, so before the first RETURN row 1
        // must not show it.
        EXPECT_EQ(row(1).find("X"), std::string::npos) << row(1);
        picture("m39_create_prices.png", 0);
        keys({wolm::key_return});
    });
    steps.push_back([this] {
        EXPECT_NE(row(1).find("X"), std::string::npos) << row(1);
        EXPECT_NE(row(1).find("01.01.2024"), std::string::npos) << row(1);
        EXPECT_EQ(wolm::lst_db_active->bar, 2);  // moved on
        const std::vector<period> p = periods();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].position, "1");
        EXPECT_EQ(p[0].state, "A");
        EXPECT_EQ(p[0].from, 20240101);
        EXPECT_EQ(p[0].to, 20241231);
        // One sum stands for six checks: the new period has neither total, count, factor, points,
        // point value nor unit price.
        EXPECT_EQ(p[0].total + p[0].count + p[0].factor + p[0].points + p[0].point_value + p[0].unit_price, 0);
        keys({key_f2});
    });
    steps.push_back([] {
        const std::vector<period> p = periods();
        ASSERT_EQ(p.size(), 3u);
        // Position 1 already had its period, so F2 adds two and the total is 3, not 4. The joined
        // text reads "GOA" + "A" + "20241231": list, state and end of the term.
        for (const period& q : p)
            EXPECT_EQ(q.list + q.state + std::to_string(q.to), "GOAA20241231") << q.position;
        keys({wolm::key_up, wolm::key_return});  // an empty period goes unasked
    });
    steps.push_back([] {
        EXPECT_EQ(periods().size(), 2u);
        keys({wolm::key_escape});
    });
    // The first ESCAPE closes the list, this one the mask, each in a step of its own.
    steps.push_back([] { keys({wolm::key_escape}); });
    run_mask(m39_index);
}

TEST_F(PointValues, PeriodsWithEntriesGoOnlyAfterAQuestion)
{
    // In the term and list of the mask, row 1 has entries through its total, row 2 through its
    // group, and row 3 has none. This gives the <2> in the question, although three periods are to
    // be deleted.
    add_period(priced("GOA", "1", 20240101, 1000));
    add_period(priced("GOA", "2", 20240101, 0, "G1"));
    add_period(priced("GOA", "3", 20240101, 0));
    add_period(priced("GOA", "1", 20230101, 500));  // another term
    add_period(priced("GOX", "9", 20240101, 700));  // another list
    steps.push_back([] { click(m39::create_prices); });
    steps.push_back([] { keys({wolm::key_return}); });  // row 1 has entries: asked
    steps.push_back([this] {
        EXPECT_NE(level_text().find("Soll der Datensatz gelöscht werden ?"_cp850), std::string::npos) << level_text();
        keys({wolm::key_return});  // "Nein"
    });
    steps.push_back([] {
        EXPECT_EQ(periods().size(), 5u);
        keys({key_f3});
    });
    steps.push_back([this] {
        const std::string t = level_text();
        EXPECT_NE(t.find("Es ist/sind <2> Zeitsätze mit Eintragungenvorhanden!"_cp850), std::string::npos) << t;
        EXPECT_NE(t.find("Sollen alle Datensätze dennoch gelöscht werden ?"_cp850), std::string::npos) << t;
        picture("m39_delete_all_question.png", 0);
        keys({wolm::key_return});  // "Nein"
    });
    steps.push_back([] {
        EXPECT_EQ(periods().size(), 5u);
        keys({key_f3});
    });
    steps.push_back([] { keys({'j'}); });
    steps.push_back([this] {
        const std::vector<period> p = periods();
        // 5 periods less the 3 of this list and term leave 2. The one without entries goes
        // together with the others.
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].list + p[0].position + std::to_string(p[0].from), "GOA120230101");
        EXPECT_EQ(p[1].list + p[1].position + std::to_string(p[1].from), "GOX920240101");
        EXPECT_EQ(row(1).find("X"), std::string::npos) << row(1);
        // None has entries now: F3 asks the plain question.
        keys({key_f2});
    });
    steps.push_back([] { keys({key_f3}); });
    steps.push_back([this] {
        EXPECT_NE(level_text().find("Soll der Datensatz gelöscht werden ?"_cp850), std::string::npos) << level_text();
        EXPECT_EQ(level_text().find("Eintragungen"), std::string::npos);
        keys({'j'});
    });
    steps.push_back([] {
        // F2 had made three empty periods again, 2 + 3 = 5, and F3 removed just these.
        EXPECT_EQ(periods().size(), 2u);
        keys({wolm::key_escape});
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    run_mask(m39_index);
}

TEST_F(PointValues, F7MakesTheGroupChainBeforeM66AndAGroupIsToggledOnThePeriods)
{
    add_period(priced("GOA", "1", 20240101, 0));
    add_period(priced("GOA", "2", 20240101, 0));
    // No entry of the top level exists yet, so what M66 finds later must have been made by F7.
    ASSERT_EQ(count(dd_typ1), 0);
    app_init_record(dd_typ2);
    code_entry_set(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
    steps.push_back([] {
        EXPECT_EQ(current_field, m39::create_prices);
        keys({wolm::key_tab});
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m39::group_button);
        keys({key_f7});
    });
    steps.push_back([this] {
        // In M66: the chain exists, the level-4 entry is the list's.
        EXPECT_EQ(current_mask, m66_index);
        EXPECT_EQ(code_children(2, {"LEAKV"}).size(), 1u);
        EXPECT_EQ(code_children(3, {"LEAKV", "AB"}).size(), 1u);
        const std::vector<code_entry> lists = code_children(4, {"LEAKV", "AB", "LEGRU"});
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].code, "GOA");
        EXPECT_EQ(lists[0].text, "System-Leistungsarten-Gruppe");
        app_init_record(dd_typ1);
        code_entry_set(1, {"LEAKV"}, "");
        EXPECT_TRUE(code_entry_read(1));
        set_contract_record_key(group_record, 0);
        picture("m66_groups.png", 0);
        keys({wolm::key_tab});
        // Types the group's code and its text, each ended with RETURN; the next step finds the
        // cursor on field 8.
        type("G1\rGruppe eins\r");
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, 8);
        keys({wolm::key_return});
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    steps.push_back([] {
        EXPECT_EQ(current_mask, m39_index);
        // Leaving M66 hands the new group to M39, where it stands ready to be assigned without
        // being chosen again.
        EXPECT_EQ(trimmed(text_of(LEI_A_GRUPP_s)), "G1");
        EXPECT_EQ(trimmed(text_of(LEI_A_GRUPP_BEZ_s)), "Gruppe eins");
        // The type and kind M20 left are back.
        EXPECT_EQ(field_trimmed(dd_typ2, typ2::typ1_s), "SYLEA");
        EXPECT_EQ(field_trimmed(dd_typ3, typ3::typ3_s), "AB");
        click(m39::assign_group);
    });
    steps.push_back([this] {
        // Only positions with a period in the term are listed: position 3 has none, so there are 2
        // rows here against 3 when creating prices.
        EXPECT_EQ(wolm::lst_db_active->filled, 2);
        keys({wolm::key_return});
    });
    steps.push_back([] { keys({wolm::key_return}); });
    steps.push_back([this] {
        EXPECT_NE(row(1).find("G1"), std::string::npos) << row(1);
        picture("m39_groups.png", 0);
        // Two RETURNs gave both rows the group "G1". Up leads back to row 1, where the next RETURN
        // takes it off, so the end result is an empty group for position 1 and "G1" for position
        // 2.
        keys({wolm::key_up});
    });
    steps.push_back([] { keys({wolm::key_return}); });  // the group taken off again
    steps.push_back([] { keys({wolm::key_escape}); });
    steps.push_back([] { keys({wolm::key_escape}); });
    run_mask(m39_index);
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].group, "");
    EXPECT_EQ(p[1].group, "G1");
}

TEST_F(PointValues, PointValueIsSavedAndPointsAreTypedRowAfterRow)
{
    add_period(priced("GOA", "1", 20240101, 0));
    // The total of 999 is there to be cleared: typing 0 points for this row later must bring all
    // its amounts to 0.
    add_period(priced("GOA", "2", 20240101, 999));
    steps.push_back([] {
        keys({wolm::key_tab, wolm::key_tab, wolm::key_tab, wolm::key_tab});
        type("0,058287\r");
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m39::write_point_value);
        EXPECT_TRUE(enabled(m39::change_points));
        keys({wolm::key_return});
    });
    steps.push_back([] {
        ASSERT_TRUE(read_contract_record(point_value_record, 20240101));
        // The stored text joins the date and the value with a semicolon. The value has a decimal
        // point, although it was typed with a comma.
        EXPECT_EQ(field_trimmed(dd_typ5, typ5::bez_s), "20240101;0.058287");
        click(m39::change_points);
    });
    steps.push_back([] { keys({wolm::key_return}); });  // the points of row 1
    steps.push_back([] {
        type("183");
        // Down ends the input of row 1, which computes and stores its price, and opens the points
        // of row 2.
        keys({wolm::key_down});
    });
    steps.push_back([this] {
        // Row 2's points are open for input.
        EXPECT_EQ(wolm::lst_db_active->bar, 2);
        // 183 points x 0.058287 = 10.666521, rounded to the cent 10.67, shown with six decimals.
        EXPECT_NE(row(1).find("10,670000"), std::string::npos) << row(1);
        picture("m39_points.png", 0);
        type("0\r");
    });
    // At the last row the pushed Down is refused with the beep, which
    // empties the type-ahead: the list waits on the row.
    steps.push_back([] {
        EXPECT_NE(wolm::lst_db_active, nullptr);
        keys({wolm::key_escape});
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    run_mask(m39_index);
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].points, 183);
    // Unit price and factor are whole numbers with six decimals implied: 10.67 is 10670000 and a
    // factor of 1 is 1000000. The total is in cents, 1067.
    EXPECT_EQ(p[0].unit_price, 10670000);
    EXPECT_EQ(p[0].total, 1067);
    EXPECT_EQ(p[0].count, 1);
    EXPECT_EQ(p[0].factor, 1000000);
    // 0.058287 is 5.8287 cents, and with six decimals implied 5828700.
    EXPECT_EQ(p[0].point_value, 5828700);  // cents per point
    EXPECT_EQ(p[1].points + p[1].unit_price + p[1].total + p[1].count + p[1].factor + p[1].point_value, 0);

    // Opened again, the term's point value is there.
    M39_PUW = 0;
    // M39_PUW was set to 0 just before, so the value seen here can only come from the stored
    // record of the term.
    steps = {[] {
        EXPECT_DOUBLE_EQ(M39_PUW, 0.058287);
        keys({wolm::key_escape});
    }};
    // The first run has counted this up past its own steps; the new list has to be played from its
    // beginning.
    next_step = 0;
    run_mask(m39_index);
}

} // namespace
