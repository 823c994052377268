// The code tables through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user.
//
// The first start finds the code tables empty and runs the general set-up
// (its notice, "Nein" to the price-data question, its closing notice);
// "Parameter" / "Set-UP" / "Set-UP-Allgemein" runs it again.
//
// M41 is opened by the main menu's "Parameter" / "Info-Typ". A catalogue
// is made, an entry in M42 and a level-3 entry in M43, each saved; the
// masks are left and opened again, and the picks show what was saved. M64 and M66 are
// opened the same way, as the price-list functions open them: an entry is
// saved, picked again after reopening and deleted without a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/str_obj.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace wolm::literals;

std::ofstream trace;


// The window title each mask of these tests shows (the openers' titles).
std::string title_of_mask(int index)
{
    switch (index) {
    case qz4::m41_index: return "Info-Typen";
    case qz4::m42_index: return "Unter-Typen";
    case qz4::m43_index: return "Info-Datensätze berarbeiten"_cp850;
    case qz4::m64_index: return "Preislisten";
    default: return "Gruppen";
    }
}

// The mask waits for a key in its own window: no list, no message over it.
bool mask_waits(int index)
{
    return qz4::current_mask == index && awaiting_input == 1 && idle() && lst_db_active == nullptr &&
           msg_box_open == 0 && current_level >= 1 &&
           plat::window_title(levels[current_level].window) == title_of_mask(index);
}

bool list_waits() { return lst_db_active != nullptr && idle(); }

void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

std::string entry(int level)
{
    const int file = qz4::code_table_file(level);
    std::string codes;
    for (int i = 1; i <= level; ++i)
        codes += qz4::field_trimmed(file, i) + "/";
    return codes + qz4::field_trimmed(file, level + 1);
}

// Opens a mask nested from a routine of the program, as its openers do:
// the mask runs, its window is closed when it returns.
int mask_to_open = 0;
void open_nested(int index)
{
    mask_to_open = index;
    program_driver::post_call([] {
        qz4::app_call_mask(mask_to_open, temp_pool.routine_mark, nullptr, 1, 0, 0);
        __win_close(1);
        trace << "back from " << mask_to_open << std::endl;
    });
}

// The opener of M64 (a price list of a service kind) or M66 (a group of
// such a list): the parent codes in the level's record variables.
void open_price_lists()
{
    qz4::app_init_record(qz4::dd_typ4);
    for (int level = 1; level <= 3; ++level)
        qz4::set_field(qz4::dd_typ4, level, qz4::field_text(qz4::dd_typ3, level));
    qz4::set_text(qz4::M64_TITEL_s, "Preislisten");
    open_nested(qz4::m64_index);
}
void open_groups()
{
    qz4::app_init_record(qz4::dd_typ5);
    for (int level = 1; level <= 4; ++level)
        qz4::set_field(qz4::dd_typ5, level, qz4::field_text(qz4::dd_typ4, level));
    qz4::set_text(qz4::M66_TITEL_s, "Gruppen");
    qz4::set_text(qz4::B_66_TYP5_s, "LEIA-Gruppe");
    open_nested(qz4::m66_index);
}

// Question and message windows answered so far.
int answered_count = 0;
int answered_before_menu = 0;

void tick()
{
    static plat::Window last = plat::no_window;
    if (answered != last) {
        last = answered;
        ++answered_count;
    }
    if (!run_ready_step())
        answer_questions(trace, [](const std::string& title) {
            // Only the notices and questions are answered here: the masks
            // and their pick lists are the script's to play.
            const bool question = title == " " || title == "Datenimport Preisdaten";
            return msg_box_open != 1 || !question;
        });
}

bool entry_shows(int level, const std::string& text)
{
    return qz4::field_trimmed(qz4::code_table_file(level), level + 1) == text;
}

class CodeTablesEntry : public ProgramRun {
protected:
    void run() { start_program(trace, tick); }
};

