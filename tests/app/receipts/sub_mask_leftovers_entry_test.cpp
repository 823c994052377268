// What M15 ("Belegerfassung") shows after the masks and questions it opens,
// under a real X server (Xvfb) with a real window manager (openbox), through
// the program's real entry (Belege › Beleg), at 1280 x 1024 and 800 x 600:
//
// - A STORED receipt whose provider has no contract for its kind, picked
//   from "Beleg-Nummer"'s list by the pointer on the display (a click on the
//   button, a double click on the row): "Partner Vertrag zuordnen" is asked
//   once for the load, not twice.
// - F7 on the prescriber button opens the partner mask M11; once it is left,
//   M15 reads its own number "M15" in its corner again (it read "M11"), and
//   the key bar is the one M15 showed there before (the closed mask left a
//   picture on a slot M15 has not bound: "Löschen Feldrest" on F6).
// - The stored receipt's additional information M16 (F11), and F7 on its
//   types there (M42) left again: M16 reads "M16" (it read "M42") with its
//   own key bar; M16 is drawn without a fault of the drawn-layout check and
//   pictured into build/test-output/leftovers_M16_<size>.png.
// - A NEW receipt typed whole: while "Neuen Beleg-Datensatz anlegen" asks,
//   the key bar shows the question's key; in a cell of the position grid
//   it shows the cell's keys (it stood empty in both).
//
// The receipts are read back from the data folder by dbfread afterwards:
// the stored one unchanged, the new one not stored (its grid was left with
// "Nein").
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/masterdata/m11_partners.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/key_bar_shown.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/layout_check.h"
#include "tests/support/tools.h"
#include "win/font_classes.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using key_bar::shown;

constexpr int key_f7 = key_f1 + 6;

// The household with its price list (a contract "GOA" of Dr. Roth for kind
// AB), receipts entered position by position, and, for a stored receipt,
// 2024/3 of Dr. Blau, who has none.
void write_household()
{
    write_household_with_price_list();
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}
void write_household_with_receipt_of_a_provider_without_contract()
{
    using namespace qz4;
    write_household();
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::abr_faeh_s, "A"}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                   {abr::re_dat, 20241120}, {abr::lei_von, 20241118}, {abr::lei_bis, 20241118},
                   {abr::re_netto, 40.0}, {abr::ler, 13}, {abr::ler_nam_s, "Dr. Blau"}, {abr::re_nr_s, "B-7"},
                   {abr::verord_id, 12}});
}

// The mask numbers ("M15") the current level draws, as the user reads them.
std::string numbers_drawn()
{
    std::string out;
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next) {
        if (i->kind != paint_text)
            continue;
        const std::string t = qz4::trimmed(i->text);
        bool number = t.size() >= 2 && t[0] == 'M';
        for (std::size_t c = 1; number && c < t.size(); ++c)
            number = std::isdigit(static_cast<unsigned char>(t[c])) != 0;
        if (number)
            out += (out.empty() ? "" : " ") + t;
    }
    return out;
}

// The key bar shown in front of a sub-mask; once it was left, whether it
// is the same, and pictures on it of no key bound.
std::string bar_before;
void trace_back_in(const char* mask)
{
    trace << mask << " reads '" << numbers_drawn() << "' (held '" << qz4::trimmed(qz4::text_of(qz4::H_MASKE_s))
          << "'), key bar "
          << (shown() == bar_before ? "as before" : "now " + shown() + " (before " + bar_before + ")")
          << ", unbound pictures '" << key_bar::pictures_of_no_key() << "'" << std::endl;
}

// The pointer driven on the display onto row n (from 1) of the running
// list, and the left button pressed twice there: Enter on that row.
void double_click_row_on_display(int n)
{
    const int rows_level = lst_db_active != nullptr ? lst_db_active->rows_level : lst_array_active->rows_level;
    const int header_level = lst_db_active != nullptr ? lst_db_active->header_level : lst_array_active->header_level;
    const int grid_row = n - 1 + (header_level == rows_level ? 1 : 0);
    int x = 40, y = grid_row * (base_cell_height + 1) + base_cell_height / 2;
    plat::client_to_screen(levels[rows_level].window, x, y);
    trace << "double click on row " << n << std::endl;
    display_pointer::releases_before = plat::test::mouse_releases();
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                            "--repeat", "2", "--delay", "60", "1"});
}

