// The system-values mask M44 on real windows and data files, for one key
// with the periods 01.01.2020 - 31.12.2020 and 01.01.2021 (open): the
// valid-from and valid-to checks and the save by one overlap rule, a
// picked period going on at its valid-to date, deleting without a
// question, and saving the same valid-from date twice.
#include "price_masks_fixture.h"

#include "app/prices/system_values_catalogue.h"
#include "app/prices/system_values_mask.h"
#include "runtime/cp850_text.h"

namespace {

using namespace price_test;
using namespace own_mask_test;
using namespace wolm::literals;

class SystemValues : public PriceMasks {
protected:
    void SetUp() override
    {
        PriceMasks::SetUp();
        set_text(Z_TYP_s, "SYBHP");
        set_text(Z_UTYP_s, "KMVER");
        set_text(Z_UUTYP_s, "PKW");
        set_text(Z_KEY_s, "1");
        set_text(M44_TITEL_s, "KM-Vergütung"_cp850);
        set_text(Z_WERT1_s, "Betrag");
        caller_mask_number = 26;
    }
    static void add_value(int32_t from, int32_t to, int64_t cents)
    {
        app_init_record(dd_zeit);
        set_field(dd_zeit, zeit::typ_s, "SYBHP");
        set_field(dd_zeit, zeit::utyp_s, "KMVER");
        set_field(dd_zeit, zeit::uutyp_s, "PKW");
        set_field(dd_zeit, zeit::key1_s, "1");
        set_field_date(dd_zeit, zeit::g_ab, from);
        set_field_date(dd_zeit, zeit::g_bis, to);
        set_field_units(dd_zeit, zeit::wert1, cents);
        ASSERT_TRUE(write_with_reread(dd_zeit));
    }
    static std::string values()
    {
        std::string t;
        app_init_record(dd_zeit);
        wolm::__db_start(1, dd_zeit, 0);
        while (wolm::status_pair.code == 0) {
            t += std::to_string(field_date(dd_zeit, zeit::g_ab)) + "-" + std::to_string(field_date(dd_zeit, zeit::g_bis)) +
                 ":" + std::to_string(field_units(dd_zeit, zeit::wert1)) + " ";
            wolm::__db_read_next(1, dd_zeit, 0);
        }
        return t;
    }
    // The last message shown, or "".
    static std::string last_shown() { return app_test::messages.empty() ? "" : app_test::messages.back().text; }
    // Steps: the valid-from date typed (a full date leaves the field).
    static void from_date(const std::string& date)
    {
        steps.push_back([date] {
            app_test::messages.clear();
            G_AB = 0;
            G_BIS = 0;
            keys({wolm::key_tab});
            type(date);
        });
    }
};

TEST_F(SystemValues, StartIsCheckedAgainstEarlierAndLaterPeriods)
{
    add_value(20200101, 20201231, 30);
    add_value(20210101, 0, 35);
    steps.push_back([this] {
        EXPECT_EQ(current_field, m44::period_button);
        // The caption, as wide as its field.
        EXPECT_EQ(text_of(Z_WERT1_s), "KM-Vergütung "_cp850);
        picture("m44_system_values.png", 0);
    });
    from_date("01072021");
    steps.push_back([] {
        // The open period of 2021 overlaps; the cursor stays.
        EXPECT_EQ(last_shown(), "Zeitüberschneidung mit vorhandener Zeit "_cp850 + std::string("\r\n") +
                                    "vom  <01.01.2021> bis = <00.00.00>");
        EXPECT_EQ(current_field, m44::valid_from);
        app_test::messages.clear();
        type("31122020");  // the day the closed period ends
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "Zeitüberschneidung mit vorhandener Zeit "_cp850 + std::string("\r\n") +
                                    "vom  <01.01.2020> bis = <31.12.2020>");
        app_test::messages.clear();
        type("01012021");  // the open period's own start: it is the period edited
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "");
        EXPECT_EQ(current_field, m44::valid_to);
        keys({wolm::key_escape});
    });
    run_mask(m44_index);
}

