// Dates typed after a click into a date field, through the program's real
// entry on an X server (Xvfb) with a window manager (openbox), the pointer
// and the keys driven on the display by xdotool as a user's hand drives
// them, on a large screen and on an 800x600 one (where a mask's window may
// scroll: the click goes to the cell as the window shows it).
//
// In the receipt entry M15 (a new receipt and a stored one), the contract
// and price mask M31 and the to-do list M78, each date is clicked on its
// first digit, in its middle or on its last digit, empty or filled, and
// typed: half of the digits first, then the rest. At both points what the
// field shows is what it holds; an empty date takes the typed date from its
// first position wherever the click landed, a filled one is typed over from
// the digit clicked. The mask's own save stores it, and the data file read
// back by dbfread holds the typed date, never another; M78 refuses a
// target date before the task's date. After each click the text cursor
// stands, shown, in the date clicked (within its highlighted box), and
// every date left by the click shows left of its first cell what it showed
// before it was entered: no rest of the text cursor or of the highlight.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_current.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/receipts/m15_receipt_entry.h"
#include "mask/display_hit.h"
#include "mask/field_desc.h"
#include "plat/backing.h"
#include "plat/caret.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "plat/window_view.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/date_layout.h"
#include "tests/app/display_pointer.h"
#include "tests/app/documents/todo_steps.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/shown_text.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/tools.h"
#include "win/draw_convert.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;

// Where the pointer lands in a date "TT.MM.JJJJ": on the day's first digit,
// on the month's second digit, on the year's last digit.
enum class place { start, middle, end };

const char* place_name(place p) { return p == place::start ? "start" : p == place::middle ? "middle" : "end"; }
int place_column(place p) { return p == place::start ? 0 : p == place::middle ? 4 : 9; }  // of the ten characters

struct date_typing {
    int field;
    place where;
    bool emptied;        // F5 empties the field first
    const char* digits;  // typed in two halves
    const char* held;    // what the field holds then, year first
};

// --- What the field shows and what it holds ---------------------------------

// A shown "TT.MM.JJJJ" as the eight digits JJJJMMTT, blanks as zeros.
std::string shown_date(int field)
{
    std::string digits;
    for (char c : shown_text::last[field])
        if (c != '.')
            digits += c == ' ' ? '0' : c;
    digits.resize(8, '0');
    return digits.substr(4, 4) + digits.substr(2, 2) + digits.substr(0, 2);
}

// What the field holds, as eight digits JJJJMMTT (blanks as zeros): the
// editor's value while it stands in the field, else the field's variable.
std::string held_date(int field)
{
    const mask_dialog* d = levels[current_level].dialog;
    const field_var& v = field == qz4::current_field && d && d->current_value.text ? d->current_value
                                                                                   : qz4::cur_mask_tables.var[field];
    std::string digits = "?";
    if (v.number) {
        char b[24];
        std::snprintf(b, sizeof b, "%08.0f", *v.number);
        digits = b;
    } else if (v.text && v.text->data) {
        digits.assign(v.text->data, v.text->len);
        for (char& c : digits)
            c = c == ' ' ? '0' : c;
    }
    return digits;
}

// --- The hand on the display -------------------------------------------------

using display_pointer::after_click;
using display_pointer::after_keys;
using display_pointer::key_on_display;
using display_pointer::on;
using display_pointer::type_on_display;

// --- What stays drawn of a date left -------------------------------------------

// The pixels of the strip left of a date field's first cell, where the
// current field's highlight frame reaches beyond its cells.
std::vector<plat::colour> left_of_date(int field)
{
    const int l = current_level;
    const field_desc& d = qz4::cur_mask_tables.desc[field];
    const int x = __win_col_to_x(fld_desc_num(d, fd_column, 3), l), row = fld_desc_num(d, fd_row, 2);
    std::vector<plat::colour> pixels;
    if (const plat::pixel_image* image = plat::backing_of(levels[l].window))
        for (int y = __win_row_to_y(row, l); y < __win_row_to_y(row + 1, l); ++y)
            for (int px = x - 5; px < x; ++px)
                pixels.push_back(image->at(px, y));
    return pixels;
}

