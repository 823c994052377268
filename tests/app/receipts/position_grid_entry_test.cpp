// The position grid through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user; receipts
// are entered position by position ("Einzelpositionen erfassen" is "X" in
// the per-user settings).
//
// "Belege": the navigator M37 picks the household, the entitled person and
// the service type; "Beleg" opens M15, where a new receipt is typed; leaving
// the net amount asks what to do, and "&Einzelpositionen bearbeiten" opens
// the grid. Two rows are typed: the first priced from the
// provider's price list (quantity 2, factor 2,3), the second with its gross
// typed over the price. The list is closed and saved with "Ja". The receipt
// is chosen again from "Beleg-Nummer", F13 on its amount opens the grid
// again: the rows, and the receipt's
// gross sum, position count and rates are shown. Screenshots are saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <tuple>
#include <vector>
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/m15_receipt_entry.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "tests/app/key_bar_shown.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "win/menu_build.h"
#include "win/keybar_state.h"
#include "win/win_level.h"
#include "mask/lst_globals.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

// The household and the provider's price list; the spouse's receipt.
void write_fixture()
{
    using namespace qz4;
    write_household_with_price_list();
    // The spouse's receipt stands behind the person's in the receipt list's
    // key.
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "E00"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Erna"}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::re_dat, 20241120}, {abr::re_netto, 40.00}, {abr::ler, 13}, {abr::lei_art_s, "AB"}});
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}

std::string grid_rows()
{
    std::string all;
    for (int i = 1; i <= 3; ++i)
        all += qz4::grid_row(i) + "\n";
    return all;
}

std::string receipt_sums()
{
    using namespace qz4;
    auto n = [](int field) { return md_number_text(field_number(dd_abr, field)); };
    return n(abr::bel_nr) + " sum " + n(abr::ezp_su) + " count " + n(abr::anz_upos) + " rates " + n(abr::bh_satz) +
           "/" + n(abr::pv_satz) + " aid office " + n(abr::bh_stell) + " insurer " + field_trimmed(dd_abr, abr::pkv_unr_s);
}

std::string stored_positions()
{
    std::string all;
    for (const std::string& r :
         md_test::records(qz4::dd_abrp, {qz4::abrp::bel_nr, qz4::abrp::pos, qz4::abrp::lei_uart_s, qz4::abrp::men,
                                         qz4::abrp::faktor, qz4::abrp::brutto, qz4::abrp::bh_satz, qz4::abrp::pv_satz}))
        all += "position " + r + "\n";
    return all;
}

class PositionGridRun : public MaskRun {};

