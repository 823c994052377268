// What the receipt entry shows while the user types, through the program's
// real entry on an X server (Xvfb) with a window manager (openbox), the
// pointer and the keys driven on the display by xdotool, on a large screen
// and on an 800x600 one. The screen is saved at each look as
// build/test-output/receipt_looks_<walk>_<size>_<what>.png.
//
// - A new receipt: the invoice date's caption reads "Rechnungsdatum" before
//   a service kind is chosen (it was an empty box until then). The net
//   amount clicked and typed shows the typed amount with its separators and
//   nothing after it (it read "1.234.567,00))" while edited); 1234567 is
//   refused on leaving as too large for a single position, 999999,99 is
//   taken.
// - The position grid of a new receipt and of a stored one: the row's date
//   clicked by the pointer and typed over shows only the typed date, none
//   of the old one beside it ("15.11.2026" over "03.02.2025" read
//   "15.11.2026025"); the date typed is what the row holds once the cell is
//   left.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_current.h"
#include "app/frame/settings_keys.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/m15_receipt_entry.h"
#include "mask/field_desc.h"
#include "mask/lst_array_state.h"
#include "mask/mask_dialog.h"
#include "mask/msg_box.h"
#include "plat/backing.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/drawn_field_text.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/mask/grid_cell_texts.h"
#include "tests/support/layout_check.h"
#include "tests/support/tools.h"
#include "win/draw_convert.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using display_pointer::after_click;
using display_pointer::after_keys;
using display_pointer::key_on_display;
using display_pointer::on;
using display_pointer::type_on_display;

// The run's name for its pictures ("new_large").
std::string run_name;

void look(const std::string& what)
{
    window_manager_run::save_screen("receipt_looks_" + run_name + "_" + what + ".png");
}

// What the field holds: the editor's value while it stands in the field,
// else the field's variable.
std::string held(int field)
{
    const mask_dialog* d = levels[current_level].dialog;
    const field_var& v = d && field == qz4::current_field && (d->current_value.text || d->current_value.number)
                             ? d->current_value
                             : qz4::cur_mask_tables.var[field];
    if (v.number) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", *v.number);
        return b;
    }
    return v.text && v.text->data ? std::string(v.text->data, v.text->len) : "?";
}

// The drawn-layout check's faults of the field (its text past its cells or
// box, over its neighbour), traced as "layout fault ...".
void trace_layout_faults(int field)
{
    const field_desc& d = qz4::cur_mask_tables.desc[field];
    char at[32];
    std::snprintf(at, sizeof at, " at %d,%d", fld_desc_num(d, fd_row, 2), fld_desc_num(d, fd_column, 3));
    for (const std::string& fault : layout_check::check_all())
        if (fault.find(at) != std::string::npos)
            trace << "layout fault " << fault << std::endl;
}

// The pixels between the net amount's box and the currency's box beside
// it, on the net amount's row: the window's colour alone.
std::vector<plat::colour> right_of_net()
{
    const int l = current_level;
    const field_desc& net = qz4::cur_mask_tables.desc[qz4::m15::net_amount];
    const field_desc& currency = qz4::cur_mask_tables.desc[qz4::m15::currency];
    const int row = fld_desc_num(net, fd_row, 2);
    const int right = __win_col_to_x(fld_desc_num(currency, fd_column, 3), l) - 3;
    const int left = right - 2 * cell_width, top = __win_row_to_y(row, l), bottom = __win_row_to_y(row + 1, l);
    std::vector<plat::colour> pixels;
    if (const plat::pixel_image* image = plat::backing_of(levels[l].window))
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                pixels.push_back(image->at(x, y));
    return pixels;
}
std::vector<plat::colour> beside_net;