// The list waits in its window, framed and active.
bool list_framed_and_waiting()
{
    return list_waits() && display_pointer::waiting_window_managed();
}

// F7 in M15 on the prescriber button: M11 opens; left by Esc.
void visit_partner_mask(std::vector<user_step>& s)
{
    using namespace qz4;
    s.push_back({[] { return mask_waits(m15_index) && current_field == m15::prescriber_button; },
                 [] {
                     bar_before = shown();
                     trace << "m15 reads '" << numbers_drawn() << "'" << std::endl;
                     push({key_f7});
                 }});
    s.push_back(at(m11_index, [] { push({key_escape}); }));
    s.push_back(at(m15_index, [] { trace_back_in("m15 after m11"); }));
}

// The stored receipt picked by the pointer; "load" and "shown" around the
// questions the tick answers.
void pick_stored_receipt(std::vector<user_step>& s)
{
    using namespace qz4;
    s.push_back(display_pointer::on(m15_index, [] {
        trace << "load" << std::endl;
        display_pointer::click_on_display(m15::receipt_button);
    }));
    s.push_back({list_framed_and_waiting, [] { double_click_row_on_display(1); }});
    s.push_back(at(m15_index, [] {
        trace << "shown " << md_number_text(field_number(dd_abr, abr::bel_kj)) << "/"
              << md_number_text(field_number(dd_abr, abr::bel_nr)) << std::endl;
    }));
}

// The steps of M16 run once F11 opened it (the step before says so).
bool m16_opened = false;
user_step in_m16(user_step step)
{
    return {[ready = step.ready] { return !m16_opened || ready(); },
            [act = step.act] {
                if (m16_opened)
                    act();
            }};
}

// F11 in M15 asks what of the receipt to open: M16 of the stored receipt,
// whose types' F7 (M42) is visited and left; back in M15.
void visit_additional_info(std::vector<user_step>& s, const std::string& size)
{
    using namespace qz4;
    s.push_back(at(m15_index, [] {
        m16_opened = false;
        push({key_f11});
    }));
    s.push_back({[] { return msg_box_open == 1 && awaiting_input == 1 && idle(); },
                 [] {
                     const std::string title = plat::window_title(levels[current_level].window);
                     trace << "f11 asks '" << title << "'" << std::endl;
                     m16_opened = title == "Beleg 3";
                     push({m16_opened ? 'z' : key_return});
                 }});
    s.push_back(in_m16(to(m16_index, m16::types)));
    s.push_back(in_m16(display_pointer::on(m16_index, [size] {
        for (const std::string& fault : layout_check::check_all())
            trace << "m16 fault " << fault << std::endl;
        picture("leftovers_M16_" + size + ".png");
        test_support::run_tool({"/usr/bin/import", "-window", "root",
                                test_support::output_dir() + "/leftovers_screen_M16_" + size + ".png"});
        bar_before = shown();
        trace << "m16 reads '" << numbers_drawn() << "'" << std::endl;
        push({key_f7});
    })));
    s.push_back(in_m16(at(m42_index, [] { push({key_escape}); })));
    s.push_back(in_m16(at(m16_index, [] {
        trace_back_in("m16 after m42");
        push({key_escape});
    })));
    s.push_back(at(m15_index, [] {
        trace << "m15 after m16 reads '" << numbers_drawn() << "', unbound pictures '"
              << key_bar::pictures_of_no_key() << "'" << std::endl;
    }));
}

// The rest of a NEW receipt after the prescriber button, its question's
// and the grid cell's key bars traced.
void finish_new_receipt(std::vector<user_step>& s)
{
    using namespace qz4;
    std::vector<user_step> receipt = typed_new_receipt("90,00");
    // typed_new_receipt's steps from the click on the prescriber button on.
    s.insert(s.end(), receipt.begin() + 3, receipt.end());
    s.push_back({[] {
                     return msg_box_open == 1 && awaiting_input == 1 && idle() &&
                            plat::window_title(levels[current_level].window) == "Neuen Beleg-Datensatz anlegen";
                 },
                 [] {
                     trace << "question: " << shown() << std::endl;
                     push({'e'});
                 }});
    s.push_back({rows_wait, [] { push({key_return}); }});
    s.push_back({cell_waits, [] {
                     trace << "cell: " << shown() << std::endl;
                     push({key_escape});
                 }});
    s.push_back({rows_wait, [] { push({key_escape}); }});
    s.push_back(answer("A C H T U N G", {'n'}));  // the grid left, its empty row let go
}