TEST_F(SystemValues, EndIsCheckedAndTheSaveRefusesWhatTheFieldsRefuse)
{
    add_value(20220101, 20221231, 30);
    from_date("01012021");
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "");
        EXPECT_EQ(current_field, m44::valid_to);
        keys({wolm::key_return});  // open-ended before a closed later period
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "");
        EXPECT_EQ(current_field, m44::amount);
        type("0,40");  // both decimals typed: the field is left
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m44::write);
        keys({wolm::key_shift_tab, wolm::key_shift_tab});
        type("01012022");  // ends on the later period's start
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "Zeitüberschneidung mit Fehlersatz "_cp850 + std::string("\r\n") +
                                    "01.01.2022-31.12.2022");
        EXPECT_EQ(current_field, m44::valid_to);
        type("31122021");
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m44::amount);
        click(m44::write);
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "Datensatz wurde gespeichert");
        EXPECT_EQ(values(), "20210101-20211231:40 20220101-20221231:30 ");
        keys({wolm::key_shift_tab});
        type("0,45");
    });
    steps.push_back([] { keys({wolm::key_return}); });  // the same valid-from date again
    steps.push_back([] {
        EXPECT_EQ(values(), "20210101-20211231:45 20220101-20221231:30 ");
        keys({wolm::key_escape});
    });
    run_mask(m44_index);
    // The catalogue entries of the key's type and subtype were made.
    app_init_record(dd_typ2);
    code_entry_set(2, {"SYBHP", "KMVER"}, "");
    EXPECT_TRUE(code_entry_read(2));

    // The save itself checks the period: values that never passed the
    // fields (a picked period, a field not left) are refused there.
    current_mask = m44_index;
    app_test::messages.clear();
    G_AB = 20210601;
    G_BIS = 0;
    WERT1 = 1;
    app_dispatch(364);
    EXPECT_EQ(shown(), std::vector<std::string>{"Zeitüberschneidung mit Fehlersatz "_cp850 + std::string("\r\n") +
                                                "01.01.2021-31.12.2021"});
    EXPECT_EQ(values(), "20210101-20211231:45 20220101-20221231:30 ");
    G_AB = 20230101;
    G_BIS = 20221231;
    app_dispatch(364);
    EXPECT_EQ(last_shown(), "<Gültig bis> ist kleiner als <Gültig ab>!"_cp850);
    G_BIS = 0;
    app_dispatch(364);
    EXPECT_EQ(values(), "20210101-20211231:45 20220101-20221231:30 20230101-0:100 ");
}

TEST_F(SystemValues, PickedPeriodGoesOnAtItsEndAndIsDeletedUnasked)
{
    add_value(20200101, 20201231, 30);
    add_value(20210101, 0, 35);
    steps.push_back([] { click(m44::period_button); });
    steps.push_back([] { keys({wolm::key_down, wolm::key_return}); });
    steps.push_back([] {
        EXPECT_EQ(G_AB, 20210101);
        EXPECT_EQ(G_BIS, 0);
        EXPECT_DOUBLE_EQ(WERT1, 0.35);
        EXPECT_EQ(current_field, m44::valid_to);
        app_test::messages.clear();
        keys({wolm::key_return});  // the edited period is no overlap of its own
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "");
        click(m44::erase);
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "Datensatz wurde gelöscht!"_cp850);
        EXPECT_EQ(values(), "20200101-20201231:30 ");
        click(m44::erase);  // shown again: no longer stored
    });
    steps.push_back([] {
        EXPECT_EQ(last_shown(), "Bitte zunächst einen gültigen Satz auswählen!"_cp850);
        EXPECT_EQ(current_field, m44::period_button);
        keys({wolm::key_escape});
    });
    run_mask(m44_index);
}

} // namespace
