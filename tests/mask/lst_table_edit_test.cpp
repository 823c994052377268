// The table-edit grid over the receipt-position list as the application
// calls it (columns "1;2;3;5;6;8", two dates, a text, a count, a factor and
// an amount; entry routine 933, exit routine 934), on real windows with the
// real input line and field editor: zeros, ESC, Tab and Shift+Tab at the
// ends, skipped cells, a scroll during an input, what the cell routines
// see, refused characters, and a picture of the grid with a cell open.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "tests/mask/grid_cell_texts.h"
#include "mask/lst_table_edit.h"
#include "mask/mask_dialog.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/val_alloc.h"

namespace {

using namespace wolm;
using namespace list_test;

const char* const column_list = "1;2;3;5;6;8";
const char* const receipt_spec = "D,8,0,1;D,8,0,1;A,10,0,1;N,6,0,1;N,10,6,1;N,10,2,1";

std::vector<std::string> positions(int n)
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i)
        v.push_back("15.03.2024;16.03.2024;" + std::to_string(1000 + i) + ";Beratung;" + std::to_string(i) +
                    ";2,300000;ohne;10,72");
    return v;
}

// The application's side of the table edit: its mask state, the cell
// routines 933 / 934 and the dispatcher.
struct receipt_caller {
    int tab_order[8] = {};
    int flag = 0, mask = 5, field = 3, skip = 0;
    int fkeys[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};
    str_obj* key = __val_new_empty(16);
    std::string spec = receipt_spec;
    std::vector<int> entries_seen;   // tab_order[1] in routine 933
    std::vector<int> exits_seen;     // in routine 934
    std::vector<int> dialog_types;   // the type of the level's dialogue in 933
    std::function<void(int entry)> on_entry;
    int result = -1;
};
receipt_caller* caller = nullptr;

int receipt_dispatch(int routine)
{
    receipt_caller& c = *caller;
    const int entry = c.tab_order[1];
    if (routine == 933) {
        c.entries_seen.push_back(entry);
        const mask_dialog* d = levels[current_level].dialog;
        c.dialog_types.push_back(d ? d->type : 0);
        if (c.on_entry)
            c.on_entry(entry);
    } else if (routine == 934) {
        c.exits_seen.push_back(entry);
    }
    return 1;
}

class TableEdit : public ListWindows {
protected:
    receipt_caller c;
    int nav_seen = -1;

    void SetUp() override
    {
        ListWindows::SetUp();
        caller = &c;
    }
    void TearDown() override
    {
        caller = nullptr;
        ListWindows::TearDown();
    }

    // The list's Enter routine edits the current row.
    void bind_enter()
    {
        bind(event_list_enter, [this] {
            const text columns(column_list), spec(c.spec), decimal(",");
            c.result = __lst_table_edit(c.tab_order, &c.flag, &nav, &c.mask, &c.field, &c.skip, columns.get(),
                                        spec.get(), decimal.get(), c.key, c.fkeys, c.fkey_texts, receipt_dispatch, 933, 934);
            nav_seen = nav;
        });
    }

    int run(rows_array& rows)
    {
        bind_enter();
        list_max_rows = 6;
        list_call call;
        call.title = "Einzelpositionen. ";
        call.header = "von;bis;Nr;Bezeichnung;@Anz;@Faktor;Art;@Betrag";
        call.bar_class = 3;
        return open(rows, call);
    }
};

TEST_F(TableEdit, NoMultiColumnListOrBadColumnFormatShowNothing)
{
    const text columns(column_list), spec(receipt_spec), decimal(",");
    EXPECT_EQ(__lst_table_edit(c.tab_order, &c.flag, &nav, &c.mask, &c.field, &c.skip, columns.get(), spec.get(),
                               decimal.get(), c.key, c.fkeys, c.fkey_texts, receipt_dispatch, 933, 934),
              6200);
    rows_array rows(positions(3));
    c.spec = "D,8,0,1;D,7";
    keys({key_return, key_escape});
    run(rows);
    EXPECT_EQ(c.result, 6207);
    EXPECT_TRUE(c.entries_seen.empty());
}

TEST_F(TableEdit, EscOnTheFirstCellStoresNothing)
{
    rows_array rows(positions(3));
    const std::string before = rows[1];
    std::string value_seen;
    keys({key_return});
    look([&] { value_seen = std::string(list().grid.value->data, list().grid.value->len); }, key_escape);
    keys({key_escape});
    run(rows);
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(value_seen, "20240315");  // the date cell edited as its number
    EXPECT_EQ(rows[1], before);
    EXPECT_EQ(c.entries_seen, std::vector<int>{1});
    EXPECT_EQ(c.dialog_types, std::vector<int>{dialog_input_line});
    EXPECT_TRUE(c.exits_seen.empty());
    EXPECT_EQ(nav_seen, 0);
    EXPECT_EQ(c.mask, 5);
    EXPECT_EQ(c.field, 3);
}

TEST_F(TableEdit, TabAndShiftTabAtTheEnds)
{
    rows_array rows(positions(3));
    // Shift+Tab on the first entry stays there.
    keys({key_return, key_shift_tab, key_escape, key_escape});
    run(rows);
    EXPECT_EQ(c.entries_seen, (std::vector<int>{1, 1}));
    // Tab through every entry: past the last the table edit ends.
    c.entries_seen.clear();
    keys({key_return, key_tab, key_tab, key_tab, key_tab, key_tab, key_tab, key_escape});
    run(rows);
    EXPECT_EQ(c.entries_seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.exits_seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.result, 0);  // every cell stored as it was
    EXPECT_EQ(rows[1], positions(1)[0]);
}

