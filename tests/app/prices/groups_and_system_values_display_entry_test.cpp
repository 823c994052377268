// The service-kind groups M66 and the system values M44 as a user keeps
// them, through the program's real entry on an X server (Xvfb) with a
// window manager (openbox). Each mask is opened inside the running program
// as its opener opens it (M66 with a price list's codes, M44 with the key of
// the kilometre allowance and caller 26). A new entry is typed and saved by
// keys, the mask reopened and the entry picked and shown; a stored entry is
// deleted by the pointer driven on the display (xdotool) onto "Löschen":
// refused, naming the price periods, while periods are given to the group,
// and gone when nothing uses it; typed and left by Esc, the mask asks, and
// "Nein" stores nothing. The TYP5 and ZEIT files are read back by an
// independent reader (python3-dbfread) after the program ended.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/prices/code_masks.h"
#include "app/prices/price_vars.h"
#include "app/prices/system_values_catalogue.h"
#include "app/prices/system_values_mask.h"
#include "db/db_file_ops.h"
#include "mask/lst_db_state.h"
#include "mask/msg_box.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/prices/system_values_opener.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/field_controls.h"
#include "tests/support/tools.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;

constexpr int m66_pick = 5, m66_code = 6, m66_save = 8, m66_delete = 9;

// The groups G1 (given to the price period of position 1) and G2 (given to
// none) of the price list GOA of kind AB; the kilometre allowance of 2023.
void write_fixture()
{
    using namespace qz4;
    using receipt_run::store;
    for (const char* g : {"G1", "G2"})
        store(dd_typ5, {{typ5::typ1_s, "LEAKV"}, {typ5::typ2_s, "AB"}, {typ5::typ3_s, "LEGRU"}, {typ5::typ4_s, "GOA"},
                        {typ5::typ5_s, g}, {typ5::bez_s, std::string("Gruppe ") + g}});
    store(dd_preisz, {{preisz::lei_typ_s, "LEAKV"}, {preisz::typ_s, "AB"}, {preisz::vertrag_s, "GOA"},
                      {preisz::pos_s, "1"}, {preisz::g_ab, 20240101}, {preisz::lei_grup_s, "G1"}});
    store(dd_zeit, {{zeit::typ_s, "SYBHP"}, {zeit::utyp_s, "KMVER"}, {zeit::uutyp_s, "PKW"}, {zeit::key1_s, "1"},
                    {zeit::g_ab, 20230101}, {zeit::g_bis, 20231231}, {zeit::wert1, 0.2}});
}

// The openers: the parent codes, the title and the caller, then the mask
// nested; its window is closed when it returns.
void open_groups()
{
    program_driver::post_call([] {
        qz4::app_init_record(qz4::dd_typ5);
        for (const auto& [level, code] : {std::pair{1, "LEAKV"}, {2, "AB"}, {3, "LEGRU"}, {4, "GOA"}})
            qz4::set_field(qz4::dd_typ5, level, code);
        qz4::set_text(qz4::M66_TITEL_s, "Leistungsarten-Gruppe anlegen/bearbeiten");
        qz4::set_text(qz4::B_66_TYP5_s, "LEIA-Gruppe");
        qz4::app_call_mask(qz4::m66_index, temp_pool.routine_mark, nullptr, 1, 0, 0);
        __win_close(1);
        trace << "back from m66" << std::endl;
    });
}
void open_system_values()
{
    program_driver::post_call([] {
        app_test::call_system_values();
        trace << "back from m44" << std::endl;
    });
}