// The net amount clicked, emptied and typed on the display key by key;
// after each key what the box shows and what the field holds is traced
// ("net typed T shows 'S' holds H"), with the drawn-layout check's faults
// of the field and anything drawn right of its box ("rest right of net").
void type_net_amount(std::vector<user_step>& s, const std::string& typed)
{
    const int m15 = qz4::m15_index;
    s.push_back(on(m15, [] { display_pointer::click_on_display(qz4::m15::net_amount); }));
    s.push_back(after_click(m15, [] {
        trace << "in field " << qz4::current_field << std::endl;
        beside_net = right_of_net();
        key_on_display("F5");
    }));
    for (std::size_t k = 1; k <= typed.size(); ++k) {
        const std::string key = typed.substr(k - 1, 1) == "," ? "comma" : typed.substr(k - 1, 1);
        s.push_back(after_keys(m15, [key] { key_on_display(key); }));
        s.push_back(after_keys(m15, [part = typed.substr(0, k), whole = k == typed.size()] {
            plat::test::pump_until_idle();
            trace << "net typed " << part << " shows '" << drawn_field::amount(qz4::m15::net_amount) << "' holds "
                  << held(qz4::m15::net_amount) << std::endl;
            trace_layout_faults(qz4::m15::net_amount);
            if (right_of_net() != beside_net)
                trace << "rest right of net after " << part << std::endl;
            if (whole)
                look("net_" + part.substr(0, 6));
        }));
    }
    s.push_back(after_keys(m15, [] { key_on_display("Return"); }));
}

// --- The position grid ---------------------------------------------------------

const array_list_state& grid() { return *lst_array_active; }

// The column of the list the row's first date ("Von") stands in.
constexpr int von_column = 1;

// The pointer driven onto the middle of the bar row's Von cell in the
// window that shows the rows, and clicked.
void click_von()
{
    const array_list_state& s = grid();
    const int l = s.rows_level;
    const double left = 1 + s.layout.start(von_column) - s.h_offset;
    int x = __win_col_to_x(left + s.layout.width[von_column] / 2.0, l);
    int y = __win_row_to_y(s.bar + 0.5, l);
    plat::client_to_screen(levels[l].window, x, y);
    trace << "click on Von of row " << s.top + s.bar << std::endl;
    display_pointer::releases_before = plat::test::mouse_releases();
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// The cell's input waits once the click was taken.
bool cell_clicked() { return display_pointer::click_taken() && cell_waits(); }
bool cell_typed()
{
    return plat::test::key_releases() >= display_pointer::key_releases_before + static_cast<int>(display_pointer::keys_sent) &&
           cell_waits();
}

// The Von of the row clicked and "15112026" typed over it: what the cell
// shows is traced as "cell shows 'S' old texts N", then the cell left with
// Return and the row traced.
void retype_von(std::vector<user_step>& s)
{
    // As a user's hand, the click waits until the window manager has let go
    // of what went before (the question answered just now) and made the
    // grid's window the active one: a click on a closed message's frame, or
    // one that only activates the window, reaches no cell.
    s.push_back({[] { return rows_wait() && display_pointer::waiting_window_managed(); }, [] { click_von(); }});
    s.push_back({cell_clicked, [] {
                     trace << "cell entry " << grid().grid.entry << std::endl;
                     type_on_display("15112026");
                 }});
    s.push_back({cell_typed, [] {
                     const array_list_state& g = grid();
                     const std::vector<std::string> old = grid_cell_texts::list_texts(g, g.bar, von_column);
                     trace << "cell shows '" << grid_cell_texts::input_text(g, g.bar) << "' old texts " << old.size();
                     for (const std::string& t : old)
                         trace << " '" << t << "'";
                     trace << std::endl;
                     look("grid_cell");
                     key_on_display("Return");
                 }});
    s.push_back({[] { return cell_typed() && grid().grid.entry > 1; }, [] {
                     trace << "row " << qz4::grid_row(grid().top + grid().bar).substr(0, 10) << std::endl;
                     push({key_escape});
                 }});
}

// --- The walks -------------------------------------------------------------------

void write_fixture()
{
    write_household_with_price_list();
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}

// The stored receipt 2025/1 of 90,00 with its position 1 of 03.02.2025
// (code 1, once, 90,00).
void write_fixture_with_position()
{
    using namespace qz4;
    write_household_with_stored_receipt();
    qz4::app_write_setting(qz4::setting::single_positions, "X");
    store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 1}, {abrp::pos, 1}, {abrp::lei_typ_s, "LEAKV"},
                    {abrp::lei_art_s, "AB"}, {abrp::lei_uart_s, "1"}, {abrp::lei_dat, 20250203},
                    {abrp::men, 1}, {abrp::faktor, 1}, {abrp::brutto, 90.0}, {abrp::netto, 90.0}});
}

