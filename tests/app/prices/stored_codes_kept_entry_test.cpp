// The stored service kinds and contract data keep what they hold, walked as
// a user does through the program's real entry on an X server (Xvfb) with a
// window manager (openbox), the buttons clicked by the pointer (xdotool):
// a kind another mask left in its record is not saved over the stored one
// by M13 (Positionen: type, kind, F7 on the list and back, then
// Leistungsarten: type picked, "Speichern"); a kind that price positions,
// their periods and a provider's contract still name is kept when M45
// (F7 on the price kind in Positionen) is asked to delete it, and the
// message says by what; M31 opened without a price kind stores no term
// under empty codes. The TYP3 and TYP5 files are read back by an
// independent reader (python3-dbfread) after the program ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_current.h"
#include "app/prices/code_masks.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/service_kind_masks.h"
#include "db/db_file_ops.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;
using display_pointer::click_on_display;

constexpr int key_f7 = key_f1 + 6;
constexpr int m13_type_button = 1, m13_write = 7;
constexpr int m45_kind_button = 4, m45_delete = 8;

user_step shown_at(int index, std::function<void()> act)
{
    return {[index] { return mask_waits(index) && display_pointer::waiting_window_managed(); }, std::move(act)};
}
bool at_field(int index, int field) { return mask_waits(index) && qz4::current_field == field; }
user_step menu(const std::vector<int>& path)
{
    return {on_start_screen, [path] { push({program_driver::menu_item_key(path)}); }};
}
// A message is shown (the tick answers it).
user_step message_shown()
{
    return {[] { return msg_box_open == 1; }, [] {}};
}

// Positionen: type LEAKV picked, then kind AB.
std::vector<user_step> type_and_kind_picked()
{
    const int m20 = qz4::m20_index;
    return {
        menu({1, 4}),
        shown_at(m20, [] { click_on_display(qz4::m20::type_button); }),
        in_list([] { type("LEAKV\r"); }),
        {[] { return at_field(qz4::m20_index, qz4::m20::kind_button); }, [] { click(qz4::m20::kind_button); }},
        in_list([] { type("AB\r"); }),
    };
}

std::vector<user_step> stale_kind_not_saved()
{
    std::vector<user_step> s = type_and_kind_picked();
    const int m13 = qz4::m13_index;
    for (user_step& step : std::vector<user_step>{
             // F7 on the list button, the lists' mask left at once, then
             // Positionen.
             {[] { return at_field(qz4::m20_index, qz4::m20::list_button); }, [] { push({key_f7}); }},
             at(qz4::m64_index, [] { push({key_escape}); }),
             at(qz4::m20_index, [] { push({key_escape}); }),
             menu({1, 3}),
             shown_at(m13,
                      [] {
                          trace << "m13 opened with kind '" << qz4::field_trimmed(qz4::dd_typ3, qz4::typ3::typ3_s) << "'"
                                << std::endl;
                          click_on_display(m13_type_button);
                      }),
             in_list([] { type("LEAKV\r"); }),
             shown_at(m13, [] { click_on_display(m13_write); }),
             message_shown(),
             at(m13, [] { push({key_escape}); }),
         })
        s.push_back(step);
    return s;
}

std::vector<user_step> kind_in_use_kept()
{
    std::vector<user_step> s = type_and_kind_picked();
    const int m45 = qz4::m45_index;
    for (user_step& step : std::vector<user_step>{
             // Back on the kind's button: F7 opens M45 on the type's kinds.
             {[] { return at_field(qz4::m20_index, qz4::m20::list_button); }, [] { push({key_shift_tab}); }},
             {[] { return at_field(qz4::m20_index, qz4::m20::kind_button); }, [] { push({key_f7}); }},
             shown_at(m45, [] { click_on_display(m45_kind_button); }),
             in_list([] { type("AB\r"); }),
             shown_at(m45,
                      [] {
                          trace << "m45 shows " << qz4::field_trimmed(qz4::dd_typ3, qz4::typ3::typ3_s) << std::endl;
                          click_on_display(m45_delete);
                      }),
             message_shown(),
             at(m45, [] { push({key_escape}); }),
             at(qz4::m20_index, [] { push({key_escape}); }),
         })
        s.push_back(step);
    return s;
}

int typ5_records() { return db_file_ops.count[qz4::dd_typ5](qz4::dd_typ5); }
int typ5_before = 0;

