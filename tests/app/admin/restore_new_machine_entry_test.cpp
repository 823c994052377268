// A backup restored on a new computer, through the program's real entry:
// the program backs up every data file in folder A; in the empty folder B
// (no backup recorded there) M61's restore of all files lets the user pick
// A's set in the folder browser; every record of every file in B is then
// as in A, and so it is after the program is started again in B.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/admin/backup_set.h"
#include "app/admin/m61_mask.h"
#include "app/dictionary/data_dictionary.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "plat/dialog_script.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/record_text.h"
#include "runtime/status_pair.h"
#include "tests/app/admin/backup_fixture.h"
#include "tests/app/admin/m61_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace m61_steps;
using namespace wolm::literals;

std::string folder_a, folder_b;

// Three records in every data file, with the values that try the set's
// format (texts with separators, quotes, line breaks and umlauts, negative
// amounts, empty dates).
void fill_every_file()
{
    for (int file = 1; file <= qz4::backup_file_count; ++file)
        for (int i = 1; i <= 3; ++i) {
            qz4::app_init_record(file);
            for (int field = 1; field <= qz4::dd_file(file)->field_count; ++field)
                backup_test::set_value(file, field, backup_test::generated_value(file, field, i));
            for (const auto& [name, value] : backup_test::restorable_values(file, i))
                backup_test::set_value(file, backup_test::field_named(file, name), value);
            for (const auto& [name, value] : backup_test::parent_values(file, i, true))
                backup_test::set_value(file, backup_test::field_named(file, name), value);
            __db_write(1, file);
            if (status_pair.code != 0)
                trace << "write " << file << " failed " << status_pair.code << std::endl;
        }
}

// Every record of every file as record text, in the order of key 1.
void write_records(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int file = 1; file <= qz4::backup_file_count; ++file) {
        out << "file " << file << "\n";
        qz4::app_init_record(file);
        __db_start(1, file, 0);
        while (status_pair.code == 0) {
            const pool_frame frame;
            const str_obj* t = __db_record_text(file);
            out << std::string(t->data, static_cast<std::size_t>(t->len)) << "\x1E\n";
            __db_read_next(1, file, 0);
        }
    }
}

// The backup of M61 from the start screen, its question (when it
// overwrites the set of today) answered "Ja".
std::vector<user_step> backup_steps()
{
    return {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 7})}); }},
        {m61_waits,
         [] {
             answered_before = answered_count;
             click(2);
         }},
        backup_question_or_done(),
        {[] { return notice_answered() && m61_waits(); }, [] { push({key_escape}); }},
    };
}

class RestoreNewMachine : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        folder_a = dir.file("A");
        folder_b = dir.file("B");
        for (const std::string& f : {folder_a, folder_b}) {
            fs::create_directories(f);
            fs::copy_file(dir.file("qz4.ini"), f + "/qz4.ini");
        }
    }
    void run_in(const std::string& folder)
    {
        plat::test::script_dialogs(true);
        const local_now now{2025, 3, 3, 10, 0, 0};
        dat_set_now(&now);
        program_driver::run(folder, "", trace, tick);
    }
    void run_script(const std::string& folder, std::vector<user_step> steps)
    {
        script = std::move(steps);
        next_step = 0;
        EXPECT_EXIT(run_in(folder), ::testing::ExitedWithCode(0), "");
    }
};

TEST_F(RestoreNewMachine, EveryRecordComesBackInAnEmptyFolder)
{
    // Folder A: the data, backed up twice (the set then holds the first
    // run's bookkeeping as well), and every record written down.
    std::vector<user_step> a = {{on_start_screen, [] {
                                     fill_every_file();
                                     trace << "filled" << std::endl;
                                 }}};
    for (int run = 0; run < 2; ++run)
        for (user_step& s : backup_steps())
            a.push_back(s);
    a.push_back({on_start_screen, [] {
                     write_records(folder_a + "/records.txt");
                     push({program_driver::menu_item_key({7})});
                 }});
    run_script(folder_a, a);
    const std::string set = folder_a + "/Dateien/Dateisicherung/20250303";
    ASSERT_TRUE(fs::exists(set + "/abr.csv")) << test_support::read_file_bytes(folder_a + "/trace.txt");

    // Folder B, empty: all files marked, the restore started; no backup is
    // recorded there, so the set is chosen: "Anderer Ordner ..." and A's set
    // in the folder browser.
    run_script(folder_b, {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 7})}); }},
        {m61_waits,
         [] {
             trace << "date " << static_cast<long>(qz4::SICH_DAT) << std::endl;
             click(6);
         }},
        {array_list_waits, [] { push({key_f1, key_escape}); }},
        {m61_waits,
         [] {
             trace << "marked " << qz4::RUECK << std::endl;
             click(9);
         }},
        {array_list_waits,
         [] {
             picture("m61_choose_set.png");
             choose_folder(folder_a + "/Dateien/Dateisicherung/20250303");
             push({key_return});
         }},
        {[] { return box_waits("Löschen"_cp850); },
         [] {
             answered_before = answered_count;
             push({key_left, key_return});
         }},
        {[] { return notice_answered() && m61_waits(); },
         [] {
             write_records(folder_b + "/records.txt");
             push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({7})}); }},
    });
    const std::string t = test_support::read_file_bytes(folder_b + "/trace.txt");
    EXPECT_NE(t.find("date 0\nmarked 31\n"), std::string::npos) << t;
    const std::string records_a = test_support::read_file_bytes(folder_a + "/records.txt");
    EXPECT_GT(records_a.size(), 10000u);
    EXPECT_EQ(test_support::read_file_bytes(folder_b + "/records.txt"), records_a);

    // The program starts again in B, with every record.
    run_script(folder_b, {{on_start_screen, [] {
                               write_records(folder_b + "/again.txt");
                               push({program_driver::menu_item_key({7})});
                           }}});
    EXPECT_EQ(test_support::read_file_bytes(folder_b + "/again.txt"), records_a);
}

} // namespace
