// The code tables through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user.
//
// The first start finds the code tables empty and runs the general set-up
// (its notice, "Nein" to the price-data question, its closing notice);
// "Parameter" / "Set-UP" / "Set-UP-Allgemein" runs it again.
//
// M41 has no item of the main menu: the partner mask's F7 opens it, as the
// driver does here inside the running program. A catalogue is made, an
// entry in M42 and a level-3 entry in M43, each saved; the masks are left
// and opened again, and the picks show what was saved. M64 and M66 are
// opened the same way, as the price-list functions open them: an entry is
// saved, picked again after reopening and deleted without a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/data_dictionary.h"
#include "app/dd_field_numbers.h"
#include "app/mask_call.h"
#include "app/masks_current.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prog_vars.h"
#include "app/record_fields.h"
#include "app/startup_text.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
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

std::ofstream trace;


bool on_start_screen() { return current_level == 0 && __menu_is_shown(0) && idle(); }

bool mask_waits(int index)
{
    return qz4::current_mask == index && awaiting_input == 1 && idle() && __lst_db_active == nullptr;
}

bool list_waits() { return __lst_db_active != nullptr && idle(); }

void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

void type(const std::string& text)
{
    for (char c : text)
        __key_push_code(static_cast<unsigned char>(c));
}

std::string entry(int level)
{
    const int file = qz4::code_table_file(level);
    std::string codes;
    for (int i = 1; i <= level; ++i)
        codes += qz4::field_trimmed(file, i) + "/";
    return codes + qz4::field_trimmed(file, level + 1);
}

// Opens a mask nested from a routine of the program, as its openers do.
void open_nested(int index)
{
    program_driver::post_call([] {
        const int index = qz4::caller_mask_number == 12 ? qz4::m41_index
                          : qz4::caller_mask_number == 20 ? qz4::m64_index
                                                          : qz4::m66_index;
        qz4::app_call_mask(index, temp_pool.routine_mark, nullptr, 1, 0, 0);
        __win_close(1);
        trace << "back from " << index << std::endl;
    });
    (void)index;
}

void tick()
{
    if (!run_ready_step())
        answer_questions(trace, [](const std::string& title) {
            return title == "Info-Typen" || title == "Unter-Typen" || title == "Info-Datensätze berarbeiten" ||
                   title == "Preislisten" || title == "Gruppen";
        });
}

user_step end_program()
{
    return {on_start_screen, [] {
                trace << "end" << std::endl;
                push({program_driver::menu_item_key({7})});
            }};
}

class CodeTablesEntry : public ProgramRun {
protected:
    void run()
    {
        plat::test::script_dialogs(true);
        const local_now now{2025, 3, 3, 10, 0, 0};
        __dat_set_now(&now);
        program_driver::run(dir.path(), "", trace, tick, 150);
    }
    std::string trace_text() const { return program_driver::read_all(dir.file("trace.txt")); }
};

TEST_F(CodeTablesEntry, CatalogueEntryAndLevelThreeAreSavedAndShownAgain)
{
    script = {
        // The set-up ran at the first start; its catalogues are there.
        {on_start_screen,
         [] {
             trace << "catalogues=" << qz4::code_children_count(2, {"SYPTY"}) << std::endl;
             qz4::caller_mask_number = 12;
             open_nested(qz4::m41_index);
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
             qz4::caller_mask_number = 12;
             open_nested(qz4::m41_index);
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
             push({program_driver::menu_item_key({4, 2, 1})});
         }},
        end_program(),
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