// The pointer driven on the display onto the middle of the field's control
// and clicked.
void click_on_display(int field)
{
    plat::Window w = levels[current_level].window;
    int x = 0, y = 0;
    const control_node* n = control_of(field);
    if (n == nullptr || !test_support::click_place(*n, w, x, y)) {
        trace << "no control for field " << field << std::endl;
        return;
    }
    plat::client_to_screen(w, x, y);
    trace << "click on field " << field << std::endl;
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// A message is shown (the driver's tick answers it).
user_step message_shown()
{
    return {[] { return msg_box_open == 1; }, [] {}};
}

bool at_field(int index, int field) { return mask_waits(index) && qz4::current_field == field; }
user_step shown_at(int index, std::function<void()> act)
{
    return {[index] { return mask_waits(index) && display_pointer::waiting_window_managed(); }, std::move(act)};
}

std::string group_shown()
{
    return "m66 shown " + qz4::field_trimmed(qz4::dd_typ5, qz4::typ5::typ5_s) + "/" +
           qz4::field_trimmed(qz4::dd_typ5, qz4::typ5::bez_s);
}

int typ5_records() { return db_file_ops.count[qz4::dd_typ5](qz4::dd_typ5); }
int typ5_before = 0;

// The steps of each case, from the start screen back to it.
std::vector<user_step> group_saved_and_shown()
{
    const int m66 = qz4::m66_index;
    return {
        {on_start_screen, open_groups},
        shown_at(m66, [] { push({key_tab}); }),
        {[] { return at_field(qz4::m66_index, m66_code); }, [] { type("G3\rGruppe drei\r"); }},
        {[] { return at_field(qz4::m66_index, m66_save); },
         [] {
             typ5_before = typ5_records();
             push({key_return});
         }},
        {[] { return mask_waits(qz4::m66_index) && typ5_records() == typ5_before + 1; }, [] { push({key_escape}); }},
        {on_start_screen, open_groups},
        shown_at(m66, [] { click_on_display(m66_pick); }),
        in_list([] { push({key_down, key_down, key_return}); }),
        at(m66, [] {
            trace << group_shown() << std::endl;
            push({key_escape});
        }),
    };
}
std::vector<user_step> group_deleted_by_pointer(int row)
{
    const int m66 = qz4::m66_index;
    return {
        {on_start_screen, open_groups},
        shown_at(m66, [] { click_on_display(m66_pick); }),
        in_list([row] {
            for (int i = 1; i < row; ++i)
                push({key_down});
            push({key_return});
        }),
        shown_at(m66, [] {
            trace << group_shown() << std::endl;
            click_on_display(m66_delete);
        }),
        message_shown(),
        // The message answered, the mask waits again.
        {[] { return mask_waits(qz4::m66_index) && display_pointer::waiting_window_managed(); }, [] { push({key_escape}); }},
    };
}
std::vector<user_step> group_typed_and_left()
{
    const int m66 = qz4::m66_index;
    return {
        {on_start_screen, open_groups},
        shown_at(m66, [] { push({key_tab}); }),
        {[] { return at_field(qz4::m66_index, m66_code); }, [] { type("G4\rGruppe vier"); }},
        {[] { return at_field(qz4::m66_index, m66_code + 1); }, [] { push({key_escape}); }},
        answer("A C H T U N G", {'n'}),
    };
}
std::vector<user_step> period_saved_and_shown()
{
    const int m44 = qz4::m44_index;
    return {
        {on_start_screen, open_system_values},
        shown_at(m44, [] {
            push({key_tab});
            type("01012024\r");
        }),
        to(m44, qz4::m44::amount),
        at(m44, [] { type("0,30\r"); }),
        {[] { return at_field(qz4::m44_index, qz4::m44::write); }, [] { push({key_return}); }},
        message_shown(),
        at(m44, [] { push({key_escape}); }),
        {on_start_screen, open_system_values},
        shown_at(m44, [] { click_on_display(qz4::m44::period_button); }),
        in_list([] { push({key_down, key_return}); }),
        at(m44,
         [] {
             trace << "m44 shown " << std::llround(qz4::G_AB) << "/" << std::llround(qz4::G_BIS) << " " << qz4::WERT1
                   << std::endl;
             push({key_escape});
         }),
    };
}
std::vector<user_step> period_deleted_by_pointer()
{
    const int m44 = qz4::m44_index;
    return {
        {on_start_screen, open_system_values},
        shown_at(m44, [] { click_on_display(qz4::m44::period_button); }),
        in_list([] { push({key_return}); }),
        {[] { return at_field(qz4::m44_index, qz4::m44::valid_to) && display_pointer::waiting_window_managed(); },
         [] { click_on_display(qz4::m44::erase); }},
        message_shown(),
        at(m44, [] { push({key_escape}); }),
    };
}
std::vector<user_step> period_typed_and_left()
{
    const int m44 = qz4::m44_index;
    return {
        {on_start_screen, open_system_values},
        shown_at(m44, [] {
            push({key_tab});
            type("01012025\r");
        }),
        to(m44, qz4::m44::amount),
        at(m44, [] { type("0,35"); }),
        at(m44, [] {
            trace << "typed, in field " << qz4::current_field << std::endl;
            push({key_escape});
        }),
        answer("A C H T U N G", {'n'}),
    };
}

// The records of the groups and of the allowance's periods, "code|text" and
// "from|to|amount" a line, read by dbfread.
std::string stored(const std::string& folder)
{
    return test_support::dbf_read(
        folder, "for r in table('typ5.dbf'):\n"
                "    if r['TYP3'].strip() == 'LEGRU':\n"
                "        print('%s|%s' % (r['TYP5'].strip(), r['BEZ'].strip()))\n"
                "for r in table('zeit.dbf'):\n"
                "    if r['TYP'].strip() == 'SYBHP' and r['UTYP'].strip() == 'KMVER' and r['UUTYP'].strip() == 'PKW':\n"
                "        print('%s|%s|%.2f' % (day(r['G_AB']), day(r['G_BIS']), r['WERT1']))\n");
}

struct walk_case {
    const char* name;
    std::vector<user_step> (*steps)();
    const char* shown;   // a line of the trace
    const char* stored;  // the groups and periods afterwards
};

class GroupsAndSystemValuesRun : public window_manager_run::WindowManagerRun,
                                 public ::testing::WithParamInterface<walk_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
};

