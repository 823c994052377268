// The configuration dialog through the program's real entry, offscreen, in
// a fresh working folder: on the start screen Alt+F12 opens it; a font is
// chosen with F8, the field font made fixed, bold and italic by clicks on
// their controls, every page
// shown (a picture of each), "S&peichern" pressed; the program ends and
// starts again, and the dialog shows the saved values. A driver window's
// timer plays the user; each run is a child process (the program ends its
// process), and a watchdog ends a run that hangs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "mask/cfg_dialog.h"
#include "mask/mask_state.h"
#include "mask/tile_menu.h"
#include "plat/dialog_script.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/sys_entry.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;

using namespace program_script;

std::ofstream trace;

std::string text(const str_obj& s)
{
    std::string t = s.data ? std::string(s.data, static_cast<size_t>(s.len)) : "";
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// The start screen with its menu, no dialog open.
bool on_start_screen() { return cfg_open == 0 && current_level == 0 && menu_is_shown(0) && idle(); }

// A page of the dialog waits for a key.
bool page_waits(int mask)
{
    return cfg_open == 1 && cfg_state.vars.current_mask == mask && awaiting_input == 1 && idle() &&
           current_level >= 1 && __tile_find(levels[current_level - 1].window) != nullptr;
}

void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

void next_page() { plat::test::key(plat::vk::tab, plat::mod_control, "", levels[current_level].window); }

int menu_end_key()
{
    const menu_node* node = menu_roots[0];
    for (int i = 0; node && i < node->list.count; ++i)
        if (node->list.items[i].number == 7 && node->list.items[i].command_id != 0)
            return menu_command_base + node->list.items[i].command_id;
    return 0;
}

void fonts_row_traced(const char* what)
{
    const cfg_values& v = cfg_value;
    trace << what << " font=" << text(v.fixed_font) << " kind=" << text(v.font_kind[0]) << " bold=" << text(v.bold[0])
          << " italic=" << text(v.italic[0]) << std::endl;
}

void tick()
{
    if (!run_ready_step())
        answer_questions(trace, [](const std::string&) { return cfg_open != 0; });
}

void run_program(const std::string& folder)
{
    plat::test::script_dialogs(true);
    program_driver::run(folder, "", trace, tick);
}

using program_driver::read_file_bytes;

user_step open_dialog()
{
    return {on_start_screen, [] {
                trace << "open" << std::endl;
                plat::test::key(plat::vk::f12, plat::mod_alt, "", levels[0].window);
            }};
}

user_step end_program()
{
    return {on_start_screen, [] {
                trace << "closed field_font=" << ini_settings.gr_fieldfont << " fixed=" << ini_settings.fontfixed
                      << std::endl;
                push({menu_end_key()});
            }};
}

class ConfigDialogEntry : public ProgramRun {
protected:
    std::string trace_text() const { return read_file_bytes(dir.file("trace.txt")); }
};

TEST_F(ConfigDialogEntry, SavedValuesAreInForceInTheFileAndShownAgain)
{
    script = {
        open_dialog(),
        {[] { return page_waits(2); },
         [] {
             picture("cfg_page_1_schrift.png");
             plat::test::dialog_answer font;
             font.kind = plat::test::dialog_kind::font;
             font.choose = true;
             font.face = "Liberation Mono";
             plat::test::queue_dialog_answer(font);
             push({key_f1 + 7});
         }},
        // "Fixed Font", "Fett" and "Kursiv" of the row "Maskenfelder", clicked
        // one after the other, each once the page shows what came before.
        {[] { return page_waits(2) && text(cfg_value.fixed_font) == "Liberation Mono"; }, [] { click(5); }},
        {[] { return page_waits(2) && text(cfg_value.font_kind[0]) == "F"; }, [] { click(7); }},
        {[] { return page_waits(2) && text(cfg_value.bold[0]) == "X"; }, [] { click(8); }},
        {[] { return page_waits(2) && text(cfg_value.italic[0]) == "X"; },
         [] {
             fonts_row_traced("edited");
             picture("cfg_page_1_schrift_edited.png");
             next_page();
         }},
        {[] { return page_waits(3); }, [] { picture("cfg_page_2_controls.png"); next_page(); }},
        {[] { return page_waits(4); }, [] { picture("cfg_page_3_farben.png"); next_page(); }},
        {[] { return page_waits(6); }, [] { picture("cfg_page_4_farbverlauf.png"); next_page(); }},
        {[] { return page_waits(5); },
         [] {
             picture("cfg_page_5_icons.png");
             for (int level = 1; level < win_level_slots; ++level)
                 for (control_node* n = levels[level].control_list; n; n = n->next)
                     if (n->kind == 'B' && n->field == 1 &&
                         plat::window_title(levels[level].window) == "Programm-Konfiguration") {
                         trace << "save" << std::endl;
                         if (!test_support::click_control(*n))
                             trace << "save shows nowhere" << std::endl;
                         return;
                     }
         }},
        end_program(),
    };
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string first = trace_text();
    EXPECT_NE(first.find("edited font=Liberation Mono kind=F bold=X italic=X"), std::string::npos) << first;
    EXPECT_NE(first.find("save\nclosed field_font=7 fixed=Liberation Mono"), std::string::npos) << first;
    const std::string ini = read_file_bytes(dir.file("qz4.ini"));
    EXPECT_NE(ini.find("gr_fieldfont=7"), std::string::npos) << ini;
    EXPECT_NE(ini.find("fontfixed=Liberation Mono"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Version_1_03=OK"), std::string::npos) << ini;
    for (const char* shot : {"cfg_page_1_schrift.png", "cfg_page_2_controls.png", "cfg_page_3_farben.png",
                             "cfg_page_4_farbverlauf.png", "cfg_page_5_icons.png"})
        EXPECT_GT(fs::file_size(test_support::output_dir() + "/" + shot), 0u) << shot;

    // Started again: the dialog shows what was saved.
    fs::remove(dir.file("trace.txt"));
    script = {
        open_dialog(),
        {[] { return page_waits(2); },
         [] {
             fonts_row_traced("shown");
             picture("cfg_page_1_schrift_again.png");
             push({key_escape});
         }},
        end_program(),
    };
    next_step = 0;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string second = trace_text();
    EXPECT_NE(second.find("shown font=Liberation Mono kind=F bold=X italic=X"), std::string::npos) << second;
    EXPECT_NE(second.find("closed field_font=7"), std::string::npos) << second;
}

// Alt+A: the letter of the tab "F&arbverlauf" (given by the tiles' own rule)
// and of the button "&Abbrechen". The first press shows the tab, the next
// one (with that tab shown) presses the button, which ends the dialog.
TEST_F(ConfigDialogEntry, ALetterOfATabAndAButtonReachesBothInTurn)
{
    const auto alt_a = [] { plat::test::key('A', plat::mod_alt, "a", levels[current_level].window); };
    script = {
        open_dialog(),
        {[] { return page_waits(2); }, [=] {
             trace << "first Alt+A" << std::endl;
             alt_a();
         }},
        {[] { return page_waits(6); }, [=] {
             trace << "Farbverlauf shown; second Alt+A" << std::endl;
             alt_a();
         }},
        {[] { return on_start_screen() || (cfg_open == 1 && awaiting_input == 1 && idle()); },
         [] {
             trace << (cfg_open ? "still open" : "closed") << std::endl;
             push({menu_end_key()});
         }},
    };
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("first Alt+A\nFarbverlauf shown; second Alt+A\nclosed\n"), std::string::npos) << t;
}

} // namespace
