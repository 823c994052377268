// What the user types into number and date fields is taken as typed or
// refused, never rebuilt or cut, through the program's real entry:
// - M9's Geburtsdatum clicked in its middle and 31021970 typed: the digits
//   overtype the date from the cursor on; the full field is not left by
//   itself, so no digit lands in Amtsbezeichnung, and the date is not
//   "completed" into another one.
// - M11's BLZ (eight digits) given 1234567890123, and M15's net amount
//   (seven places before the decimals) given 123456789012: the digits
//   beyond the field are refused with "Feldende"; the leading ones stay.
#include <gtest/gtest.h>

#include <string>

#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"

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
            type("31021970");
        }),
        at(m9_index, [] {
            trace << "field " << qz4::current_field << " birth " << n(qz4::dd_bempf, qz4::bempf::geb_dat)
                  << " office [" << f(qz4::dd_bempf, qz4::bempf::amt_bez_s) << "]" << std::endl;
        }),
        leave_all(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // 31021 over "00.0|0.0000", the rest refused: 00.03.1021 (stored in
    // year-month-day order), not left, not completed; the exit's check then
    // refuses the impossible date.
    EXPECT_NE(t.find("field 13 birth 10210300 office []"), std::string::npos) << t;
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

} // namespace
