// The backup and the restore through the program's real entry, offscreen,
// in a fresh working folder, with a driver window's timer playing the user.
//
// First run: "Stammdaten" / "Datensicherung" opens M61; the backup runs
// (the first of the day, so without a question), the date is picked from the list of backups and
// the reminder interval set to 14 days; the data of two files is changed,
// both are marked in the selection list and restored ("Ja"); M61 is left
// and opened again and shows the date and the interval, and the two files
// hold their records as backed up. Second run, six weeks later: the
// reminder at the start asks, and "Ja" opens M61.
//
// The deletion of a set: a second backup the same day asks before it
// overwrites; the set marked in the list, "Dateien anzeigen" shows the
// files and asks again, "Ja" deletes them, the date record and the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/admin/list_rows.h"
#include "app/admin/m61_mask.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "tests/app/admin/m61_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace m61_steps;
using namespace wolm::literals;

// Receipts of one person and the person: the data the user keeps.
void enter_data(const std::string& name)
{
    for (int nr = 1; nr <= 2; ++nr) {
        qz4::app_init_record(qz4::dd_abr);
        qz4::set_field(qz4::dd_abr, qz4::abr::bel_kj, "2025");
        qz4::set_field(qz4::dd_abr, qz4::abr::bel_nr, "000000000" + std::to_string(nr));
        qz4::set_field(qz4::dd_abr, qz4::abr::b_name_s, name);
        wolm::__db_read(1, qz4::dd_abr, 0);
        qz4::set_field(qz4::dd_abr, qz4::abr::b_name_s, name);
        wolm::__db_write(1, qz4::dd_abr);
    }
    qz4::app_init_record(qz4::dd_bempf);
    qz4::set_field(qz4::dd_bempf, 1, "0000000007");
    wolm::__db_read(1, qz4::dd_bempf, 0);
    qz4::set_field(qz4::dd_bempf, 1, "0000000007");
    qz4::set_field(qz4::dd_bempf, qz4::bempf::name_s, name);
    wolm::__db_write(1, qz4::dd_bempf);
}

std::string data_now()
{
    std::string names;
    for (int nr = 1; nr <= 3; ++nr) {
        qz4::app_init_record(qz4::dd_abr);
        qz4::set_field(qz4::dd_abr, qz4::abr::bel_kj, "2025");
        qz4::set_field(qz4::dd_abr, qz4::abr::bel_nr, "000000000" + std::to_string(nr));
        wolm::__db_read(1, qz4::dd_abr, 0);
        names += wolm::status_pair.code == 0 ? qz4::field_trimmed(qz4::dd_abr, qz4::abr::b_name_s) : "-";
        names += ",";
    }
    qz4::app_init_record(qz4::dd_bempf);
    qz4::set_field(qz4::dd_bempf, 1, "0000000007");
    wolm::__db_read(1, qz4::dd_bempf, 0);
    return names + qz4::field_trimmed(qz4::dd_bempf, qz4::bempf::name_s);
}

// The backup dates of M61 recorded, and the CSV files of the set of 3 March.
std::string dates_and_files()
{
    std::string dates;
    qz4::app_init_record(qz4::dd_info);
    wolm::__db_start(1, qz4::dd_info, 0);
    while (wolm::status_pair.code == 0) {
        if (qz4::field_trimmed(qz4::dd_info, qz4::info::utyp_s) == "BHDTS")
            dates += qz4::field_trimmed(qz4::dd_info, qz4::info::key_s) + ",";
        wolm::__db_read_next(1, qz4::dd_info, 0);
    }
    int files = 0;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator("Dateien/Dateisicherung/20250303", error))
        files += e.path().extension() == ".csv" ? 1 : 0;
    return "dates " + dates + " files " + std::to_string(files);
}

class BackupEntry : public ProgramRun {
protected:
    void run(const local_now& now)
    {
        dat_set_now(&now);
        program_driver::run(dir.path(), "", trace, tick);
    }
};

