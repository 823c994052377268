// Typed positions are never dropped without the grid's save question, through
// the program's real entry: a new receipt is typed into M15, its position
// grid opened and a row typed; then, with the grid waiting, the program is
// asked to end ("Ende" in the main menu, or the main window closed as the
// window manager's close button and a log-out do). The question "A C H T U N
// G" comes; "Abbrechen" keeps the program and the grid as they were, "Ja"
// saves the row, "Nein" lets it go. The data file of the positions is read
// afterwards by an independent reader (python3-dbfread).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/settings_keys.h"
#include "app/receipts/grid_rows.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/support/tools.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;

void write_fixture()
{
    write_household_with_price_list();
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}

void write_fixture_with_receipt()
{
    using namespace qz4;
    write_fixture();
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::re_dat, 20241120}, {abr::re_netto, 40.00}, {abr::ler, 13}, {abr::lei_art_s, "AB"}});
}

// The stored positions of receipt 1 as "code|quantity|gross" lines, read by
// dbfread from the data folder's ABRP file.
std::string stored_positions(const std::string& folder)
{
    const std::string script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp850', load=True)\n"
        "for r in t.records:\n"
        "    if r['BEL_NR'] == 1:\n"
        "        print('%s|%g|%.2f' % (r['LEI_UART'].strip(), r['MEN'], r['BRUTTO']))\n";
    std::string file;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().filename() == "abrp.dbf" || e.path().filename() == "ABRP.DBF")
            file = e.path().string();
    if (file.empty())
        return "no ABRP file";
    int code = -1;
    const std::string out = test_support::run_python(script, {file}, &code);
    return code == 0 ? out : "dbfread failed: " + out;
}

// To the grid of a new receipt with its first row typed and waiting; with
// a look at the receipt list first (a stored receipt of the spouse in it).
std::vector<user_step> typed_row(bool look_at_list = false)
{
    std::vector<user_step> s = to_receipt_entry(look_at_list ? write_fixture_with_receipt : write_fixture);
    if (look_at_list) {
        s.push_back(at(qz4::m15_index, [] { click(qz4::m15::receipt_button); }));
        s.push_back(in_list([] {
            picture("receipt_list.png");
            push({key_escape});
        }));
    }
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
    s.push_back(in_list([] { push_first_position(); }));
    return s;
}

// The grid waits with its typed row.
user_step with_row(std::function<void()> act)
{
    return in_list([act] {
        trace << "row " << qz4::grid_row(1).substr(0, 24) << std::endl;
        act();
    });
}

void choose_end() { push({program_driver::menu_item_key({1, 9})}); }

class UnsavedPositionsRun : public MaskRun {};

TEST_F(UnsavedPositionsRun, EndAsksAndYesSavesTheTypedRow)
{
    std::vector<user_step> s = typed_row(true);
    s.push_back(with_row(choose_end));
    s.push_back(answer("A C H T U N G", {'j'}));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("row 03.02.2025;05.02.2025;1"), std::string::npos) << t;
    EXPECT_NE(t.find("answer:A C H T U N G"), std::string::npos) << t;
    EXPECT_EQ(stored_positions(dir.path()), "1|2|49.33\n") << t;
    EXPECT_TRUE(std::filesystem::exists(test_support::output_dir() + "/receipt_list.png"));
}

// The main window's close (the window manager's button, a log-out) asks
// too; "Abbrechen" keeps everything; then "Ende" and "Nein": the row is not
// stored.
TEST_F(UnsavedPositionsRun, CloseCancelledKeepsTheGridAndNoLetsTheRowGo)
{
    std::vector<user_step> s = typed_row();
    s.push_back(with_row([] { plat::post_message(levels[0].window, plat::msg::close, 0, 0); }));
    s.push_back(answer("A C H T U N G", {'a'}));
    s.push_back(in_list([] {
        trace << "still running " << qz4::grid_row(1).substr(0, 24) << std::endl;
        choose_end();
    }));
    s.push_back(answer("A C H T U N G", {'n'}));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("still running 03.02.2025;05.02.2025;1;"), std::string::npos) << t;
    EXPECT_EQ(stored_positions(dir.path()).find("1|2|49.33"), std::string::npos) << t;
}

} // namespace
