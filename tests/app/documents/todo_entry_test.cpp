// The to-do list M78 and the document mask M77 through the program's real
// entry, offscreen, in a fresh working folder, with a driver window's timer
// playing the user. The first start runs the general set-up (service types
// and partner types); a household with its periods and two partners are
// written into the data files from a small fixture table.
//
// "Belege": household, member and service type are picked in M37, "TODO"
// opens M78: a task with description, principal and contractor from M11,
// target date, priority and "100 %" is saved and listed under
// "Lfd.Nummer"; F11 opens M77 for the task: a PDF is picked through the
// file dialog and saved with the title proposed, and "Dokumentauswahl" hands it to the
// desktop's opener. Everything is left, opened again, and task and
// document are shown; the screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/events.h"
#include "app/masterdata/m11_partners.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/startup_text.h"
#include "db/db_statement.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "plat/dialog_script.h"
#include "plat/clock_wait.h"
#include "plat/process.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/status_pair.h"
#include "tests/app/admin/entry_fixture.h"
#include "tests/app/documents/todo_steps.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/file_bytes.h"
#include "tests/support/wait_until.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;

using admin_entry::on_start_screen;
using todo_steps::described;
using todo_steps::partner;
using todo_steps::to_todo_list;
constexpr auto write_fixture = todo_steps::write_household;

std::string task_shown()
{
    using namespace qz4;
    const auto n = [](int f) { return md_number_text(field_number(dd_votodo, f)); };
    return n(votodo::lf) + "|" + field_trimmed(dd_votodo, votodo::beschreib_s) + "|" + n(votodo::auft_geb) + " " +
           trimmed(text_of(M78_AUFT_GEBER_s)) + "|" + n(votodo::auft_nehm) + " " + trimmed(text_of(M78_AUFT_NEHMER_s)) +
           "|" + n(votodo::ziel_dat) + "|" + n(votodo::prio) + " " + trimmed(text_of(M78_PRIO_s)) + "|" +
           n(votodo::erl_vh) + " " + field_trimmed(dd_votodo, votodo::bearb_stat_s) + " " +
           field_trimmed(dd_votodo, votodo::erl_s) + " " + n(votodo::erl_dat);
}