TEST_P(GroupsAndSystemValuesRun, WalkedOnTheDisplayAndReadBack)
{
    const walk_case c = GetParam();
    std::vector<user_step> s{{on_start_screen, [] { write_fixture(); }}};
    for (user_step& step : c.steps())
        s.push_back(step);
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("\n" + std::string(c.shown) + "\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    std::string data_folder = dir.path();
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.path().filename() == "typ5.dbf" || e.path().filename() == "TYP5.DBF")
            data_folder = e.path().parent_path().string();
    EXPECT_EQ(stored(data_folder), c.stored) << t;
}

const char* const fixture_periods = "20230101|20231231|0.20\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupsAndSystemValuesRun,
    ::testing::Values(
        walk_case{"GroupNewSavedAndPickedAgain", group_saved_and_shown, "m66 shown G3/Gruppe drei",
                  "G1|Gruppe G1\nG2|Gruppe G2\nG3|Gruppe drei\n20230101|20231231|0.20\n"},
        walk_case{"GroupInUseIsKept", [] { return group_deleted_by_pointer(1); },
                  "message:Der Datensatz wird noch verwendet und kann nicht gel\x94scht werden: Positionspreise 1",
                  "G1|Gruppe G1\nG2|Gruppe G2\n20230101|20231231|0.20\n"},
        walk_case{"GroupUnusedIsDeleted", [] { return group_deleted_by_pointer(2); }, "message:Satz gel\x94scht",
                  "G1|Gruppe G1\n20230101|20231231|0.20\n"},
        walk_case{"GroupTypedThenEscAsks", group_typed_and_left, "answer:A C H T U N G",
                  "G1|Gruppe G1\nG2|Gruppe G2\n20230101|20231231|0.20\n"},
        walk_case{"PeriodNewSavedAndPickedAgain", period_saved_and_shown, "m44 shown 20240101/0 0.3",
                  "G1|Gruppe G1\nG2|Gruppe G2\n20230101|20231231|0.20\n20240101|0|0.30\n"},
        walk_case{"PeriodDeletedByPointer", period_deleted_by_pointer, "message:Datensatz wurde gel\x94scht!",
                  "G1|Gruppe G1\nG2|Gruppe G2\n"},
        walk_case{"PeriodTypedThenEscAsks", period_typed_and_left, "answer:A C H T U N G",
                  "G1|Gruppe G1\nG2|Gruppe G2\n20230101|20231231|0.20\n"}),
    [](const ::testing::TestParamInfo<walk_case>& info) { return std::string(info.param.name); });

} // namespace
