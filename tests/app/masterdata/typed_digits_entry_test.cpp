// What the user types into number and date fields is taken as typed or
// refused, never rebuilt or cut, through the program's real entry:
// - M9's Geburtsdatum, empty, clicked in its middle and 31011970 typed:
//   the date is taken from its first position, as typed (the field shows
//   what it holds), and nothing lands in Amtsbezeichnung. Clicked in its
//   middle again and 3 typed, the digit overtypes the date from the cursor
//   on; the field is not left by itself, and the date is not "completed"
//   into another one.
// - M11's BLZ (eight digits) given 1234567890123, and M15's net amount
//   (seven places before the decimals) given 123456789012: the digits
//   beyond the field are refused with "Feldende"; the leading ones stay.
#include <gtest/gtest.h>

#include <string>

#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m14_contracts.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "win/status_window.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;
using qz4::m9_index;
using qz4::m11_index;

class TypedDigitsEntry : public MaskRun {};

TEST_F(TypedDigitsEntry, ADateTypedInsideTheFieldOvertypesItAndGoesNoFurther)
{
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
        to(m9_index, qz4::m9::birth),
        at(m9_index, [] {
            click_inside(qz4::m9::birth, 4);  // before the month's second digit
            type("31011970");
        }),
        at(m9_index, [] {
            trace << "field " << qz4::current_field << " birth " << n(qz4::dd_bempf, qz4::bempf::geb_dat)
                  << " office [" << f(qz4::dd_bempf, qz4::bempf::amt_bez_s) << "]" << std::endl;
            click_on_date(qz4::m9::birth, 4);  // the month's second digit, where it is shown
            type("3");
        }),
        at(m9_index, [] {
            trace << "field " << qz4::current_field << " birth " << n(qz4::dd_bempf, qz4::bempf::geb_dat)
                  << std::endl;
        }),
        leave_all(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Full, the field is left for Amtsbezeichnung (stored in
    // year-month-day order).
    EXPECT_NE(t.find("field 14 birth 19700131 office []\n"), std::string::npos) << t;
    // "3" over the month's second digit: 31.03.1970, not left.
    EXPECT_NE(t.find("field 13 birth 19700331\n"), std::string::npos) << t;
}

TEST_F(TypedDigitsEntry, ABankCodeTooLongForItsFieldKeepsItsLeadingDigits)
{
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 2})}); }},
        to(m11_index, qz4::m11::bank_code),
        at(m11_index, [] { type("1234567890123"); }),
        at(m11_index, [] {
            trace << "blz " << n(qz4::dd_part, qz4::part::blz) << std::endl;
        }),
        leave_all(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("blz 12345678\n"), std::string::npos) << t;
}

TEST_F(TypedDigitsEntry, AnAmountTooLongForItsFieldKeepsItsLeadingDigits)
{
    std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
    const std::vector<user_step> receipt = receipt_run::typed_new_receipt("123456789012");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back({[] { return msg_box_open == 1 && awaiting_input == 1 && idle(); },
                 [] {
                     trace << "netto " << n(qz4::dd_abr, qz4::abr::re_netto) << std::endl;
                     push({key_escape});
                 }});
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("netto 1234567\n"), std::string::npos) << t;
}

// After a click on a field that cannot be edited, what is typed changes no
// other field: the keys are refused with the field's message until the
// user moves on. M14: the customer number typed, a click on the locked
// monthly premium, "300" typed, saved (read back from the data file). M9:
// Dienstsitz typed, a click on the locked BLZ, "123" typed.
void write_contract(double premium = 0)
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::bis, 20241231},
                        {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, "K-1"}, {pkvzeit::erst_satz, 80},
                        {pkvzeit::mo_beit, premium}});
}