std::vector<user_step> concat(std::initializer_list<std::vector<user_step>> parts)
{
    std::vector<user_step> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline std::string pdf_path;

class TodoEntry : public MaskRun {};

TEST_F(TodoEntry, TaskAndItsDocumentAreSavedAndShownAgain)
{
    using namespace qz4;
    pdf_path = dir.file("Scans/Befund Röntgen-2.PDF");
    fs::create_directories(dir.file("Scans"));
    test_support::write_file_bytes(pdf_path, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    const std::string log = dir.file("opened.txt");
    const std::string opener = dir.file("opener.sh");
    test_support::write_file_bytes(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    plat::set_document_opener(opener);

    script = concat({
        {{on_start_screen, [] { write_fixture(); }}},
        to_todo_list(true),
        {at(m78_index,
            [] {
                trace << "m78 opened at " << current_field << " ref " << trimmed(text_of(REF_KEY_s)) << std::endl;
                push({key_return});  // "Lfd.Nummer": no task yet, a new one
            })},
        described("Steuerbescheid prüfen"),
        partner(0),
        {at(m78_index, [] { click(m78::contractor_button); })},
        partner(1),
        {to(m78_index, m78::target_date),
         // Return on the target date reaches "Priorität", whose list opens.
         at(m78_index, [] { type("01.04.2025\r"); }),
         in_list([] { push({key_return}); }),
         at(m78_index, [] { click(m78::completion_button); }),
         in_list([] { push({key_down, key_down, key_down, key_down, key_down, key_return}); }),
         at(m78_index,
            [] {
                trace << "m78 entered at " << current_field << " " << task_shown() << std::endl;
                click(m78::save);
            }),
         at(m78_index,
            [] {
                trace << "m78 saved " << task_shown() << std::endl;
                click(m78::number_button);
            }),
         in_list([] {
             trace << "task rows " << (lst_db_active ? lst_db_active->filled : -1) << std::endl;
             push({key_return});
         }),
         at(m78_index,
            [] {
                trace << "m78 chosen " << task_shown() << " f11=" << fkey_routine_table[11] << std::endl;
                push({key_f11});
            }),
         at(m77_index,
            [] {
                trace << "m77 opened ref " << trimmed(text_of(REF_KEY_s)) << std::endl;
                plat::test::dialog_answer answer;
                answer.choose = true;
                answer.paths = {pdf_path};
                plat::test::queue_dialog_answer(answer);
                click(m77::source_button);
            }),
         at(m77_index,
            [] {
                trace << "m77 picked " << field_trimmed(dd_vodoc, vodoc::titel_s) << " | " << text_of(DATEI_INFO_s)
                      << std::endl;
            }),
         // The proposed title is saved as it stands.
         at(m77_index, [] { click(m77::save); }),
         at(m77_index,
            [] {
                trace << "m77 saved " << field_trimmed(dd_vodoc, vodoc::titel_s) << std::endl;
                click(m77::list_button);
            }),
         in_list([] { push({key_return}); }),
         at(m77_index, [] { push({key_escape}); }),
         at(m78_index, [] { push({key_escape}); }),
         at(m37_index, [] { push({key_escape}); })},

        // Opened again: the task in the list, its document in M77.
        to_todo_list(false),
        {at(m78_index, [] { click(m78::number_button); }),
         in_list([] { push({key_return}); }),
         at(m78_index,
            [] {
                trace << "m78 again " << task_shown() << std::endl;
                picture("m78_todo.png");
                push({key_f11});
            }),
         at(m77_index, [] { click(m77::list_button); }),
         in_list([] { push({key_return}); }),
         at(m77_index,
            [] {
                trace << "m77 again " << field_trimmed(dd_vodoc, vodoc::titel_s) << " | " << text_of(DATEI_INFO_s)
                      << std::endl;
                picture("m77_documents.png");
                push({key_escape});
            }),
         at(m78_index, [] { push({key_escape}); }),
         at(m37_index, [] { push({key_escape}); }),
         ending(on_start_screen)},
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht verfügbar"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m78 opened at 2 ref BH-Empf-00000001-000-ALLGE-0-000000\n"), std::string::npos) << t;
    const std::string task = "|Steuerbescheid prüfen|4 Roth, Anna|5 Kern, Udo|20250401|1 hoch|100 03 X 20250303"_cp850;
    EXPECT_NE(t.find("m78 entered at 21 0" + task + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m78 saved 1" + task + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("task rows 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m78 chosen 1" + task + " f11=788\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m77 opened ref BH-Empf-00000001-000-ALLGE-0-000000-0001\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m77 picked Befund_Roentgen_2 | Dok-Datum="), std::string::npos) << t;
    EXPECT_NE(t.find("message:Dokumentensatz gespeichert\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m77 saved Befund_Roentgen_2\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m78 again 1" + task + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m77 again Befund_Roentgen_2 | Dok-Datum="), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;

    // One archived copy, handed twice to the opener as its one argument.
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(dir.file("Dateien/DOK_Archiv")))
        copies.push_back(e.path().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test_support::read_file_bytes(copies[0]), test_support::read_file_bytes(pdf_path));
    std::string opened;
    test_support::wait_until([&] {
        opened = test_support::read_file_bytes(log);
        return opened.size() >= 2 * (copies[0].size() + 3);
    });
    EXPECT_EQ(opened, "1|" + copies[0] + "\n1|" + copies[0] + "\n");
    for (const char* shot : {"m78_todo.png", "m77_documents.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

// From the start screen to a new task in M78: "Bescheid" typed into the
// description and Tab given, then tabbed (run in the same step).
std::vector<user_step> description_tabbed(void (*tabbed)())
{
    using namespace qz4;
    return concat({
        {{on_start_screen, [] { write_fixture(); }}},
        to_todo_list(true),
        {at(m78_index, [] { push({key_return}); })},
        {{[] {
              const control_node* edit = control_of(m78::description);
              return mask_waits(m78_index) && current_field == m78::description && edit &&
                     plat::focus_window() == edit->window;
          },
          [tabbed] {
              plat::test::type("Bescheid", control_of(m78::description)->window);
              push({key_tab});
              tabbed();
          }}},
    });
}

// The task left unsaved, back to the start screen.
std::vector<user_step> task_left()
{
    return {answer("A C H T U N G", {'n'}), at(qz4::m37_index, [] { push({key_escape}); }), ending(on_start_screen)};
}

// The cursor's field traced as "<what> at <field>" when M78 waits, then the
// task left with Escape.
user_step field_traced(const char* what)
{
    return at(qz4::m78_index, [what] {
        trace << what << " at " << qz4::current_field << std::endl;
        push({key_escape});
    });
}

std::string at_field(const char* what, int field) { return std::string(what) + " at " + std::to_string(field) + "\n"; }

// The description typed and Tab given, the focus leaves the description's
// edit and comes back to it before the program has taken the Tab (as when
// openbox made the main window active and M78 again after M78's message
// "Kein Datensatz gespeichert!" closed): the edit's event, queued behind
// the Tab, no longer takes the cursor back into the description; the Tab
// reaches "Auftraggeber".
TEST_F(TodoEntry, ATabTypedBeforeTheWindowIsActiveAgainIsKept)
{
    script = concat({description_tabbed([] {
                         // The focus to M78's window and back, before the Tab is taken.
                         const plat::Window edit = control_of(qz4::m78::description)->window;
                         plat::set_focus(levels[current_level].window);
                         while (plat::focus_window() == edit)
                             plat::pump(true);
                         plat::set_focus(edit);
                         while (plat::focus_window() != edit)
                             plat::pump(true);
                     }),
                     {field_traced("after the Tab")}, task_left()});
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(at_field("after the Tab", qz4::m78::principal_button)), std::string::npos) << t;
}

// The main window made active and then M78 again: the user clicks there and
// back, or the window manager hands the activation round after a message
// closed.
void activation_round()
{
    const plat::Window m78_window = levels[current_level].window;
    plat::activate_window(levels[0].window);
    plat::test::pump_until_idle();
    plat::activate_window(m78_window);
    while (plat::active_window() != m78_window)
        plat::pump(true);
}

// The description typed, Tab takes the cursor to "Auftraggeber", a button
// drawn by the program: the keys are the mask's there, not the description
// edit's. The window active again, the cursor stays; letters typed do not
// change the description; a click into the description takes the cursor
// back there.
TEST_F(TodoEntry, OnAButtonDrawnByTheProgramTheDescriptionLeftTakesNoKeys)
{
    using namespace qz4;
    script = concat({description_tabbed([] {}),
                     {{[] { return mask_waits(m78_index) && current_field == m78::principal_button; },
                       [] { activation_round(); }},
                      at(m78_index,
                         [] {
                             trace << "after the activation at " << current_field << std::endl;
                             plat::test::type("xy", plat::focus_window());
                             trace << "description " << plat::control_text(control_of(m78::description)->window)
                                   << std::endl;
                             click(m78::description);
                         }),
                      field_traced("after the click")},
                     task_left()});
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(at_field("after the activation", m78::principal_button)), std::string::npos) << t;
    EXPECT_NE(t.find("description Bescheid\n"), std::string::npos) << t;
    EXPECT_NE(t.find(at_field("after the click", m78::description)), std::string::npos) << t;
}

// The description typed and Tab given, the main window and M78 become active
// in turn while the program takes the Tab (as openbox did now and then after
// M78's message "Kein Datensatz gespeichert!" closed): the focus the window
// system gives back to the description's edit does not take the cursor back
// there. The round comes with the first messages handled after the field
// editor has read the Tab: the description's edit has given up the mask's
// focus state then and still holds the keyboard.
TEST_F(TodoEntry, TheWindowActiveAgainWhileTheTabIsTakenLeavesTheCursorMoved)
{
    script = concat({description_tabbed([] {
                         mask_hooks.read_key = [] {
                             const int key = __key_get();
                             if (key == key_tab) {
                                 mask_hooks.read_key = nullptr;
                                 program_driver::post_call([] {
                                     trace << "round with the description's focus state "
                                           << control_of(qz4::m78::description)->focus << std::endl;
                                     activation_round();
                                 });
                             }
                             return key;
                         };
                     }),
                     {field_traced("after the Tab")}, task_left()});
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("round with the description's focus state 0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(at_field("after the Tab", qz4::m78::principal_button)), std::string::npos) << t;
}

// An empty target date clicked in its middle takes the date typed from its
// first position, as shown while typing; a target date before the task's
// date is refused. The task is read back from the data file.
TEST_F(TodoEntry, ATargetDateClickedInItsMiddleIsTakenAsTypedAndNeverBeforeTheDate)
{
    using namespace qz4;
    auto typed_into_target = [](const char* digits) {
        return at(m78_index, [digits] {
            md_entry::click_inside(m78::target_date, 4);
            type(digits);
        });
    };
    auto target_traced = [](const char* what) {
        return at(m78_index, [what] {
            trace << what << " field " << current_field << " date " << md_number_text(field_number(dd_votodo, votodo::datum))
                  << " target " << md_number_text(field_number(dd_votodo, votodo::ziel_dat)) << std::endl;
            click(m78::save);
        });
    };
    script = concat({
        todo_steps::to_new_task("Bescheid"),
        {// Before the task's date (today, 03.03.2025): refused.
         typed_into_target("01022025"),
         target_traced("before"),
         // Emptied, clicked in its middle again, a later date typed.
         at(m78_index, [] { push({key_f1 + 4}); }),
         typed_into_target("31012027"),
         target_traced("after"),
         at(m78_index,
            [] {
                for (const std::string& r : md_test::records(dd_votodo, {votodo::beschreib_s, votodo::ziel_dat}))
                    trace << "stored " << r << std::endl;
                push({key_escape});
            }),
         at(m37_index, [] { push({key_escape}); }),
         ending(on_start_screen)},
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(" date 20250303 target 20250201\nmessage:<Zieldatum> darf nicht kleiner sein als <Datum>!\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("after field " + std::to_string(m78::priority_button) + " date 20250303 target 20270131\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("stored Bescheid|20270131\n"), std::string::npos) << t;
}

} // namespace