struct leftover_case {
    const char* name;
    bool stored;
    const char* size;
};

class SubMaskLeftoversRun : public window_manager_run::WindowManagerRun,
                            public ::testing::WithParamInterface<leftover_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::string(GetParam().size) + "x24"; }
};

TEST_P(SubMaskLeftoversRun, MasksShowNothingOfWhatTheyOpened)
{
    using namespace qz4;
    const leftover_case c = GetParam();
    std::vector<user_step> s =
        to_receipt_entry(c.stored ? write_household_with_receipt_of_a_provider_without_contract : write_household);
    if (c.stored) {
        pick_stored_receipt(s);
        s.push_back(to(m15_index, m15::prescriber_button));
        visit_partner_mask(s);
        visit_additional_info(s, c.size);
    } else {
        s.push_back(at(m15_index, [] { click(m15::kind_button); }));
        s.push_back(in_list([] { push({key_return}); }));  // "AB"
        s.push_back(typed("10022025"));
        visit_partner_mask(s);
        finish_new_receipt(s);
    }
    s.push_back(at(m15_index, [] { push({key_escape}); }));
    s.push_back(at(m37_index, [] { push({key_escape}); }));
    s.push_back(ending(receipt_run::on_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m15 reads 'M15'\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m15 after m11 reads 'M15' (held 'M15'), key bar as before, unbound pictures ''\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("unbound pictures 'F"), std::string::npos) << t;
    if (c.stored) {
        const std::size_t load = t.find("load\n"), shown = t.find("shown 2024/3\n");
        ASSERT_NE(load, std::string::npos) << t;
        ASSERT_NE(shown, std::string::npos) << t;
        const std::string asked = "ask:Partner Vertrag zuordnen\n", loading = t.substr(load, shown - load);
        const std::size_t first = loading.find(asked);
        EXPECT_NE(first, std::string::npos) << t;
        EXPECT_EQ(loading.find(asked, first + asked.size()), std::string::npos) << "asked twice\n" << t;
        EXPECT_NE(t.find("f11 asks 'Beleg 3'\n"), std::string::npos) << t;
        EXPECT_EQ(t.find("m16 fault"), std::string::npos) << t;
        EXPECT_NE(t.find("m16 reads 'M16'\n"), std::string::npos) << t;
        EXPECT_NE(t.find("m16 after m42 reads 'M16' (held 'M16'), key bar as before, unbound pictures ''\n"), std::string::npos)
            << t;
        EXPECT_NE(t.find("m15 after m16 reads 'M15', unbound pictures ''\n"), std::string::npos) << t;
    } else {
        // The question's own key, and the cell's: help, the editing keys,
        // the input's end.
        EXPECT_NE(t.find("question: - - - - - - - - - - - - - - - - - - @F11.ICO - - - - -\n"), std::string::npos)
            << t;
        EXPECT_NE(t.find("cell: @F1.ICO - - - @F5.ICO @F6.ICO - - - - - @F12.ICO "), std::string::npos) << t;
    }
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::string stored = test_support::dbf_lines(
        dir.path(), "abr.dbf",
        "'receipt %d/%d %s %s %d %.2f' % (r['BEL_KJ'], r['BEL_NR'], r['LEI_ART'].strip(), r['RE_NR'].strip(), "
        "r['LER'], r['RE_NETTO'])");
    // The stored receipt as it was; the new one let go with its grid ("Nein").
    EXPECT_EQ(stored, c.stored ? "receipt 2024/3 AB B-7 13 40.00\n" : "") << t;
}

INSTANTIATE_TEST_SUITE_P(Receipts, SubMaskLeftoversRun,
                         ::testing::Values(leftover_case{"NewReceipt", false, "1280x1024"},
                                           leftover_case{"NewReceiptSmallScreen", false, "800x600"},
                                           leftover_case{"StoredReceipt", true, "1280x1024"},
                                           leftover_case{"StoredReceiptSmallScreen", true, "800x600"}),
                         [](const ::testing::TestParamInfo<leftover_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