TEST_F(TableEdit, SkippedCellsArePassedBothWays)
{
    rows_array rows(positions(3));
    c.on_entry = [](int entry) {
        if (entry == 2)
            caller->skip = 1;
    };
    keys({key_return, key_tab, key_shift_tab, key_escape, key_escape});
    run(rows);
    EXPECT_EQ(c.entries_seen, (std::vector<int>{1, 2, 3, 2, 1}));
}

TEST_F(TableEdit, ZerosStayOrLeaveTheCellEmpty)
{
    for (const char* count_spec : {"N,6,0,1", "N,6,0,0"}) {
        rows_array rows(positions(3));
        c.spec = std::string("D,8,0,1;D,8,0,1;A,10,0,1;") + count_spec + ";N,10,6,1;N,10,2,1";
        keys({key_return, key_tab, key_tab, key_tab, key_f1 + 4, key_tab, key_escape, key_escape});
        run(rows);
        const std::string expected = std::string(count_spec) == "N,6,0,1" ? "0" : "";
        EXPECT_EQ(c.result, 1) << count_spec;
        EXPECT_EQ(rows[1], "15.03.2024;16.03.2024;1001;Beratung;" + expected + ";2,300000;ohne;10,72") << count_spec;
    }
}

TEST_F(TableEdit, TextCellRefusesTheSeparatorAndLeadingMarkers)
{
    rows_array rows(positions(3));
    keys({key_return, key_tab, key_tab, key_f1 + 4, '@', 'X', ';', 'Y'});
    look([&] { picture("array_list_grid_cell.png"); }, key_tab);
    keys({key_escape, key_escape});
    run(rows);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(rows[1], "15.03.2024;16.03.2024;XY;Beratung;1;2,300000;ohne;10,72");
    EXPECT_EQ(c.result, 1);
}

TEST_F(TableEdit, ScrollDuringAnInputStoresAndEditsTheCellAgain)
{
    rows_array rows(positions(12));
    // The cell of row 3, which stays in view when the list moves one row.
    keys({key_down, key_down, key_return, key_tab, key_tab, key_f1 + 4, 'Q'});
    int top_after = -1;
    then([&] {
        // The user moves the list's scroll bar one row down.
        const plat::Window frame = levels[list().own_level].window;
        plat::send_message(frame, plat::msg::vscroll, plat::msg::make_wparam(plat::msg::sb_line_down, 0), 0);
        top_after = list().top;
        return __key_pop();  // the abort key the redraw queued
    });
    std::string reopened_with;
    look([&] { reopened_with = std::string(list().grid.value->data, list().grid.value->len); }, key_escape);
    keys({key_escape});
    run(rows);
    EXPECT_EQ(top_after, 1);
    EXPECT_EQ(reopened_with, "Q");
    EXPECT_EQ(c.entries_seen, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(rows[3], "15.03.2024;16.03.2024;Q;Beratung;3;2,300000;ohne;10,72");
    EXPECT_EQ(c.result, 1);
}

} // namespace

namespace {

using grid_cell_texts::input_text;
using grid_cell_texts::list_texts;

// The cell under an open input shows only what is typed: the list's text of
// the cell was left drawn beside the input's narrower text ("15.11.2026"
// typed over "15.03.2024" read "15.11.2026024"), also after the typed value
// was taken into the row while the input ran (as the end question does),
// which wiped the input's own text off the row.
TEST_F(TableEdit, AnOpenCellShowsNoneOfItsOldText)
{
    struct { const char* name; int tabs; int column; std::vector<int> typed; const char* shown; } cases[] = {
        {"date", 0, 1, {'1', '5', '1', '1', '2', '0', '2', '6'}, "15.11.2026"},
        {"second date", 1, 2, {'0', '1', '0', '1', '2', '0', '2', '5'}, "01.01.2025"},
        {"amount", 5, 8, {'1', '2', '3', '4', '5'}, "12.345,00"},
    };
    for (const auto& k : cases) {
        rows_array rows(positions(3));
        keys({key_return});
        for (int t = 0; t < k.tabs; ++t)
            keys({key_tab});
        for (int ch : k.typed)
            keys({ch});
        std::vector<std::string> typing, taken;
        std::string typed_shown, taken_shown;
        look([&] {
            typing = list_texts(list(), list().bar, k.column);
            typed_shown = input_text(list(), list().bar);
            lst_grid_take_typed();
            taken = list_texts(list(), list().bar, k.column);
            taken_shown = input_text(list(), list().bar);
            picture(std::string("array_list_grid_open_") + k.name + ".png");
        }, key_escape);
        keys({key_escape});
        run(rows);
        EXPECT_EQ(typing, std::vector<std::string>{}) << k.name;
        EXPECT_EQ(taken, std::vector<std::string>{}) << k.name;
        EXPECT_NE(typed_shown.find(k.shown), std::string::npos) << k.name << " '" << typed_shown << "'";
        EXPECT_EQ(taken_shown, typed_shown) << k.name;
    }
}

} // namespace