TEST_F(TypedDigitsEntry, KeysAfterAClickOnALockedFieldChangeNoOtherField)
{
    using namespace qz4;
    std::vector<user_step> s = {{on_m1_start_screen, [] { write_contract(); }}};
    const std::vector<user_step> m14 = to_m14();
    s.insert(s.end(), m14.begin(), m14.end());
    s.push_back(at(m14_index, [] { click(m14::pick); }));
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back(to(m14_index, m14::customer));
    s.push_back(at(m14_index, [] {
        type("K123");
        click_inside(m14::premium, 3);
    }));
    s.push_back(at(m14_index, [] { type("300"); }));
    s.push_back(at(m14_index, [] {
        trace << "m14 customer " << f(dd_pkvzeit, pkvzeit::ku_nr_s) << " premium " << n(dd_pkvzeit, pkvzeit::mo_beit)
              << " status [" << status_text << "]" << std::endl;
        click(m14::save);
    }));
    s.push_back(at(m14_index, [] {
        for (const std::string& r : md_test::records(dd_pkvzeit, {pkvzeit::ku_nr_s}))
            trace << "stored customer " << r << std::endl;
        push({key_escape});
    }));
    s.push_back(to(m9_index, 15));  // Dienstsitz
    s.push_back(at(m9_index, [] {
        type("Bonn");
        click_inside(m9::bank_code, 2);
    }));
    s.push_back(at(m9_index, [] { type("123"); }));
    s.push_back(at(m9_index, [] {
        trace << "m9 office " << f(dd_bempf, bempf::diensts_s) << " blz " << n(dd_bempf, bempf::blz) << " status ["
              << status_text << "]" << std::endl;
    }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m14 customer K123 premium 0 status [Feld ist nicht \x84nderbar]\n"), std::string::npos) << t;
    EXPECT_NE(t.find("message:Datensatz wurde gespeichert"), std::string::npos) << t;
    EXPECT_NE(t.find("m9 office Bonn blz 0 status [Feld ist nicht \x84nderbar]\n"), std::string::npos) << t;
    EXPECT_NE(t.find("stored customer K123\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("stored customer K123300"), std::string::npos) << t;
}

// The same with the user's hand on a real display (Xvfb with openbox): the
// keys typed and the locked field clicked by xdotool, on a stored period of
// M14, a stored person of M9 and a new person. What is typed after the click
// is refused with the field's message and lands nowhere; the stored record
// is saved (the period's customer number without "300", the person's office
// without "123" and the bank code as it was), the new person left without
// saving; the data files read back by dbfread.
void write_household()
{
    using namespace qz4;
    stored_entitled_person({{bempf::email_s, "j@example.org"},
                            {bempf::iban_s, "DE89370400440532013000"},
                            {bempf::blz, 37040044},
                            {bempf::kto_nr, 532013000},
                            {bempf::bank_s, "Commerzbank"},
                            {bempf::kto_inh_s, "Joerg Weiss"}});
    stored(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::bis, 20241231},
                        {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, "K-1"}, {pkvzeit::erst_satz, 80}});
}

struct locked_click_case {
    const char* name;
    std::vector<user_step> (*to_field)();  // to the mask, the cursor in the field typed into
    int index, typed_field, locked;
    const char* typed;
    bool save;                             // the mask's save clicked, or the mask left unsaved
    std::string (*stored)(const std::string& folder);
    const char* stored_lines;
};

std::vector<user_step> to_stored_period()
{
    using namespace qz4;
    std::vector<user_step> s = to_m14();
    s.push_back(at(m14_index, [] { click(m14::pick); }));
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back(to(m14_index, m14::customer));
    return s;
}

std::vector<user_step> to_stored_person()
{
    using namespace qz4;
    return {{on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
            at(m9_index, [] { click(m9::person_button); }),
            in_list([] { push({key_return}); }),
            to(m9_index, 15)};  // Dienstsitz
}

std::vector<user_step> to_new_person()
{
    using namespace qz4;
    return {{on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }}, to(m9_index, m9::name)};
}

std::string stored_periods(const std::string& folder)
{
    return test_support::dbf_lines(folder, "pkvzeit.dbf", "'%s|%.2f' % (r['KU_NR'].strip(), r['MO_BEIT'])");
}

std::string stored_persons(const std::string& folder)
{
    return test_support::dbf_lines(folder, "bempf.dbf",
                                   "'%s|%s|%d' % (r['NAME'].strip(), r['DIENSTS'].strip(), r['BLZ'])");
}

// What a field of the current mask holds: the editor's value while it
// stands in the field, else the field's variable.
std::string held(int field)
{
    const wolm::mask_dialog* d = levels[current_level].dialog;
    const wolm::field_var& v = field == qz4::current_field && d && d->current_value.text ? d->current_value
                                                                                         : qz4::cur_mask_tables.var[field];
    if (v.number)
        return qz4::md_number_text(*v.number);
    if (!v.text || !v.text->data)
        return "?";
    const std::string text = qz4::trimmed(std::string(v.text->data, v.text->len));
    // A number field's editor holds its digits: shown as the number.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        return std::to_string(std::stoll(text));
    return text;
}

class LockedFieldClick : public window_manager_run::WindowManagerRun,
                         public ::testing::WithParamInterface<locked_click_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

TEST_P(LockedFieldClick, KeysTypedAfterTheClickLandNowhere)
{
    using namespace display_pointer;
    const locked_click_case c = GetParam();
    std::vector<user_step> s = {{on_m1_start_screen, [] { write_household(); }}};
    const std::vector<user_step> to_field = c.to_field();
    s.insert(s.end(), to_field.begin(), to_field.end());
    s.push_back(on(c.index, [c] { type_on_display(c.typed); }));
    s.push_back(after_keys(c.index, [c] { click_on_display(c.locked); }));
    s.push_back(after_click(c.index, [] { type_on_display("123"); }));
    s.push_back(after_keys(c.index, [c] {
        trace << "cursor in " << qz4::current_field << ", typed field " << held(c.typed_field) << ", locked field "
              << held(c.locked) << ", status [" << status_text << "]" << std::endl;
        if (c.save)
            click_on_display(c.index == qz4::m14_index ? qz4::m14::save : qz4::m9::save);
    }));
    if (c.save)
        s.push_back(after_click(c.index, [] { trace << "saved" << std::endl; }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string locked_value = c.index == qz4::m14_index ? "0" : c.save ? "37040044" : "0";
    EXPECT_NE(t.find("cursor in " + std::to_string(c.typed_field) + ", typed field " + c.typed + ", locked field " +
                     locked_value + ", status [Feld ist nicht \x84nderbar]\n"),
              std::string::npos)
        << t;
    if (c.save) {
        EXPECT_NE(t.find("message:Datensatz wurde gespeichert"), std::string::npos) << t;
    }
    EXPECT_EQ(c.stored(dir.path()), c.stored_lines) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LockedFieldClick,
    ::testing::Values(locked_click_case{"M14StoredPeriod", to_stored_period, qz4::m14_index, qz4::m14::customer,
                                        qz4::m14::premium, "K123", true, stored_periods, "K123|0.00\n"},
                      locked_click_case{"M9StoredPerson", to_stored_person, qz4::m9_index, 15, qz4::m9::bank_code,
                                        "Bonn", true, stored_persons, "Weiss|Bonn|37040044\n"},
                      locked_click_case{"M9NewPerson", to_new_person, qz4::m9_index, qz4::m9::name,
                                        qz4::m9::bank_code, "Neumann", false, stored_persons, "Weiss||37040044\n"}),
    [](const ::testing::TestParamInfo<locked_click_case>& info) { return std::string(info.param.name); });

// A stored period's monthly premium (the sum of its tariffs, shown locked
// on M14), as large as the record holds, is shown and kept when the period
// is picked and saved again (read back from the data file).
TEST_F(TypedDigitsEntry, AStoredPeriodSavedAgainKeepsItsMonthlyPremium)
{
    using namespace qz4;
    std::vector<user_step> s = {{on_m1_start_screen, [] { write_contract(99999.99); }}};
    const std::vector<user_step> m14 = to_m14();
    s.insert(s.end(), m14.begin(), m14.end());
    s.push_back(at(m14_index, [] { click(m14::pick); }));
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back(at(m14_index, [] {
        trace << "m14 premium " << n(dd_pkvzeit, pkvzeit::mo_beit) << std::endl;
        click(m14::save);
    }));
    s.push_back(at(m14_index, [] {
        for (const std::string& r : md_test::records(dd_pkvzeit, {pkvzeit::mo_beit}))
            trace << "stored premium " << r << std::endl;
    }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m14 premium 99999.99\n"), std::string::npos) << t;
    EXPECT_NE(t.find("message:Datensatz wurde gespeichert"), std::string::npos) << t;
    EXPECT_NE(t.find("stored premium 99999.99\n"), std::string::npos) << t;
}

} // namespace