// Each date's strip as it was before the date was first clicked into.
std::map<int, std::vector<plat::colour>> left_before;

// After a click: the text cursor stands in the date clicked and is shown
// or is traced as "caret ... outside field F"; every date left shows its
// strip as before it was entered, or is traced as "rest left of date F".
void trace_dates_left(int clicked)
{
    plat::test::pump_until_idle();
    const plat::caret_state c = plat::caret_current();
    const int l = current_level;
    const field_desc& d = qz4::cur_mask_tables.desc[clicked];
    const int column = fld_desc_num(d, fd_column, 3), row = fld_desc_num(d, fd_row, 2);
    // The highlighted box reaches 4 pixels beyond the field's cells; an
    // empty date's caret stands at the box's left edge.
    const int left = __win_col_to_x(column, l) - 4 - c.width, right = __win_col_to_x(column + 10, l) + 4;
    const bool inside = c.owner == levels[l].window && c.shown && c.x >= left && c.x <= right &&
                        c.y >= __win_row_to_y(row, l) - 2 && c.y < __win_row_to_y(row + 1, l);
    if (!inside)
        trace << "caret " << c.x << "," << c.y << (c.shown ? " shown" : " hidden") << " outside field " << clicked << " [" << left << ".." << right << "]"
              << std::endl;
    for (const auto& [field, before] : left_before)
        if (field != qz4::current_field && left_of_date(field) != before)
            trace << "rest left of date " << field << std::endl;
}