// The grid left with its row unsaved, then M15 and M37.
void leave_unsaved(std::vector<user_step>& s)
{
    s.push_back({rows_wait, [] { push({key_escape}); }});
    s.push_back(answer("A C H T U N G", {'n'}));
    s.push_back(at(qz4::m15_index, [] { push({key_escape}); }));
    s.push_back(at(qz4::m37_index, [] { push({key_escape}); }));
    s.push_back(ending(receipt_run::on_start_screen));
}

std::vector<user_step> new_receipt()
{
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    s.push_back(on(qz4::m15_index, [] {
        trace << "new receipt caption '" << drawn_field::text(qz4::m15::date_caption) << "'" << std::endl;
        look("caption");
        click(qz4::m15::kind_button);
    }));
    std::vector<user_step> typed = typed_new_receipt("");
    typed.erase(typed.begin());  // the kind's button, clicked above
    typed.pop_back();            // the net amount, typed on the display
    s.insert(s.end(), typed.begin(), typed.end());
    type_net_amount(s, "1234567");
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'r'}));  // refused: too large
    type_net_amount(s, "999999,99");
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
    s.push_back(in_list([] { push_first_position(); }));
    retype_von(s);
    leave_unsaved(s);
    return s;
}

std::vector<user_step> stored_receipt()
{
    std::vector<user_step> s = to_receipt_entry(write_fixture_with_position);
    reopen_with_f13(s, [] {}, 'e');
    retype_von(s);
    leave_unsaved(s);
    return s;
}

struct looks_walk {
    const char* name;
    std::vector<user_step> (*steps)();
};

// The user's steps, and the other questions answered as they come; the
// new receipt's question is the script's own (its first button, which an
// answer given as it comes would press, edits the positions).
void tick()
{
    if (msg_box_observer == nullptr)
        msg_box_observer = traced_box;
    if (!run_ready_step() && msg_box_open == 1 && awaiting_input == 1)
        answer_questions(trace, [](const std::string& title) {
            return title == "Neuen Beleg-Datensatz anlegen" || mask_level();
        });
}

class ReceiptLooksRun : public window_manager_run::WindowManagerRun,
                        public ::testing::WithParamInterface<std::tuple<looks_walk, const char*>> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
    std::string screen_size() const override { return std::get<1>(GetParam()); }

    void run_on_display()
    {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        msg_box_observer = traced_box;
        start_program(trace, tick);
    }
};

TEST_P(ReceiptLooksRun, WhatIsTypedIsShownWhole)
{
    const looks_walk w = std::get<0>(GetParam());
    const bool small = std::string(std::get<1>(GetParam())) == "800x600x24";
    run_name = std::string(w.name) + (small ? "_small" : "_large");
    script = w.steps();
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    if (std::string(w.name) == "new") {
        EXPECT_NE(t.find("new receipt caption 'Rechnungsdatum'\n"), std::string::npos) << t;
        EXPECT_NE(t.find("\nnet typed 1234567 shows '1.234.567,00' holds 123456700\n"), std::string::npos) << t;
        EXPECT_NE(t.find("zu groß für eine Einzelposition: höchstens 999.999,99"_cp850), std::string::npos) << t;
        EXPECT_NE(t.find("\nnet typed 999999,99 shows '999.999,99' holds 099999999\n"), std::string::npos) << t;
    }
    EXPECT_EQ(t.find("layout fault"), std::string::npos) << t;
    EXPECT_EQ(t.find("rest right of net"), std::string::npos) << t;
    EXPECT_NE(t.find("\ncell shows '15.11.2026' old texts 0\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nrow 15.11.2026\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptLooksRun,
                         ::testing::Combine(::testing::Values(looks_walk{"new", new_receipt},
                                                              looks_walk{"stored", stored_receipt}),
                                            ::testing::Values("1280x1024x24", "800x600x24")),
                         [](const ::testing::TestParamInfo<std::tuple<looks_walk, const char*>>& info) {
                             return std::string(std::get<0>(info.param).name) == "new"
                                        ? std::string("NewReceipt") +
                                              (std::string(std::get<1>(info.param)) == "800x600x24" ? "Small" : "Large")
                                        : std::string("StoredReceipt") +
                                              (std::string(std::get<1>(info.param)) == "800x600x24" ? "Small" : "Large");
                         });

} // namespace
