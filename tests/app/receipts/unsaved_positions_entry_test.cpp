// Typed positions are never dropped without the grid's save question, through
// the program's real entry: a new receipt is typed into M15, its position
// grid opened and a row typed; then, with the grid waiting, the program is
// asked to end ("Ende" in the main menu, or the main window closed as the
// window manager's close button and a log-out do). The question "A C H T U N
// G" comes; "Abbrechen" keeps the program and the grid as they were, "Ja"
// saves the row, "Nein" lets it go. The data file of the positions is read
// afterwards by an independent reader (python3-dbfread).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/settings_keys.h"
#include "app/receipts/grid_rows.h"
#include "mask/lst_array_state.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/display_pointer.h"
#include "tests/app/key_bar_clicks.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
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

// The stored positions of receipt 1, read by dbfread from the data
// folder's ABRP file: "code|quantity|gross" lines, with the date first
// ("date|code|quantity|gross") when asked.
std::string stored_positions(const std::string& folder, bool with_date = false)
{
    return test_support::dbf_lines(folder, "abrp.dbf",
                                   with_date ? "'%s|%s|%g|%.2f' % (r['LEI_DAT'], r['LEI_UART'].strip(), r['MEN'], r['BRUTTO'])"
                                             : "'%s|%g|%.2f' % (r['LEI_UART'].strip(), r['MEN'], r['BRUTTO'])",
                                   "r['BEL_NR'] == 1");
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

// A row typed and not yet left: while a cell of the grid's row edit waits,
// every way out of the program asks, on a new receipt as on a stored one.
// "Ja" saves only what leaving the row would accept: the new receipt's row
// has a date and no Ziffer yet, so it is refused with the grid's message,
// the program and the row edit go on; the row finished, the next way out
// asks again and "Ja" saves it. The stored receipt's row 1 holds its Ziffer:
// the date typed over its Von is saved at once. Under a real X server with
// a window manager; the positions are read back by dbfread.
enum class way_out { end_menu, close_button, sigterm };

struct typed_cell_case {
    const char* name;
    bool stored;
    way_out way;
    int row = 1;  // the row whose Von is typed: 2 after a finished row 1
};

void leave_by(way_out way)
{
    trace << "way out, row 1 " << qz4::grid_row(1).substr(0, 24) << std::endl;
    switch (way) {
    case way_out::end_menu: choose_end(); break;
    case way_out::close_button: plat::post_message(levels[0].window, plat::msg::close, 0, 0); break;
    case way_out::sigterm: std::raise(SIGTERM); break;
    }
}

class TypedCellRun : public window_manager_run::WindowManagerRun,
                     public ::testing::WithParamInterface<typed_cell_case> {};

// To the position grid of a new receipt typed into M15, or of the same
// receipt stored with its row 1, left and opened again from the menu.
std::vector<user_step> to_grid(bool stored)
{
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
    if (stored) {
        // Saved with its row 1, left, and opened again from the menu.
        s.push_back(in_list([] { push_first_position(); }));
        s.push_back({rows_wait, [] { push({key_escape}); }});
        s.push_back(answer("A C H T U N G", {'j'}));
        s.push_back(at(qz4::m15_index, [] { push({key_escape}); }));
        s.push_back(at(qz4::m37_index, [] { push({key_escape}); }));
        s.push_back({receipt_run::on_start_screen, [] { push({program_driver::menu_item_key({2})}); }});
        s.push_back(at(qz4::m37_index, [] { click(qz4::m37::receipt_button); }));
        reopen_with_f13(s, [] {}, 'e');
    }
    return s;
}

TEST_P(TypedCellRun, EveryWayOutAsksAndYesSavesOnlyAFinishedRow)
{
    const typed_cell_case c = GetParam();
    std::vector<user_step> s = to_grid(c.stored);
    // The row edited, a date typed into its Von and not left; row 2 after
    // row 1 was typed whole.
    if (c.row == 2) {
        s.push_back({rows_wait, [] { push_first_position(); }});
        s.push_back({rows_wait, [] { push({key_down, key_return}); }});
    } else {
        s.push_back({rows_wait, [] { push({key_return}); }});
    }
    s.push_back({cell_waits, [] { type("04022025"); }});
    s.push_back({cell_waits, [way = c.way] { leave_by(way); }});
    s.push_back(answer("A C H T U N G", {'j'}));
    if (!c.stored) {
        // Refused ("Bitte <Position> eintragen!", answered by the tick):
        // the row edit goes on; Return up to the Ziffer, then the rest.
        s.push_back({cell_waits, [] {
                         if (lst_array_active->grid.entry < 3) {
                             push({key_return});
                             --next_step;
                             return;
                         }
                         trace << "still editing at the Ziffer" << std::endl;
                         constexpr int key_f5 = key_f1 + 4;
                         push({key_f5, '1', key_return, key_f5, '2', key_return, key_f5, '2', ',', '3', key_return,
                               key_return});
                     }});
        s.push_back({rows_wait, [way = c.way] { leave_by(way); }});
        s.push_back(answer("A C H T U N G", {'j'}));
    }
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string refused = "message:Bitte <Position> eintragen!";
    EXPECT_EQ(t.find(refused) != std::string::npos, !c.stored) << t;
    if (!c.stored) {
        EXPECT_NE(t.find(refused + "\r\nZeile " + std::to_string(c.row)), std::string::npos) << t;
        EXPECT_NE(t.find("still editing at the Ziffer"), std::string::npos) << t;
    }
    EXPECT_EQ(stored_positions(dir.path(), true),
              std::string(c.row == 2 ? "2025-02-03|1|2|49.33\n" : "") + "2025-02-04|1|2|49.33\n")
        << t;
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TypedCellRun,
    ::testing::Values(typed_cell_case{"NewReceiptEnd", false, way_out::end_menu},
                      typed_cell_case{"NewReceiptCloseButton", false, way_out::close_button},
                      typed_cell_case{"NewReceiptSigterm", false, way_out::sigterm},
                      typed_cell_case{"NewReceiptSecondRowSigterm", false, way_out::sigterm, 2},
                      typed_cell_case{"StoredReceiptEnd", true, way_out::end_menu},
                      typed_cell_case{"StoredReceiptCloseButton", true, way_out::close_button},
                      typed_cell_case{"StoredReceiptSigterm", true, way_out::sigterm}),
    [](const ::testing::TestParamInfo<typed_cell_case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The key bar clicked while a cell of the grid's row edit waits, on a new
// receipt and a stored one, on a large and a small screen: the bar shows
// the cell's keys (help, the editing keys, the input's end), and a click on
// the input's end does what F12 does in a cell: the cell's input ends and
// the next cell waits. The row is finished by keys and saved with "Ja" on
// leaving the grid; dbfread reads the positions back.
struct key_bar_case {
    const char* name;
    bool stored;
    const char* screen;
};

class KeyBarClickRun : public window_manager_run::WindowManagerRun,
                       public ::testing::WithParamInterface<key_bar_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::string(GetParam().screen) + "x24"; }
};

constexpr int input_end_slot = 12;

// A cell waits in the grid's window, taken by the window manager, after the
// last click on the bar (if any) was taken.
bool bar_clicked = false;
bool click_done() { return !bar_clicked || display_pointer::click_taken(); }
bool cell_in_front() { return click_done() && cell_waits() && display_pointer::waiting_window_managed(); }
void click_input_end()
{
    bar_clicked = true;
    key_bar::click_on_display(input_end_slot);
}

void trace_grid(const char* when)
{
    trace << when << ": cell " << lst_array_active->grid.entry << " editing " << lst_array_active->grid.input_running
          << " row 1 " << qz4::grid_row(1).substr(0, 24) << std::endl;
}

void look(const std::string& name)
{
    test_support::run_tool({"/usr/bin/import", "-window", "root", test_support::output_dir() + "/" + name});
}

TEST_P(KeyBarClickRun, TheBarShowsTheCellsKeysAndItsClickEndsTheCellsInput)
{
    const key_bar_case c = GetParam();
    const std::string shot = std::string("grid_key_bar_") + c.name + ".png";
    std::vector<user_step> s = to_grid(c.stored);
    s.push_back({rows_wait, [] { push({key_return}); }});
    s.push_back({cell_in_front, [shot] {
                     trace_grid("typed into");
                     trace << "keys: " << key_bar::shown() << std::endl;
                     look(shot);
                     type("04022025");
                 }});
    s.push_back({cell_in_front, click_input_end});
    if (c.stored) {
        // The stored row's cells taken as they are.
        s.push_back({cell_in_front, [] {
                         trace_grid("clicked");
                         push({key_return});
                     }});
        s.push_back({[] { return cell_waits() || rows_wait(); },
                     [] {
                         if (cell_waits()) {
                             push({key_return});
                             --next_step;
                         }
                     }});
    } else {
        // Bis, the Ziffer, quantity and factor of the new row.
        s.push_back({cell_in_front, [] {
                         trace_grid("clicked");
                         constexpr int key_f5 = key_f1 + 4;
                         push({key_return, key_f5, '1', key_return, key_f5, '2', key_return, key_f5, '2',
                               ',', '3', key_return, key_return});
                     }});
    }
    s.push_back({rows_wait, [] {
                     trace_grid("ended");
                     push({key_escape});
                 }});
    s.push_back(answer("A C H T U N G", {'j'}));
    s.push_back(at(qz4::m15_index, [] { push({key_escape}); }));
    s.push_back(at(qz4::m37_index, [] { push({key_escape}); }));
    s.push_back(ending(receipt_run::on_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("typed into: cell 1 editing 1"), std::string::npos) << t;
    EXPECT_NE(t.find("keys: @F1.ICO - - - @F5.ICO @F6.ICO - - - - - @F12.ICO "), std::string::npos) << t;
    EXPECT_NE(t.find("click on key 12\nclicked: cell 2 editing 1 row 1 04.02.2025;"), std::string::npos) << t;
    EXPECT_NE(t.find("ended: cell 0 editing 0 row 1 04.02.2025;05.02.2025;1"), std::string::npos) << t;
    EXPECT_EQ(t.find("message:Bitte"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_EQ(stored_positions(dir.path(), true), "2025-02-04|1|2|49.33\n") << t;
    EXPECT_TRUE(std::filesystem::exists(test_support::output_dir() + "/" + shot));
}

INSTANTIATE_TEST_SUITE_P(
    InACell, KeyBarClickRun,
    ::testing::Values(key_bar_case{"NewReceipt1280", false, "1280x1024"},
                      key_bar_case{"StoredReceipt1280", true, "1280x1024"},
                      key_bar_case{"NewReceipt800", false, "800x600"},
                      key_bar_case{"StoredReceipt800", true, "800x600"}),
    [](const ::testing::TestParamInfo<key_bar_case>& info) { return std::string(info.param.name); });

} // namespace