// The pointer driven onto the date's character at the place, where the
// field shows it (a date's ten characters are laid out over its cells, as
// the painter lays them out) and clicked; a cell the window does not show
// is scrolled into its view first, as the user scrolls to it.
void click_date(int field, place p)
{
    const int l = current_level;
    const plat::Window w = levels[l].window;
    const field_desc& d = qz4::cur_mask_tables.desc[field];
    if (field != qz4::current_field && !left_before.contains(field))
        left_before[field] = left_of_date(field);
    int x = date_layout::char_x(field, l, place_column(p));
    int y = __win_row_to_y(fld_desc_num(d, fd_row, 2) + 0.5, l);
    const plat::rect view = plat::view_rect(w);
    if (x < view.left || x >= view.right || y < view.top || y >= view.bottom) {
        plat::scroll_into_view(w, plat::rect{x - 2 * cell_width, y - cell_height, x + 2 * cell_width, y + cell_height});
        trace << "scrolled to field " << field << std::endl;
    }
    plat::client_to_screen(w, x, y);
    trace << "click on date " << field << " at " << place_name(p) << " from field " << qz4::current_field << std::endl;
    display_pointer::releases_before = plat::test::mouse_releases();
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// The clicks and keys of one date typed, traced as
// "date F place: typed D shows S holds H" after each half.
void add_typing(std::vector<user_step>& s, int index, const date_typing& t)
{
    const std::string digits = t.digits;
    const std::string first = digits.substr(0, digits.size() / 2), rest = digits.substr(digits.size() / 2);
    const auto traced = [t](const std::string& typed) {
        trace << "date " << t.field << " " << place_name(t.where) << ": typed " << typed << " shows "
              << shown_date(t.field) << " holds " << held_date(t.field) << std::endl;
        trace << "cursor in " << qz4::current_field << " holding " << held_date(qz4::current_field) << std::endl;
    };
    if (t.emptied) {
        s.push_back(on(index, [t] { click_date(t.field, place::start); }));
        s.push_back(after_click(index, [] { key_on_display("F5"); }));
        s.push_back(after_keys(index, [t] { click_date(t.field, t.where); }));
    } else {
        s.push_back(on(index, [t] { click_date(t.field, t.where); }));
    }
    s.push_back(after_click(index, [t, first, rest] {
        trace_dates_left(t.field);
        shown_text::catch_it();
        trace << "in field " << qz4::current_field << ", hit " << clicked_field << std::endl;
        type_on_display(first.empty() ? rest : first);
    }));
    if (!first.empty())
        s.push_back(after_keys(index, [traced, first, rest] {
            traced(first);
            type_on_display(rest);
        }));
    s.push_back(after_keys(index, [traced, digits] { traced(digits); }));
}

// --- The masks ---------------------------------------------------------------

// A mask's walk: to the mask, dates typed, the steps between, further
// dates typed, the mask's save and the way back to the start screen.
struct mask_walk {
    const char* name;
    int index;
    std::vector<user_step> (*to_mask)();
    std::vector<date_typing> dates;
    std::vector<user_step> (*between)();
    std::vector<date_typing> later;
    std::vector<user_step> (*save_and_leave)();
    std::string (*stored)(const std::string& folder);
    const char* stored_lines;  // what the data file holds at the end
    const char* traced;        // a further part of the trace, or ""
};

std::string day(const char* field) { return "(r['" + std::string(field) + "'].strftime('%Y%m%d') if r['" + field + "'] else '0')"; }

// M15 of a new receipt, its kind "AB" chosen: the cursor stands in the
// invoice date.
std::vector<user_step> to_new_receipt()
{
    std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
    s.push_back(at(qz4::m15_index, [] { click(qz4::m15::kind_button); }));
    s.push_back(in_list([] { push({key_return}); }));
    return s;
}

// Between the invoice date and the treatment dates of the new receipt:
// prescriber, invoice number, provider, payment target and date paid.
std::vector<user_step> new_receipt_parties()
{
    using namespace qz4;
    const int m15 = m15_index;
    return {
        at(m15, [] { click(m15::prescriber_button); }),
        in_list([] { push({key_return}); }),
        to(m15, m15::invoice_number),
        at(m15, [] { type("R-1\r"); }),
        at(m15, [] { click(m15::provider_button); }),
        in_list([] { push({key_down, key_return}); }),
        receipt_run::typed("10032025"),  // payment target
        receipt_run::typed("15022025"),  // paid
    };
}

// The new receipt's billability and net amount given, and saved; M15 and
// M37 left.
std::vector<user_step> new_receipt_saved()
{
    using namespace qz4;
    const int m15 = m15_index;
    return {
        at(m15, [] { click(m15::billability_button); }),
        in_list([] { push({key_return}); }),
        to(m15, m15::net_amount),
        at(m15, [] { type("90\r"); }),
        answer("Speichern", {key_return}),
        at(m15, [] { push({key_escape}); }),
        at(m37_index, [] { push({key_escape}); }),
        ending(receipt_run::on_start_screen),
    };
}

// M15 showing the stored receipt, chosen from "Beleg-Nummer".
std::vector<user_step> to_stored_receipt()
{
    std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_stored_receipt);
    s.push_back(at(qz4::m15_index, [] { click(qz4::m15::receipt_button); }));
    s.push_back(in_list([] { push({key_return}); }));
    return s;
}

std::vector<user_step> stored_receipt_saved()
{
    using namespace qz4;
    const int m15 = m15_index;
    return {
        at(m15, [] { md_entry::click_inside(m15::net_amount, 1); }),
        at(m15, [] { push({key_return}); }),
        answer("Speichern", {key_return}),
        at(m15, [] { push({key_escape}); }),
        at(m37_index, [] { push({key_escape}); }),
        ending(receipt_run::on_start_screen),
    };
}

std::string receipt_dates(const std::string& folder)
{
    return test_support::dbf_lines(folder, "abr.dbf", day("RE_DAT") + " + '|' + " + day("LEI_VON") + " + '|' + " + day("LEI_BIS"));
}

