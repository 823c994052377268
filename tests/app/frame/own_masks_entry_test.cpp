// The Parameters mask and the calendar through the program's real entry,
// offscreen, in a fresh working folder, with a driver window's timer
// playing the user.
//
// M5: "Parameter" / "Maskensteuerung" on the main menu; two switches
// checked, a folder and a font chosen in scripted dialogs; the mask left
// and opened again through the menu, where everything shows as set; F1
// opens the key help, whose second page lists the mask's F9 key. Both
// settings files hold exactly the keys expected.
//
// M7: from M5's e-mail text button, once claims go by e-mail: signer typed,
// a letter typed into its edit control, saved by a click on "Speichern" from
// there; M7 and M5 left,
// both opened again through the menu, where signer and letter show.
//
// M100: opened nested from a routine of the program's, as the claim masks
// open it; a day picked by the cursor keys and a click, "&OK" taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/claims/m22_billing.h"
#include "app/frame/m05_mask.h"
#include "app/claims/m07_mask.h"
#include "app/frame/settings_keys.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/masks_current.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "mask/mask_state.h"
#include "plat/control.h"
#include "plat/dialog_script.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/temp_dir.h"
#include "win/draw_convert.h"
#include "win/gr_paint_list.h"
#include "win/menu_build.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;

using namespace program_script;

std::ofstream trace;

std::string title_of(int level) { return plat::window_title(levels[level].window); }

// The mask with this index waits for a key.
bool mask_waits(int index)
{
    return qz4::current_mask == index && awaiting_input == 1 && idle() &&
           (index != qz4::m100_index || (current_level >= 1 && title_of(current_level) == "Kalender"));
}

bool window_shows(const char* title) { return current_level >= 1 && title_of(current_level) == title && idle(); }

void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

// The texts drawn on the current level.
std::string level_texts()
{
    std::string all;
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text)
            all += i->text + "|";
    return all;
}

std::string trimmed(const str_obj& v) { return qz4::trimmed(qz4::text_of(v)); }

bool box_checked(int field)
{
    control_node* n = control_of(field);
    return n && test_support::control_checked(*n);
}

void trace_m5(const char* what)
{
    auto box = [](int field) { return box_checked(field) ? "X" : "-"; };
    trace << what << " boxes=" << box(2) << box(3) << box(7) << box(8) << box(9) << " folder="
          << trimmed(qz4::VERTRAG_DOK_PFAD_s) << " font=" << trimmed(qz4::SCHRIFT_ART_s)
          << " user_dir=" << qz4::text_of(qz4::user_dir) << std::endl;
}

void tick()
{
    if (!run_ready_step())
        answer_questions(trace, [](const std::string& title) {
            return title == "Kalender" || title == "Auskunft" || title == "Funktionstasten-Belegung" ||
                   title == "Email-Text";
        });
}

user_step end_program()
{
    return {on_start_screen, [] {
                trace << "end" << std::endl;
                push({program_driver::menu_item_key({7})});
            }};
}

// The lines "key=value" of a section of an ini file.
std::set<std::string> keys_of(const std::string& ini, const std::string& section)
{
    std::set<std::string> keys;
    bool inside = false;
    std::size_t at = 0;
    while (at < ini.size()) {
        std::size_t end = ini.find('\n', at);
        if (end == std::string::npos)
            end = ini.size();
        std::string line = ini.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && line.find('=') != std::string::npos)
            keys.insert(line);
        at = end + 1;
    }
    return keys;
}

class OwnMasksEntry : public ProgramRun {
protected:
    void run() { start_program(trace, tick); }
    // The traced value that follows `key` on the line that starts with `line`.
    std::string traced(const std::string& line, const std::string& key) const
    {
        const std::string t = trace_text();
        const std::size_t at = t.find(line + " ");
        if (at == std::string::npos)
            return "";
        const std::size_t eol = t.find('\n', at);
        const std::size_t k = t.find(" " + key + "=", at);
        if (k == std::string::npos || k > eol)
            return "";
        const std::size_t start = k + key.size() + 2;
        const std::size_t end = std::min(t.find(' ', start), eol);
        return t.substr(start, end - start);
    }
};