TEST_F(CodeTablesEntry, CatalogueEntryAndLevelThreeAreSavedAndShownAgain)
{
    script = {
        // The set-up ran at the first start; its catalogues are there.
        {on_start_screen,
         [] {
             trace << "catalogues=" << qz4::code_children_count(2, {"SYPTY"}) << std::endl;
             push({program_driver::menu_item_key({4, 4})});
         }},
        {[] { return mask_waits(qz4::m41_index); },
         [] {
             push({key_tab});
             type("TESTK\r");
             type("Testkatalog\r");
         }},
        {[] { return mask_waits(qz4::m41_index) && qz4::field_trimmed(qz4::dd_typ1, 2) == "Testkatalog"; },
         [] { click(7); }},
        {[] { return mask_waits(qz4::m41_index); },
         [] {
             trace << "m41 saved " << entry(1) << " by " << qz4::field_trimmed(qz4::dd_typ1, 4) << std::endl;
             picture("m41_saved.png");
             click(9);
         }},
        {[] { return mask_waits(qz4::m42_index); },
         [] {
             push({key_tab});
             type("E1\r");
             type("Eintrag eins\r");
         }},
        {[] { return mask_waits(qz4::m42_index) && qz4::field_trimmed(qz4::dd_typ2, 3) == "Eintrag eins"; },
         [] { click(7); }},
        {[] { return mask_waits(qz4::m42_index); },
         [] {
             trace << "m42 saved " << entry(2) << std::endl;
             click(9);
         }},
        {[] { return mask_waits(qz4::m43_index); },
         [] {
             push({key_tab});
             type("S3\r");
             type("Stufe drei\r");
         }},
        {[] { return mask_waits(qz4::m43_index) && qz4::field_trimmed(qz4::dd_typ3, 4) == "Stufe drei"; },
         [] { click(8); }},
        {[] { return mask_waits(qz4::m43_index); },
         [] {
             trace << "m43 saved " << entry(3) << std::endl;
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m42_index); }, [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m41_index); }, [] { push({key_escape}); }},
        // Opened again: the saved entries are picked from the lists.
        {on_start_screen,
         [] {
             qz4::app_init_record(qz4::dd_typ1);
             qz4::app_init_record(qz4::dd_typ2);
             qz4::app_init_record(qz4::dd_typ3);
             push({program_driver::menu_item_key({4, 4})});
         }},
        {[] { return mask_waits(qz4::m41_index); }, [] { click(2); }},
        {list_waits, [] { type("TESTK\r"); }},
        {[] { return mask_waits(qz4::m41_index) && qz4::field_trimmed(qz4::dd_typ1, 1) == "TESTK"; },
         [] {
             trace << "m41 shown " << entry(1) << std::endl;
             picture("m41_reopened.png");
             click(9);
         }},
        {[] { return mask_waits(qz4::m42_index); }, [] { click(4); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m42_index) && qz4::field_trimmed(qz4::dd_typ2, 2) == "E1"; },
         [] {
             trace << "m42 shown " << entry(2) << std::endl;
             picture("m42_reopened.png");
             click(9);
         }},
        {[] { return mask_waits(qz4::m43_index); }, [] { click(5); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m43_index) && qz4::field_trimmed(qz4::dd_typ3, 3) == "S3"; },
         [] {
             trace << "m43 shown " << entry(3) << std::endl;
             picture("m43_reopened.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m42_index); }, [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m41_index); }, [] { push({key_escape}); }},
        // The set-up from the menu, once more.
        {on_start_screen,
         [] {
             trace << "menu set-up" << std::endl;
             answered_before_menu = answered_count;
             push({program_driver::menu_item_key({4, 2, 1})});
         }},
        // The question and the closing notice answered, the menu is back.
        {[] { return on_start_screen() && answered_count >= answered_before_menu + 2; },
         [] {
             trace << "end" << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // First start: notice, question, closing notice.
    EXPECT_NE(t.find("ask: \nask:Datenimport Preisdaten\nask: \ncatalogues=14\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m41 saved TESTK/Testkatalog by "), std::string::npos) << t;
    EXPECT_NE(t.find("m42 saved TESTK/E1/Eintrag eins\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m43 saved TESTK/E1/S3/Stufe drei\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m41 shown TESTK/Testkatalog\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m42 shown TESTK/E1/Eintrag eins\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m43 shown TESTK/E1/S3/Stufe drei\n"), std::string::npos) << t;
    EXPECT_NE(t.find("menu set-up\nask:Datenimport Preisdaten\nask: \nend"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
}

} // namespace

namespace {

TEST_F(CodeTablesEntry, PriceListAndGroupAreSavedPickedAgainAndDeleted)
{
    script = {
        // A price list of the service kind "AB" that the set-up wrote.
        {on_start_screen,
         [] {
             qz4::code_entry_set(1, {"SYLEA"}, "");
             qz4::code_entry_read(1);
             qz4::code_entry_set(2, {"SYLEA", "LEAKV"}, "");
             qz4::code_entry_read(2);
             qz4::code_entry_set(3, {"SYLEA", "LEAKV", "AB"}, "");
             qz4::code_entry_read(3);
             open_price_lists();
         }},
        {[] { return mask_waits(qz4::m64_index); },
         [] {
             push({key_tab});
             type("GOAE2025\r");
             type("Gebuehrenordnung\r");
         }},
        {[] { return mask_waits(qz4::m64_index) && entry_shows(4, "Gebuehrenordnung"); }, [] { click(10); }},
        {[] { return mask_waits(qz4::m64_index) && qz4::code_children_count(4, {"SYLEA", "LEAKV", "AB"}) == 1; },
         [] {
             trace << "m64 saved " << entry(4) << std::endl;
             push({key_escape});
         }},
        {on_start_screen, [] { open_price_lists(); }},
        {[] { return mask_waits(qz4::m64_index); }, [] { click(7); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m64_index) && entry_shows(4, "Gebuehrenordnung"); },
         [] {
             trace << "m64 shown " << entry(4) << std::endl;
             picture("m64_reopened.png");
             push({key_escape});
         }},
        // A group of that list.
        {on_start_screen, [] { open_groups(); }},
        {[] { return mask_waits(qz4::m66_index); },
         [] {
             push({key_tab});
             type("G1\r");
             type("Gruppe eins\r");
         }},
        {[] { return mask_waits(qz4::m66_index) && entry_shows(5, "Gruppe eins"); }, [] { click(8); }},
        {[] {
             return mask_waits(qz4::m66_index) && qz4::code_children_count(5, {"SYLEA", "LEAKV", "AB", "GOAE2025"}) == 1;
         },
         [] {
             trace << "m66 saved " << entry(5) << std::endl;
             push({key_escape});
         }},
        {on_start_screen, [] { open_groups(); }},
        {[] { return mask_waits(qz4::m66_index); }, [] { click(5); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m66_index) && entry_shows(5, "Gruppe eins"); },
         [] {
             trace << "m66 shown " << entry(5) << std::endl;
             picture("m66_reopened.png");
             click(9);  // deleted at once; its notice is answered
         }},
        // The notice answered: the mask's own window is on top again.
        {[] {
             return mask_waits(qz4::m66_index) && qz4::code_children_count(5, {"SYLEA", "LEAKV", "AB", "GOAE2025"}) == 0;
         },
         [] {
             trace << "m66 deleted" << std::endl;
             push({key_escape});
         }},
        {on_start_screen,
         [] {
             trace << "end" << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m64 saved SYLEA/LEAKV/AB/GOAE2025/Gebuehrenordnung\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m64 shown SYLEA/LEAKV/AB/GOAE2025/Gebuehrenordnung\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m66 saved SYLEA/LEAKV/AB/GOAE2025/G1/Gruppe eins\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m66 shown SYLEA/LEAKV/AB/GOAE2025/G1/Gruppe eins\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m66 deleted\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
}

} // namespace