std::vector<user_step> term_without_kind_not_saved()
{
    const int m20 = qz4::m20_index, m31 = qz4::m31_index;
    return {
        menu({1, 4}),
        shown_at(m20, [] { click_on_display(qz4::m20::type_button); }),
        in_list([] { type("LEAKV\r"); }),
        // No price kind: straight to "Bearbeiten Vertrag und Preise".
        shown_at(m20, [] { click_on_display(qz4::m20::contract); }),
        shown_at(m31, [] {
            trace << "m31 title " << plat::window_title(levels[current_level].window) << std::endl;
            click_on_display(qz4::m31::term_button);
        }),
        {[] { return at_field(qz4::m31_index, qz4::m31::term_from); },
         [] {
             type("01012025");
             push({key_return});
         }},
        {[] {
             return at_field(qz4::m31_index, qz4::m31::term_write) && display_pointer::waiting_window_managed();
         },
         [] {
             typ5_before = typ5_records();
             click_on_display(qz4::m31::term_write);
         }},
        // Refused with a message, or stored.
        {[] { return msg_box_open == 1 || typ5_records() != typ5_before; }, [] {}},
        at(m31, [] { push({key_escape}); }),
        at(m20, [] { push({key_escape}); }),
    };
}

// The kinds of type LEAKV stored under "SYLEA" and the contract data with a
// code missing, "code|text" a line, read by dbfread.
std::string stored(const std::string& folder)
{
    return test_support::dbf_read(
        folder, "for r in table('typ3.dbf'):\n"
                "    if r['TYP1'].strip() == 'SYLEA' and r['TYP2'].strip() == 'LEAKV' and r['TYP3'].strip() == 'AB':\n"
                "        print('%s|%s' % (r['TYP3'].strip(), r['BEZ'].strip()))\n"
                "for r in table('typ5.dbf'):\n"
                "    if not (r['TYP2'].strip() and r['TYP3'].strip() and r['TYP4'].strip()):\n"
                "        print('typ5 without its codes: %s|%s|%s|%s' % (r['TYP1'], r['TYP2'], r['TYP3'], r['TYP4']))\n");
}

// The delete question ("Löschen"), were it asked, answered "Ja" as the
// user did, and the save question on leaving "Nein"; every other question
// and message as the run's tick does.
void walk_tick()
{
    static plat::Window asked = plat::no_window;
    if (msg_box_open == 1 && awaiting_input == 1 && idle() && current_level > 0 &&
        levels[current_level].window != asked) {
        const std::string title = plat::window_title(levels[current_level].window);
        if (title == "L\x94schen" || title == "A C H T U N G") {
            asked = levels[current_level].window;
            trace << "ask:" << (title == "A C H T U N G" ? "save, answered no" : "delete, answered yes") << std::endl;
            push({title == "A C H T U N G" ? 'n' : 'j'});
            return;
        }
    }
    mask_steps::tick();
}

struct walk_case {
    const char* name;
    std::vector<user_step> (*steps)();
    const char* shown;  // a line of the trace
};

class StoredCodesKeptRun : public window_manager_run::WindowManagerRun,
                           public ::testing::WithParamInterface<walk_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
};

TEST_P(StoredCodesKeptRun, WalkedOnTheDisplayAndReadBack)
{
    const walk_case c = GetParam();
    std::vector<user_step> s{{on_start_screen, [] { receipt_run::write_household_with_price_list(); }}};
    for (user_step& step : c.steps())
        s.push_back(step);
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            msg_box_observer = traced_box;
            start_program(trace, walk_tick);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("\n" + std::string(c.shown) + "\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
    EXPECT_EQ(t.find("ask:delete"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    std::string data_folder = dir.path();
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.path().filename() == "typ3.dbf" || e.path().filename() == "TYP3.DBF")
            data_folder = e.path().parent_path().string();
    EXPECT_EQ(stored(data_folder), "AB|\xc3\x84rztliche Behandlung\n") << t;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCodesKeptRun,
    ::testing::Values(
        walk_case{"AKindLeftByAnotherMaskIsNotSaved", stale_kind_not_saved,
                  "message:Bitte zun\x84" "chst <Leistungsart> eintragen!"},
        walk_case{"AKindInUseIsKept", kind_in_use_kept,
                  "message:Der Datensatz wird noch verwendet und kann nicht gel\x94scht werden: "
                  "Abrechnungspositionen 2, Positionspreise 2, Vertragszuordnungen 1"},
        walk_case{"ATermWithoutItsKindIsNotSaved", term_without_kind_not_saved, "message:<Preis-Typ> fehlt!"}),
    [](const ::testing::TestParamInfo<walk_case>& info) { return std::string(info.param.name); });

} // namespace