TEST_F(OwnMasksEntry, ParametersAreShownAgainAfterTheMaskIsReopened)
{
    static std::string folder;
    folder = dir.file("Beih_Ablage/Vertraege");
    fs::create_directories(folder);
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({4, 1})}); }},
        // Each click once the mask shows what the one before did.
        {[] { return mask_waits(qz4::m5_index); }, [] { click(2); }},
        {[] { return mask_waits(qz4::m5_index) && box_checked(2); }, [] { click(7); }},
        {[] { return mask_waits(qz4::m5_index) && box_checked(7); },
         [] {
             choose_folder(folder);
             click(13);
         }},
        {[] { return mask_waits(qz4::m5_index) && trimmed(qz4::VERTRAG_DOK_PFAD_s).rfind(folder, 0) == 0; },
         [] {
             choose_font("Liberation Mono");
             click(15);
         }},
        {[] { return mask_waits(qz4::m5_index) && trimmed(qz4::SCHRIFT_ART_s) == "Liberation Mono"; },
         [] {
             trace_m5("edited");
             picture("m05_parameters_edited.png");
             push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({4, 1})}); }},
        {[] { return mask_waits(qz4::m5_index); },
         [] {
             trace_m5("reopened");
             picture("m05_parameters_reopened.png");
             push({key_f1});
         }},
        {[] { return window_shows("Auskunft"); },
         [] {
             picture("m05_key_help_page_1.png");
             push({' '});
         }},
        {[] { return window_shows("Funktionstasten-Belegung"); },
         [] {
             const std::string texts = level_texts();
             trace << "page2 f9=" << (texts.find("F9   F9-Online-Hilfe aufrufen") != std::string::npos ? "yes" : "no")
                   << std::endl;
             picture("m05_key_help_page_2.png");
             push({' '});
         }},
        {[] { return mask_waits(qz4::m5_index) && current_level == 0; }, [] { push({key_escape}); }},
        end_program(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(traced("edited", "boxes"), "X-XX-") << t;  // field 8 checked by field 7
    EXPECT_EQ(traced("reopened", "boxes"), "X-XX-") << t;
    EXPECT_EQ(traced("reopened", "folder"), folder + "\\") << t;
    EXPECT_NE(t.find("reopened boxes=X-XX- folder=" + folder + "\\ font=Liberation Mono "), std::string::npos) << t;
    EXPECT_NE(t.find("page2 f9=yes"), std::string::npos) << t;

    std::string user_dir = traced("reopened", "user_dir");
    std::replace(user_dir.begin(), user_dir.end(), '\\', '/');
    // The program's own configuration (section "wolm") shares the file.
    const std::set<std::string> global = keys_of(program_driver::read_file_bytes(dir.file("qz4.ini")), "Sonstige Parameter");
    const std::set<std::string> expected_global = {
        "Version_1_03=OK", "Sicherung nach Tagen=7", "Beleg-Rechnungsnummer-sperren=X",
        "Vertrag-Dokumentenpfad=" + folder + "\\"};
    EXPECT_EQ(global, expected_global);
    const std::string user_ini = program_driver::read_file_bytes(user_dir + "/qz4.ini");
    const std::set<std::string> user = keys_of(user_ini, "Sonstige Parameter");
    EXPECT_EQ(user_ini.find("[wolm]"), std::string::npos) << user_ini;
    const std::set<std::string> expected_user = {"PKV-Tarifspezifikation=X",
                                                 "Anspruchszeit pruefen ein=X", "Schriftart=Liberation Mono"};
    EXPECT_EQ(user, expected_user) << user_dir;
    for (const char* shot : {"m05_parameters_edited.png", "m05_parameters_reopened.png", "m05_key_help_page_2.png"})
        EXPECT_GT(fs::file_size(test_support::output_dir() + "/" + shot), 0u) << shot;
}

// The letter as its edit control shows it, line breaks as "|".
std::string letter_shown()
{
    control_node* n = control_of(qz4::m7::letter);
    if (!n)
        return "<none>";
    std::string shown;
    for (char c : plat::control_text(n->window))
        if (c != '\r')
            shown += c == '\n' ? '|' : c;
    return shown;
}

void trace_m7(const char* what)
{
    trace << what << " signer=" << trimmed(qz4::UNTERZ_s) << " letter=" << letter_shown() << " title="
          << title_of(current_level) << " user_dir=" << qz4::text_of(qz4::user_dir) << std::endl;
}