// M31 of the position "1" of the price list of Dr. Roth, from M20.
std::vector<user_step> to_contract_prices()
{
    using namespace qz4;
    return {
        {receipt_run::on_start_screen,
         [] {
             receipt_run::write_household_with_price_list();
             receipt_run::store(dd_typ4, {{typ4::typ1_s, "VERTR"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                                          {typ4::typ4_s, "GOA"}, {typ4::bez_s, "Gebührenordnung"_cp850}});
             push({program_driver::menu_item_key({1, 4})});
         }},
        at(m20_index, [] { click(m20::type_button); }),
        in_list([] { type("LEAKV\r"); }),
        at(m20_index, [] { click(m20::kind_button); }),
        in_list([] { type("AB\r"); }),
        at(m20_index, [] { click(m20::list_button); }),
        in_list([] { push({key_return}); }),
        at(m20_index, [] { click(m20::position_button); }),
        in_list([] { push({key_return}); }),
        at(m20_index, [] { click(m20::contract); }),
        at(m31_index, [] { click(m31::term_button); }),
    };
}

// The term saved, a new price period begun.
std::vector<user_step> contract_term_saved()
{
    using namespace qz4;
    return {
        at(m31_index, [] { click(m31::term_write); }),
        at(m31_index, [] { click(m31::period_button); }),
        in_list([] { push({key_escape}); }),  // a new period, not the stored one
    };
}

// The price period's total and count given, and saved; M31 and M20 left.
std::vector<user_step> contract_prices_saved()
{
    using namespace qz4;
    return {
        to(m31_index, m31::total),
        at(m31_index, [] { type("10,00\r1\r"); }),
        to(m31_index, m31::write),
        at(m31_index, [] { push({key_return}); }),
        at(m31_index, [] { push({key_escape}); }),
        at(m20_index, [] { push({key_escape}); }),
        // The price periods are the engine's own records: read by its reader.
        {receipt_run::on_start_screen,
         [] {
             for (const std::string& r : md_test::records(dd_preisz, {preisz::g_ab, preisz::g_bis}))
                 trace << "stored prices " << r << std::endl;
         }},
        ending(receipt_run::on_start_screen),
    };
}

std::string contract_dates(const std::string& folder)
{
    return test_support::dbf_lines(folder, "typ5.dbf", "'term ' + r['TYP5'].strip()");
}

// M78 with a new task: its description, principal, contractor and
// priority given.
std::vector<user_step> to_new_task() { return todo_steps::to_new_task("Bescheid"); }

std::vector<user_step> task_saved()
{
    using namespace qz4;
    return {
        at(m78_index, [] { click(m78::save); }),
        at(m78_index, [] { push({key_escape}); }),
        at(m37_index, [] { push({key_escape}); }),
        ending(admin_entry::on_start_screen),
    };
}

std::string task_dates(const std::string& folder)
{
    return test_support::dbf_lines(folder, "votodo.dbf", day("DATUM") + " + '|' + " + day("ZIEL_DAT"));
}

// A target date before the task's date is refused by the save.
std::vector<user_step> task_save_refused()
{
    return {at(qz4::m78_index, [] {
        trace << "saving" << std::endl;
        click(qz4::m78::save);
    })};
}

std::vector<user_step> nothing() { return {}; }

const std::vector<mask_walk>& walks()
{
    using namespace qz4;
    static const std::vector<mask_walk> all = {
        {"M15NewReceipt", m15_index, to_new_receipt,
         {{m15::invoice_date, place::middle, false, "31012025", "20250131"}},
         new_receipt_parties,
         {{m15::service_from, place::end, false, "13012025", "20250113"},
          {m15::service_to, place::middle, false, "17012025", "20250117"},
          {m15::service_to, place::start, false, "16012025", "20250116"},
          {m15::service_to, place::middle, false, "2", "20250216"}},
         new_receipt_saved, receipt_dates, "20250131|20250113|20250216\n", ""},
        {"M15StoredReceipt", m15_index, to_stored_receipt,
         {{m15::invoice_date, place::start, false, "28022025", "20250228"},
          {m15::service_from, place::middle, false, "1", "20250103"},
          {m15::service_to, place::end, true, "17012025", "20250117"}},
         nothing, {}, stored_receipt_saved, receipt_dates, "20250228|20250103|20250117\n", ""},
        {"M31", m31_index, to_contract_prices,
         {{m31::term_from, place::middle, false, "01012024", "20240101"}},
         contract_term_saved,
         {{m31::period_from, place::end, false, "01012024", "20240101"},
          {m31::period_to, place::middle, false, "31122024", "20241231"}},
         contract_prices_saved, contract_dates, "term 20240101\n",
         // The position's earlier period ends the day before the new one.
         "\nstored prices 20200101|20231231\nstored prices 20240101|20241231\nstored prices 20200101|00000000\n"},
        {"M78", m78_index, to_new_task,
         {{m78::target_date, place::middle, false, "01022025", "20250201"}},
         task_save_refused,
         {{m78::target_date, place::end, true, "31012027", "20270131"},
          {m78::start_date, place::middle, false, "2", "20250203"}},
         task_saved, task_dates, "20250203|20270131\n",
         "\nsaving\nmessage:<Zieldatum> darf nicht kleiner sein als <Datum>!\n"},
    };
    return all;
}

class DateClicksRun : public window_manager_run::WindowManagerRun,
                      public ::testing::WithParamInterface<std::tuple<mask_walk, const char*>> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::get<1>(GetParam()); }
};

