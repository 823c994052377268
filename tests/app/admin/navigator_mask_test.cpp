// M37 as the menu opens it: the three picks with the buttons they enable,
// the cursor and F8 on the next button, the choices kept in the settings
// file and shown at the next opening, the household pick that forgets the
// stored member and type, a cancelled household list, and a household
// without its PKV period, whose hint closes the mask.
#include "tests/app/admin/navigator_fixture.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/frame/events.h"

namespace {

using namespace qz4;
using namespace navigator_test;
using namespace wolm::literals;
using own_mask_test::click_field;
using own_mask_test::steps;

// Plays whole sessions in M37: a test stores persons and settings, fills the shared list of steps
// with lambdas, and run_m37 opens the mask and comes back when it has closed. The steps take turns
// between the mask, where fields, buttons and settings are checked and a button is clicked, and
// the list that click opens, where only keys are sent. What a pick stores is tested by opening the
// mask a second time in the same test. Before such a second run the steps are replaced and
// next_step goes back to 0.
constexpr int f8 = 8;

// Two households, stored in the order 1 "Weiß", 2 "Roth", while the household list shows "Roth"
// first. One key_down therefore reaches household 1, and Return alone picks household 2.
class NavigatorMask : public Navigator {
protected:
    void SetUp() override
    {
        Navigator::SetUp();
        insured(1, "000", "Weiß"_cp850, "Jörg"_cp850);
        insured(1, "E00", "Weiß"_cp850, "Erna");
        insured(2, "000", "Roth", "Anna");
        // A family member who must stay out of the household list. If "K01" were listed after
        // "Roth, Anna", the single key_down in the first test would land on it instead of on
        // "Weiß".
        person(2, "K01", "Roth", "Kind");
        service_type("KV", "Krankenversicherung");
        service_type("PV", "Pflegeversicherung");
    }
    // Puts the settings into the state an earlier session would have left. An empty type stands
    // for a session that ended before a type was picked.
    static void store_choices(const char* household, const char* member, const char* type)
    {
        app_write_setting(setting::overview_main_person, household);
        app_write_setting(setting::overview_member, member);
        app_write_setting(setting::overview_service_type, type);
    }
    static std::string stored(setting s) { return app_read_setting(s); }
    static std::string shown_person()
    {
        // Joins name, household number, member code, family name and first name with "|". The code
        // is not trimmed, so an empty record reads "|0|   ||", with three blanks for the code.
        return trimmed(text_of(NAME_s)) + "|" + md_number_text(field_number(dd_bempf, bempf::bnr)) + "|" +
               field_text(dd_bempf, bempf::ber_s) + "|" + field_trimmed(dd_bempf, bempf::name_s) + "|" +
               field_trimmed(dd_bempf, bempf::vname_s);
    }
};

TEST_F(NavigatorMask, ThreePicksEnableTheButtonsAndComeBackAtTheNextOpening)
{
    steps = {
        [] {
            EXPECT_EQ(current_field, m37::main_button);
            EXPECT_FALSE(enabled(m37::member_button));
            EXPECT_FALSE(enabled(m37::receipt_button));
            click_field(m37::main_button);
        },
        [] { keys({wolm::key_down, wolm::key_return}); },  // "Roth", then "Weiß": main persons only
        [this] {
            EXPECT_EQ(current_field, m37::member_button);
            // Right after a household pick the code is already "000", but the two name fields stay
            // empty. They fill with a member pick or when the stored choice is read back at an
            // opening.
            EXPECT_EQ(shown_person(), "Weiß, Jörg|1|000||"_cp850);
            EXPECT_TRUE(enabled(m37::member_button));
            EXPECT_FALSE(enabled(m37::type_button));
            EXPECT_EQ(fkey_routine_table[f8], 709);  // F8 stays on the next button
            EXPECT_EQ(stored(setting::overview_main_person), "1");
            EXPECT_EQ(stored(setting::overview_member), "000");
            click_field(m37::member_button);
        },
        [] { keys({wolm::key_down, wolm::key_return}); },  // "000", "E00" of household 1
        [] {
            EXPECT_EQ(current_field, m37::type_button);
            EXPECT_EQ(shown_person(), "Weiß, Jörg|1|E00|Weiß|Erna"_cp850);
            // The member pick also goes into the receipt record, so that a receipt opened from
            // here already carries the member's code and first name.
            EXPECT_EQ(field_text(dd_abr, abr::bhe_ber_s), "E00");
            EXPECT_EQ(field_trimmed(dd_abr, abr::b_vname_s), "Erna");
            EXPECT_EQ(fkey_routine_table[f8], 709);
            EXPECT_EQ(stored(setting::overview_member), "E00");
            click_field(m37::type_button);
        },
        [] { keys({wolm::key_down, wolm::key_return}); },
        [] {
            EXPECT_EQ(current_field, m37::receipt_button);
            // The mask variable keeps the field width of five, "PV" and three blanks, while the
            // setting checked below holds the bare "PV".
            EXPECT_EQ(text_of(LEI_TYP_s), "PV   ");
            // "Pflegeversicherung" has 18 letters; cutting there leaves the padding behind it out
            // of the comparison.
            EXPECT_EQ(text_of(LEI_TYP_BEZ_s).substr(0, 18), "Pflegeversicherung");
            EXPECT_TRUE(enabled(m37::receipt_button));
            EXPECT_TRUE(enabled(m37::todo_button));
            EXPECT_EQ(fkey_routine_table[f8], 709);
            EXPECT_EQ(stored(setting::overview_service_type), "PV");
            keys({wolm::key_escape});
        },
    };
    // An ASSERT, because the second half reads the settings this run has to leave behind.
    ASSERT_TRUE(run_m37());
    EXPECT_TRUE(waited().empty());

    // Opened again: the entitled person in field 3, the spouse in fields
    // 5, 6 and 7, the type, and the cursor on "Beleg"; "TODO" waits for a
    // type picked in this run.
    set_text(NAME_s, "");
    // With name and record emptied, the person shown at the next opening can only come from the
    // settings file.
    app_init_record(dd_bempf);
    steps = {[] {
        EXPECT_EQ(shown_person(), "Weiß, Jörg|1|E00|Weiß|Erna"_cp850);
        EXPECT_EQ(trimmed(text_of(LEI_TYP_s)), "PV");
        EXPECT_EQ(text_of(LEI_TYP_BEZ_s).substr(0, 18), "Pflegeversicherung");
        EXPECT_EQ(current_field, m37::receipt_button);
        EXPECT_TRUE(enabled(m37::type_button));
        EXPECT_TRUE(enabled(m37::receipt_button));
        EXPECT_FALSE(enabled(m37::todo_button));
        keys({wolm::key_escape});
    }};
    // The counter still stands behind the steps of the first run; without the reset the new list
    // would not start at its first step.
    own_mask_test::next_step = 0;
    EXPECT_TRUE(run_m37());
}

TEST_F(NavigatorMask, StoredMemberWithoutTypePutsTheCursorOnTheTypeButton)
{
    // Household and member are stored without a type, so the cursor belongs on the first choice
    // still open, and "Beleg" stays disabled.
    store_choices("1", "E00", "");
    steps = {[] {
        EXPECT_EQ(shown_person(), "Weiß, Jörg|1|E00|Weiß|Erna"_cp850);
        EXPECT_EQ(current_field, m37::type_button);
        EXPECT_TRUE(enabled(m37::type_button));
        EXPECT_FALSE(enabled(m37::receipt_button));
        keys({wolm::key_escape});
    }};
    EXPECT_TRUE(run_m37());
}

TEST_F(NavigatorMask, HouseholdPickStoresTheMainCodeAndForgetsTheType)
{
    store_choices("1", "E00", "KV");
    steps = {
        [] {
            EXPECT_EQ(current_field, m37::receipt_button);
            click_field(m37::main_button);
        },
        [] { keys({wolm::key_return}); },  // "Roth"
        [] {
            // The number changes from 1 to 2 and the code from "E00" to "000": a member of the old
            // household must not survive under the new one.
            EXPECT_EQ(shown_person(), "Roth, Anna|2|000||");
            EXPECT_EQ(trimmed(text_of(LEI_TYP_s)), "");
            EXPECT_FALSE(enabled(m37::type_button));
            EXPECT_FALSE(enabled(m37::receipt_button));
            EXPECT_FALSE(enabled(m37::todo_button));
            keys({wolm::key_escape});
        },
    };
    EXPECT_TRUE(run_m37());
    EXPECT_EQ(stored(setting::overview_main_person), "2");
    EXPECT_EQ(stored(setting::overview_member), "000");
    // Searches the raw text of the file: the key itself has to be gone, not merely left with an
    // empty value.
    EXPECT_EQ(settings_text().find("M37_Leistungs_Typ"), std::string::npos) << settings_text();
}

TEST_F(NavigatorMask, CancelledHouseholdListEmptiesTheMaskWhileTheFileKeepsTheHousehold)
{
    store_choices("1", "000", "");
    steps = {
        [] { click_field(m37::main_button); },
        [] { keys({wolm::key_escape}); },
        [] {
            // The empty record as shown_person writes it: no name, number 0, a blank code of three
            // characters, no names.
            EXPECT_EQ(shown_person(), "|0|   ||");
            // F8 needs a household, so its routine 709 may not stay bound once the mask has none.
            EXPECT_NE(fkey_routine_table[f8], 709);
            EXPECT_FALSE(enabled(m37::member_button));
            keys({wolm::key_escape});
        },
    };
    EXPECT_TRUE(run_m37());
    EXPECT_EQ(stored(setting::overview_main_person), "1");

    // The cancel emptied only the mask. The file still holds household 1 with "000" and no type,
    // so this opening shows the main person with both names and waits on the type button.
    steps = {[] {
        EXPECT_EQ(shown_person(), "Weiß, Jörg|1|000|Weiß|Jörg"_cp850);
        EXPECT_EQ(current_field, m37::type_button);
        keys({wolm::key_escape});
    }};
    own_mask_test::next_step = 0;
    EXPECT_TRUE(run_m37());
}

TEST_F(NavigatorMask, HouseholdWithoutPkvPeriodGetsTheHintAndTheMaskCloses)
{
    // Household 3 gets an aid-rate period but no PKV period, so only the PKV check can object to
    // it.
    person(3, "000", "Zander", "Zoe");
    aid_period(3, "000");
    store_choices("1", "000", "KV");
    // The list reads "Roth", "Weiß", "Zander", hence two key_down. No step follows the pick,
    // because the mask closes itself after the hint.
    steps = {
        [] { click_field(m37::main_button); },
        [] { keys({wolm::key_down, wolm::key_down, wolm::key_return}); },  // "Zander"
    };
    EXPECT_TRUE(run_m37());
    EXPECT_EQ(waited(), std::vector<std::string>{
                           "Bisher kein PKV-Zeitsatz angelegt\r\n"
                           "S. Menü: <Stammdaten>,<Anspruchsberechtigte>, <PKV-Unternehmen>, <PKV-Zeitsatz>"_cp850});
    // Nothing of the pick was stored.
    EXPECT_EQ(stored(setting::overview_main_person), "1");
    // Household and type are both checked: a refused pick may neither replace the household nor
    // forget the type, as an accepted one does.
    EXPECT_EQ(stored(setting::overview_service_type), "KV");

    steps = {[] {
        EXPECT_EQ(shown_person(), "Weiß, Jörg|1|000|Weiß|Jörg"_cp850);
        keys({wolm::key_escape});
    }};
    own_mask_test::next_step = 0;
    EXPECT_TRUE(run_m37());
}

} // namespace
