// Clicks and keys in the masks' fields, through the program's real entry:
// - In M15 a date typed short ("1002", day and month) and left by a click
//   on a later field, or on a button, is completed as RETURN completes it
//   (10.02.2025) and the click goes on; a date that is still no date
//   ("3102", 31.02.2025) keeps the cursor in its field with the program's
//   message.
// - A click on a button runs it at once, in every mask (M9, M35, M6).
// - Ctrl+A in a field shows the key help; the characters typed on while it
//   is open close it and land in the field, none is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m35_premium.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/m15_receipt_entry.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/key_code.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "win/status_window.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

class FieldClicksEntry : public MaskRun {};

constexpr int ctrl_a_key = 1;

// On M15 of a new receipt, the service kind "AB" chosen: the cursor stands
// in the invoice date.
std::vector<user_step> to_invoice_date()
{
    std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
    s.push_back(at(qz4::m15_index, [] { click(qz4::m15::kind_button); }));
    s.push_back(in_list([] { push({key_return}); }));
    return s;
}

void trace_m15_state()
{
    trace << "field " << qz4::current_field << " date " << n(qz4::dd_abr, qz4::abr::re_dat) << " status ["
          << status_text << "]" << std::endl;
}

struct date_click {
    const char* typed;
    bool on_button;  // the prescriber's button, else the invoice number's field
    const char* after;
};

class DateClickEntry : public FieldClicksEntry, public ::testing::WithParamInterface<date_click> {};

TEST_P(DateClickEntry, ADateTypedShortIsCompletedWhenAClickLeavesIt)
{
    const date_click c = GetParam();
    std::vector<user_step> s = to_invoice_date();
    s.push_back(at(qz4::m15_index, [c] {
        trace << "typed " << c.typed << " in field " << qz4::current_field << std::endl;
        type(c.typed);
    }));
    s.push_back(at(qz4::m15_index, [c] {
        if (c.on_button)
            click(qz4::m15::prescriber_button);
        else
            click_inside(qz4::m15::invoice_number, 1);
    }));
    if (c.on_button)
        s.push_back(in_list([] {
            trace << "list date " << n(qz4::dd_abr, qz4::abr::re_dat) << std::endl;
            push({key_escape});
        }));
    else
        s.push_back(at(qz4::m15_index, [] {
            trace_m15_state();
            push({key_f1 + 4});  // F5 empties the field: a date that is no date keeps even Esc
        }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(std::string("typed ") + c.typed + " in field 14\n"), std::string::npos) << t;
    EXPECT_NE(t.find(c.after), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, DateClickEntry,
    ::testing::Values(date_click{"1002", false, "field 19 date 20250210 status ["},
                      date_click{"1002", true, "list date 20250210"},
                      date_click{"3102", false, "field 14 date 20250231 status [Datum ist fehlerhaft. Format ist TTMMJJJJ]"}),
    [](const ::testing::TestParamInfo<date_click>& p) {
        return std::string("Typed") + p.param.typed + (p.param.on_button ? "ThenAButton" : "ThenAField");
    });

struct button_click {
    const char* mask;
    std::vector<int> menu_path;
    int index, button;
    const char* message;  // what the button's routine says
};

class ButtonClickEntry : public FieldClicksEntry, public ::testing::WithParamInterface<button_click> {};

// The first click on a button runs its routine, whose message comes: the
// button is not only focused.
TEST_P(ButtonClickEntry, AClickOnAButtonRunsIt)
{
    const button_click c = GetParam();
    script = {
        {on_m1_start_screen, [c] { push({program_driver::menu_item_key(c.menu_path)}); }},
        at(c.index, [c] {
            trace << c.mask << " clicked" << std::endl;
            click(c.button);
        }),
        {[] { return msg_box_open == 1 && awaiting_input == 1 && idle(); },
         [] {
             trace << "answered" << std::endl;
             push({key_return});
         }},
        leave_all(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(std::string(c.mask) + " clicked\nmessage:" + c.message), std::string::npos) << t;
    EXPECT_NE(t.find("answered\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ButtonClickEntry,
    ::testing::Values(button_click{"M9", {1, 1}, qz4::m9_index, qz4::m9::person_button,
                                   "Keinen Beihilfe-Empf\x84nger-Datensatz gefunden!"},
                      button_click{"M35", {1, 6}, qz4::m35_index, qz4::m35::compute,
                                   "Bitte ein g\x81ltiges Kalenderjahr eintragen!"},
                      button_click{"M6", {5}, qz4::m06_index, qz4::m06::import_button,
                                   "Bitte zun\x84" "chst den Quellpfad der SCAN-Dateien eintragen!"}),
    [](const ::testing::TestParamInfo<button_click>& p) { return std::string(p.param.mask); });

// Ctrl+A (the key help, as F1) between what the user types into M9's name:
// the help shows, and "cd" typed on closes it and lands in the field.
TEST_F(FieldClicksEntry, CtrlAShowsTheKeysAndKeepsWhatIsTypedOn)
{
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
        to(qz4::m9_index, qz4::m9::name),
        at(qz4::m9_index, [] {
            type("Ab");
            push({ctrl_a_key});
            type("cd\r");
        }),
        at(qz4::m9_index, [] {
            trace << "name [" << f(qz4::dd_bempf, qz4::bempf::name_s) << "] field " << qz4::current_field << std::endl;
        }),
        leave_all(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("name [Abcd] field 9\n"), std::string::npos) << t;
}

} // namespace
