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
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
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