TEST_P(DateClicksRun, TheTypedDateIsShownHeldAndStored)
{
    const mask_walk w = std::get<0>(GetParam());
    std::vector<user_step> s = w.to_mask();
    for (const date_typing& t : w.dates)
        add_typing(s, w.index, t);
    const std::vector<user_step> between = w.between();
    s.insert(s.end(), between.begin(), between.end());
    for (const date_typing& t : w.later)
        add_typing(s, w.index, t);
    const std::vector<user_step> end = w.save_and_leave();
    s.insert(s.end(), end.begin(), end.end());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    std::vector<date_typing> all = w.dates;
    all.insert(all.end(), w.later.begin(), w.later.end());
    for (const date_typing& d : all) {
        const std::string head = "date " + std::to_string(d.field) + " " + place_name(d.where) + ": typed ";
        const std::string digits = d.digits;
        EXPECT_NE(t.find("\n" + head + digits + " shows " + d.held + " holds " + d.held + "\n"), std::string::npos)
            << head << digits << "\n" << t;
        // Halfway, what is shown is what is held.
        const std::string first = digits.substr(0, digits.size() / 2);
        if (!first.empty()) {
            const std::size_t at = t.find("\n" + head + first + " shows ");
            ASSERT_NE(at, std::string::npos) << head << first << "\n" << t;
            const std::size_t shows = t.find(" shows ", at) + 7, holds = t.find(" holds ", at);
            EXPECT_EQ(t.substr(shows, 8), t.substr(holds + 7, 8)) << t.substr(at, 80);
        }
    }
    EXPECT_NE(t.find(w.traced), std::string::npos) << w.traced << "\n" << t;
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
    EXPECT_EQ(t.find(" outside field "), std::string::npos) << t;
    EXPECT_EQ(t.find("rest left of date"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_EQ(w.stored(dir.path()), w.stored_lines) << t;
}

INSTANTIATE_TEST_SUITE_P(Masks, DateClicksRun,
                         ::testing::Combine(::testing::ValuesIn(walks()), ::testing::Values("1280x1024x24", "800x600x24")),
                         [](const ::testing::TestParamInfo<std::tuple<mask_walk, const char*>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::string(std::get<1>(info.param)) == "800x600x24" ? "Small" : "Large");
                         });

} // namespace