TEST_F(BackupEntry, BackupDatesIntervalAndRestoreOfTwoFiles)
{
    script = {
        {on_start_screen,
         [] {
             enter_data("Meier");
             trace << "entered " << data_now() << std::endl;
             push({program_driver::menu_item_key({1, 7})});
         }},
        {m61_waits,
         [] {
             answered_before = answered_count;
             click(2);
         }},
        // The closing notice answered, M61 again: the list of dates.
        {[] { return notice_answered() && m61_waits(); },
         [] {
             trace << "backed up " << static_cast<long>(qz4::SICH_DAT) << std::endl;
             qz4::SICH_DAT = 0;
             click(4);
         }},
        {browse_list_waits, [] { push({key_return}); }},
        {m61_waits,
         [] {
             trace << "date " << static_cast<long>(qz4::SICH_DAT) << std::endl;
             push({key_tab});
             for (char c : std::string("14"))
                 key_push_code(c);
             push({key_return});
         }},
        {[] { return m61_waits() && qz4::current_field != 5; },
         [] {
             trace << "interval " << qz4::app_read_setting(qz4::setting::backup_interval) << std::endl;
             picture("m61_backed_up.png");
             enter_data("Schulz");
             trace << "changed " << data_now() << std::endl;
             click(6);
         }},
        // abr is the first row, bempf the fifth.
        {array_list_waits, [] { push({key_return, key_down, key_down, key_down, key_return}); }},
        {[] { return array_list_waits() && wolm::list_row == 6; },
         [] {
             picture("m61_selection_list.png");
             push({key_escape});
         }},
        {m61_waits,
         [] {
             trace << "marked " << qz4::RUECK << std::endl;
             click(9);
         }},
        {[] { return box_waits("Löschen"_cp850); },
         [] {
             answered_before = answered_count;
             push({key_left, key_return});
         }},
        {[] { return notice_answered() && m61_waits(); },
         [] {
             trace << "restored " << data_now() << std::endl;
             push({key_escape});
         }},
        // Opened again: the date of the set and the interval are shown.
        {on_start_screen,
         [] {
             qz4::SICH_DAT = 0;
             qz4::SICH_TAGE = 0;
             push({program_driver::menu_item_key({1, 7})});
         }},
        {m61_waits,
         [] {
             trace << "reopened " << static_cast<long>(qz4::SICH_DAT) << " " << qz4::SICH_TAGE << " " << qz4::RUECK
                   << std::endl;
             picture("m61_reopened.png");
             push({key_escape});
         }},
        {on_start_screen,
         [] {
             trace << "end" << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    EXPECT_EXIT(run({2025, 3, 3, 10, 0, 0}), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("entered Meier,Meier,-,Meier\n"), std::string::npos) << t;
    EXPECT_NE(t.find("backed up 20250303\n"), std::string::npos) << t;
    EXPECT_NE(t.find("date 20250303\n"), std::string::npos) << t;
    EXPECT_NE(t.find("interval 14\n"), std::string::npos) << t;
    EXPECT_NE(t.find("changed Schulz,Schulz,-,Schulz\n"), std::string::npos) << t;
    EXPECT_NE(t.find("marked 2\n"), std::string::npos) << t;
    EXPECT_NE(t.find("restored Meier,Meier,-,Meier\n"), std::string::npos) << t;
    EXPECT_NE(t.find("reopened 20250303 14 0\n"), std::string::npos) << t;
    EXPECT_NE(t.find("end"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_TRUE(fs::exists(dir.file("Dateien/Dateisicherung/20250303/abr.csv")));

    // Six weeks later the reminder asks at the start; "Ja" opens M61.
    fs::remove(dir.file("trace.txt"));
    script = {
        {[] {
             return current_level > 0 && idle() && qz4::current_mask != qz4::m61_index &&
                    plat::window_title(levels[current_level].window) == "Datensicherung";
         },
         [] {
             trace << "reminder" << std::endl;
             push({key_return});
         }},
        {m61_waits,
         [] {
             trace << "m61 from the reminder " << static_cast<long>(qz4::SICH_DAT) << std::endl;
             push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({7})}); }},
    };
    next_step = 0;
    EXPECT_EXIT(run({2025, 4, 15, 10, 0, 0}), ::testing::ExitedWithCode(0), "");
    const std::string second = trace_text();
    EXPECT_NE(second.find("reminder\nm61 from the reminder 20250303\n"), std::string::npos) << second;
}

TEST_F(BackupEntry, OverwritingAsksAndShowingTheFilesToDeleteLeadsBackToTheQuestion)
{
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 7})}); }},
        {m61_waits,
         [] {
             answered_before = answered_count;
             click(2);
         }},
        backup_question_or_done(),
        {[] { return notice_answered() && m61_waits(); },
         [] {
             trace << "first " << dates_and_files() << std::endl;
             answered_before = answered_count;
             click(2);
         }},
        backup_question_or_done(),
        {[] { return notice_answered() && m61_waits(); }, [] { click(10); }},
        {array_list_waits, [] { push({key_return}); }},
        {[] { return array_list_waits() && qz4::list_row_column(1, 2) == "X"; }, [] { push({key_escape}); }},
        {[] { return box_waits("Löschen"_cp850); },
         [] {
             answered_before = answered_count;
             push({key_right, key_right, key_return});
         }},
        // The files shown: the question again, or (as it was) the end.
        {[] { return notice_answered() && (box_waits("Löschen"_cp850) || m61_waits()); },
         [] {
             const bool again = box_waits("Löschen"_cp850);
             trace << (again ? "asked again" : "ended after showing") << std::endl;
             if (again) {
                 answered_before = answered_count;
                 push({key_return});
             }
         }},
        {[] { return notice_answered() && m61_waits(); },
         [] {
             trace << "deleted " << dates_and_files() << std::endl;
             push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({7})}); }},
    };
    EXPECT_EXIT(run({2025, 3, 3, 10, 0, 0}), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("not asked\nfirst dates 20250303, files 31\nasked\n"), std::string::npos) << t;
    EXPECT_NE(t.find("asked again\n"), std::string::npos) << t;
    EXPECT_NE(t.find("deleted dates  files 0\n"), std::string::npos) << t;
    EXPECT_FALSE(fs::exists(dir.file("Dateien/Dateisicherung/20250303"))) << "the emptied set folder is removed";
    EXPECT_TRUE(fs::exists(dir.file("Dateien/Dateisicherung")));
}

} // namespace