TEST_F(OwnMasksEntry, EmailLetterIsStoredAndShownAgainAfterTheMaskIsReopened)
{
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({4, 1})}); }},
        {[] { return mask_waits(qz4::m5_index); }, [] { click(11); }},
        {[] { return mask_waits(qz4::m5_index) && box_checked(11); }, [] { click(12); }},
        // The signer: the cursor goes there by Tab, over the check box.
        {[] { return mask_waits(qz4::m7_index); }, [] { push({key_tab}); }},
        {[] { return qz4::current_mask == qz4::m7_index && qz4::current_field == qz4::m7::bank_box && idle(); },
         [] { push({key_tab}); }},
        {[] { return mask_waits(qz4::m7_index) && qz4::current_field == qz4::m7::signer; },
         [] {
             type("Erika Muster");
             push({key_tab, key_tab});
         }},
        {[] {
             const control_node* edit = control_of(qz4::m7::letter);
             return mask_waits(qz4::m7_index) && qz4::current_field == qz4::m7::letter && edit &&
                    plat::focus_window() == edit->window;
         },
         [] { plat::test::type("Guten Tag, anbei die Belege.", control_of(qz4::m7::letter)->window); }},
        {[] { return mask_waits(qz4::m7_index) && letter_shown().find("Belege.") != std::string::npos; },
         [] {
             trace_m7("entered");
             click(qz4::m7::save_button);  // straight from the letter's edit control
         }},
        {[] { return mask_waits(qz4::m7_index) && qz4::app_read_setting(qz4::setting::email_signer) == "Erika Muster"; },
         [] {
             picture("m07_letter_saved.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m5_index) && current_level == 0; }, [] { push({key_escape}); }},
        {on_start_screen,
         [] {
             qz4::set_text(qz4::UNTERZ_s, "");
             push({program_driver::menu_item_key({4, 1})});
         }},
        {[] { return mask_waits(qz4::m5_index); }, [] { click(12); }},
        {[] { return mask_waits(qz4::m7_index); },
         [] {
             trace_m7("reopened");
             picture("m07_letter_reopened.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m5_index) && current_level == 0; }, [] { push({key_escape}); }},
        end_program(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("entered signer=Erika Muster letter=Guten Tag, anbei die Belege. title=Email-Text "),
              std::string::npos) << t;
    EXPECT_NE(t.find("reopened signer=Erika Muster letter=Guten Tag, anbei die Belege. title=Email-Text "),
              std::string::npos) << t;
    std::string user_dir = traced("reopened", "user_dir");
    std::replace(user_dir.begin(), user_dir.end(), '\\', '/');
    const std::string user_ini = program_driver::read_file_bytes(user_dir + "/qz4.ini");
    const std::set<std::string> expected = {"Unterzeichner=Erika Muster",
                                            "Email-Text=Guten Tag, anbei die Belege."};
    EXPECT_EQ(keys_of(user_ini, "Beihilfe-Email"), expected) << user_ini;
    for (const char* shot : {"m07_letter_saved.png", "m07_letter_reopened.png"})
        EXPECT_GT(fs::file_size(test_support::output_dir() + "/" + shot), 0u) << shot;
}

// A click on the calendar at a cell with its fraction.
void click_calendar(int row, double column)
{
    const int x = __win_col_to_x(column, current_level) + 1, y = __win_row_to_y(row, current_level) + 2;
    plat::test::mouse(levels[current_level].window, x, y, plat::test::left, plat::test::click);
}

TEST_F(OwnMasksEntry, CalendarOpenedNestedGivesTheDayPicked)
{
    script = {
        {on_start_screen,
         [] {
             program_driver::post_call([] {
                 const int32_t picked = qz4::app_pick_date();
                 trace << "picked=" << picked << " level=" << current_level << std::endl;
             });
         }},
        // Today is 3 March 2025: a week back, then a day on.
        {[] { return mask_waits(qz4::m100_index); }, [] { push({key_up, key_right}); }},
        {[] { return mask_waits(qz4::m100_index) && qz4::cal_sel_date == 20250225; },
         [] { click_calendar(4, 15.0); }},  // week row 2, Thursday: 6 February
        {[] { return mask_waits(qz4::m100_index) && qz4::cal_sel_date == 20250206; },
         [] {
             trace << "selected=" << qz4::text_of(qz4::cal_sel_text) << std::endl;
             picture("m100_calendar_entry.png");
             click(5);
         }},
        end_program(),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("selected=06.02.2025\npicked=20250206 level=0\n"), std::string::npos) << t;
    EXPECT_GT(fs::file_size(test_support::output_dir() + "/m100_calendar_entry.png"), 0u);
}

} // namespace