TEST_F(PositionGridRun, TwoRowsAreTypedSavedAndShownAgain)
{
    using namespace qz4;
    const int m15 = m15_index, m37 = m37_index;
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
    // Row 1: Von and Bis from the receipt, code 1, quantity 2, factor 2,3.
    s.push_back(in_list([] {
        trace << "grid opened " << lst_array_active->title << std::endl;
        push_first_position();
    }));
    // Row 2: Von from row 1, code 5, the gross typed over.
    s.push_back(in_list([] {
        trace << "row 1 " << grid_row(1) << std::endl;
        push_second_position();
    }));
    s.push_back(in_list([] {
        trace << "typed\n" << grid_rows();
        picture("position_grid_typed.png");
        push({key_escape});
    }));
    s.push_back(answer("A C H T U N G", {'j'}));
    s.push_back(at(m15, [] {
        trace << "saved\n" << stored_positions();
        push({key_escape});
    }));
    s.push_back(at(m37, [] { push({key_escape}); }));
    // Opened again from the menu: the receipt as stored.
    s.push_back({on_start_screen, [] { push({program_driver::menu_item_key({2})}); }});
    s.push_back(at(m37, [] { click(m37::receipt_button); }));
    reopen_with_f13(s, [] {}, 'e');
    s.push_back(in_list([] {
        trace << "grid again\n" << grid_rows();
        picture("position_grid.png");
        push({key_escape});
    }));
    s.push_back(at(m15, [] {
        trace << "receipt " << receipt_sums() << std::endl;
        picture("position_grid_receipt.png");
        push({key_escape});
    }));
    s.push_back(at(m37, [] { push({key_escape}); }));
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_NE(t.find("grid opened Einzelpositionen. BEIHI, -"), std::string::npos) << t;
    EXPECT_NE(t.find("row 1 03.02.2025;05.02.2025;1;Beratung;2;2,300000;       49,33;       49,33;00,0;"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("; 50,00; 30,00;"), std::string::npos) << "the rates of the row's date" << t;
    EXPECT_NE(t.find("saved\nposition 1|1|1|2|2.3|49.33|50|30\nposition 1|2|5|1|1|25.5|50|30\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("grid again\n03.02.2025;05.02.2025;1;Beratung;2;2,300000;49,33;49,33;"), std::string::npos) << t;
    EXPECT_NE(t.find("\n03.02.2025;03.02.2025;5;Untersuchung;1;1,000000;20,00;25,50;"), std::string::npos) << t;
    EXPECT_NE(t.find("receipt 1 sum 74.83 count 2 rates 50/30 aid office 9 insurer SUED1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"position_grid_typed.png", "position_grid.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}


// The key bar while a row is typed shows the keys that work in its cell:
// help, the editing keys and the input's end in every cell, F7 for the
// price list in Ziffer. The question before shows its own keys only.
using key_bar_shown::bar_shown;

bool cell_waits()
{
    return wolm::grid_active == 1 && wolm::awaiting_input == 1 && wolm::msg_box_open == 0 && program_script::idle();
}

TEST_F(PositionGridRun, KeyBarShowsTheKeysOfTheCellTypedInto)
{
    using namespace qz4;
    constexpr int key_f5 = key_f1 + 4;
    const int m15 = m15_index, m37 = m37_index;
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back({[] { return wolm::msg_box_open == 1 && wolm::awaiting_input == 1 && program_script::idle(); },
                 [] {
                     trace << "question: " << bar_shown() << std::endl;
                     push({'e'});
                 }});
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back({cell_waits, [] {
                     trace << "Von: " << bar_shown() << std::endl;
                     picture("position_grid_cell_keys.png");
                     push({key_return});
                 }});
    s.push_back({cell_waits, [] { push({key_return}); }});
    s.push_back({cell_waits, [] {
                     trace << "Ziffer: " << bar_shown() << std::endl;
                     push({key_f5, '1', key_return, key_f5, '2', key_return, key_f5, '2', ',', '3', key_return,
                           key_return});
                 }});
    s.push_back(in_list([] {
        trace << "row 1 " << grid_row(1) << std::endl;
        push({key_escape});
    }));
    s.push_back(answer("A C H T U N G", {'j'}));
    s.push_back(at(m15, [] {
        trace << "M15: " << bar_shown() << std::endl;
        push({key_escape});
    }));
    s.push_back(at(m37, [] { push({key_escape}); }));
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Von: help, the editing keys F5 and F6, the input's end on F12, no F7;
    // Ziffer: F7 for the price list as well.
    // A question shows its own keys, none of the mask's behind it (they
    // would act behind the dialog); the mask's come back after it.
    EXPECT_NE(t.find("question: - - - - - - - - - - - - - - - - - - @F11.ICO - - - - -\n"), std::string::npos) << t;
    EXPECT_NE(t.find("M15: @F1.ICO - - - - @IMAGE.ICO @F7.ICO @LUPE.ICO @HILFE.ICO "), std::string::npos) << t;
    EXPECT_NE(t.find("Von: @F1.ICO - - - @F5.ICO @F6.ICO - - - - - @F12.ICO "), std::string::npos) << t;
    EXPECT_NE(t.find("Ziffer: @F1.ICO - - - @F5.ICO @F6.ICO @LUPE.ICO - - - - @F12.ICO "), std::string::npos) << t;
    EXPECT_NE(t.find("row 1 03.02.2025;05.02.2025;1;Beratung;2;2,300000;       49,33;"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
