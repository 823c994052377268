// Array lists on real windows: opening (count, preselection, colours),
// keys and clicks through the window layer, the list events with
// list_command, list_row and nav_request, refreshing after the array
// changed, nesting, and a menu command taking the list's windows away.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "mask/lst_array_loop.h"
#include "mask/mask_options.h"
#include "runtime/con_colour.h"
#include "win/keybar_bind.h"
#include "win/menu_build.h"
#include "plat/menu.h"
#include "win/menu_run.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/win_open.h"

namespace {

using namespace wolm;
using namespace list_test;

std::vector<std::string> numbered(int n, const std::string& stem = "Zeile ")
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(stem + std::to_string(i));
    return v;
}

using ArrayList = ListWindows;

TEST_F(ArrayList, CountBelowOneShowsNothing)
{
    rows_array rows(numbered(3));
    EXPECT_EQ(open_count(rows, 0, {}), -1);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(levels[1].window, plat::no_window);
}

TEST_F(ArrayList, PreselectionPlacesThePageAndTheBar)
{
    rows_array rows(numbered(25));
    list_max_rows = 10;
    struct seen_t {
        int top = -1, bar = -1, level = -1, count = -1;
        std::string first, last;
    } seen;
    look([&] {
        seen.top = list().top;
        seen.bar = list().bar;
        seen.level = list().rows_level;
        seen.count = active_browse_count;
        seen.first = shown(list().rows_level, 1);
        seen.last = shown(list().rows_level, 10);
    }, key_return);
    list_call c;
    c.markers = "";
    c.preselect = "Zeile 23";
    EXPECT_EQ(open(rows, c), 23);
    EXPECT_EQ(seen.top, 15);
    EXPECT_EQ(seen.bar, 8);
    EXPECT_EQ(seen.first, "Zeile 16");
    EXPECT_EQ(seen.last, "Zeile 25");
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.level, 1);
    // The list is gone afterwards.
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(lst_array_active, nullptr);

    // No row matches: the bar starts on row 1.
    keys({key_return});
    c.preselect = "Zeile 99";
    EXPECT_EQ(open(rows, c), 1);
}

TEST_F(ArrayList, BarColourDiffersFromTheRows)
{
    rows_array rows(numbered(3));
    int bar_class = 0;
    look([&] { bar_class = list().bar_class; }, key_escape);
    list_call c;
    c.row_class = 3;
    c.bar_class = 3;
    EXPECT_EQ(open(rows, c), 0);
    EXPECT_EQ(bar_class, 1);
    // Outside 1..7 the bar is class 3 unless its background equals the rows'.
    look([&] { bar_class = list().bar_class; }, key_escape);
    c.row_class = 1;
    c.bar_class = 0;
    open(rows, c);
    EXPECT_EQ(bar_class, colour_class[3][1] != colour_class[1][1] ? 3 : 2);
}

TEST_F(ArrayList, CurrentWindowOrAWindowWithoutCaption)
{
    rows_array rows(numbered(4));
    ASSERT_EQ(__win_open(1, 2, 8, 40, 2, 2, "Maske", 0), 1);
    int own = -1, header = -1, rows_level = -1, caption = -1;
    std::string header_text;
    look([&] {
        own = list().own_level;
        header = list().header_level;
        rows_level = list().rows_level;
        header_text = shown(list().header_level, 1);
    }, key_escape);
    list_call c;
    c.title = "";
    c.header = "Datei;Bezeichnung";
    open(rows, c);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(header, 1);
    EXPECT_EQ(rows_level, 2);
    EXPECT_EQ(header_text, "Datei|Bezeichnung");
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(levels[1].list_role, 0);
    // " ": a window of its own without caption.
    look([&] { caption = levels[list().own_level].caption; }, key_escape);
    c.title = " ";
    open(rows, c);
    EXPECT_EQ(caption, 0);
    EXPECT_EQ(current_level, 1);
}

TEST_F(ArrayList, MovesBeepAtTheEnds)
{
    rows_array rows(numbered(25));
    list_max_rows = 10;
    // Down and PgDn on the last row of the array beep and keep the bar.
    keys({key_down, key_page_down});
    look([&] { EXPECT_EQ(list().bar, 10); }, key_return);
    list_call c;
    c.markers = "";
    c.preselect = "Zeile 25";
    EXPECT_EQ(open(rows, c), 25);
    EXPECT_EQ(beeps(), 2);
    c.preselect = "";

    // PgUp on another row of the first page takes the bar to row 1; on row 1 it beeps.
    beeps() = 0;
    keys({key_down, key_down, key_page_up});
    look([&] { EXPECT_EQ(list().bar, 1); }, key_page_up);
    keys({key_return});
    EXPECT_EQ(open(rows, c), 1);
    EXPECT_EQ(beeps(), 1);

    // Up on row 1 of a later page scrolls by one row; PgDn pages.
    keys({key_page_down, key_up});
    look([&] {
        EXPECT_EQ(list().top, 9);
        EXPECT_EQ(list().bar, 1);
        EXPECT_EQ(shown(list().rows_level, 1), "Zeile 10");
    }, key_return);
    EXPECT_EQ(open(rows, c), 10);
}

TEST_F(ArrayList, ClicksMoveTheBarAndChoose)
{
    rows_array rows(numbered(8));
    // A click on another row only moves the bar; a second click chooses it.
    then([] { return click(list().rows_level, 4, 3); });
    look([] { EXPECT_EQ(list().bar, 4); }, 0);
    then([] { return click(list().rows_level, 4, 3); });
    list_call c;
    c.markers = "";
    EXPECT_EQ(open(rows, c), 4);

    // With event 137 the routine sees the clicked row and the click kind.
    int seen_row = 0, seen_kind = -1;
    bind(event_list_enter, [&] {
        seen_row = list_row;
        seen_kind = list_click_kind;
        list_command = 2;
    });
    then([] { return click(list().rows_level, 6, 2, plat::test::double_click); });
    EXPECT_EQ(open(rows, c), 6);
    EXPECT_EQ(seen_row, 6);
    EXPECT_EQ(seen_kind, 2);
    unbind(event_list_enter);

    // A right click without event 480 cancels; with it the routine sees the row.
    then([] { return click(list().rows_level, 3, 2, plat::test::click, plat::test::right); });
    EXPECT_EQ(open(rows, c), 0);
    int right_row = 0, right_bar = 0;
    bind(event_list_right_click, [&] {
        right_row = list_row;
        right_bar = list().bar;
    });
    then([] { return click(list().rows_level, 5, 2, plat::test::click, plat::test::right); });
    keys({key_return});
    EXPECT_EQ(open(rows, c), 1);
    EXPECT_EQ(right_row, 5);
    EXPECT_EQ(right_bar, 1);  // the bar stays unless the routine moves it
}

TEST_F(ArrayList, TypedLettersGoToEvent136OrBeep)
{
    rows_array rows(numbered(5));
    keys({'a', key_return});
    list_call c;
    c.markers = "";
    EXPECT_EQ(open(rows, c), 1);
    EXPECT_EQ(beeps(), 1);
    int typed = 0;
    bind(event_list_char, [&] {
        typed = list_key_char;
        list_row = 3;  // a search routine moves the bar
    });
    keys({'z', key_return});
    EXPECT_EQ(open(rows, c), 3);
    EXPECT_EQ(typed, 'z');
    EXPECT_EQ(beeps(), 1);
}

TEST_F(ArrayList, ListCommandAndNavRequestOfEventRoutines)
{
    rows_array rows(numbered(25));
    list_max_rows = 10;
    list_call c;
    c.markers = "";
    struct row {
        int command;
        int expected;
    };
    for (const row r : {row{2, 3}, row{1, 0}}) {
        bind(event_list_enter, [&] {
            list_command = r.command;
            nav = 1;
        });
        nav = 7;
        keys({key_down, key_down, key_return});
        EXPECT_EQ(open(rows, c), r.expected) << "list_command " << r.command;
        EXPECT_EQ(nav, 7);
    }
    // list_row = count: the page scrolls to end with that row.
    bind(event_list_insert, [&] { list_row = 25; });
    keys({key_insert});
    look([&] {
        EXPECT_EQ(list().top, 15);
        EXPECT_EQ(list().bar, 10);
        EXPECT_EQ(shown(list().rows_level, 10), "Zeile 25");
    }, key_escape);
    EXPECT_EQ(open(rows, c), 0);
}

TEST_F(ArrayList, CallersEventsKeyTextsAndOptionsComeBack)
{
    rows_array rows(numbered(4));
    bind(event_list_enter, [] {
        event_arguments[700] = 9;           // a routine changes the event table,
        mask_options.list_click_only_moves = 0;  // an option
        __fk_set_key_text(3, "@F3.ICO,x");  // and a key text
        list_command = 2;
    });
    bind(702, [] {});
    __fk_set_key_text(3, "vorher");
    mask_options.list_click_only_moves = 1;
    event_handler handlers_before[event_count];
    int arguments_before[event_count];
    std::memcpy(handlers_before, event_handlers, sizeof handlers_before);
    std::memcpy(arguments_before, event_arguments, sizeof arguments_before);
    keys({key_return});
    list_call c;
    c.markers = "";
    EXPECT_EQ(open(rows, c), 1);
    EXPECT_EQ(std::memcmp(handlers_before, event_handlers, sizeof handlers_before), 0);
    EXPECT_EQ(std::memcmp(arguments_before, event_arguments, sizeof arguments_before), 0);
    EXPECT_EQ(mask_options.list_click_only_moves, 1);
    ASSERT_NE(fkey_slot_texts[3], nullptr);
    EXPECT_STREQ(fkey_slot_texts[3], "vorher");
}

TEST_F(ArrayList, NestedListAndTheOuterListRedrawn)
{
    rows_array outer(numbered(6, "Aussen "));
    rows_array inner(numbered(3, "Innen "));
    int inner_result = -9, inner_level = -1, outer_level = -1, count_inside = 0;
    std::string outer_row1_after;
    bool once = false;
    bind(event_list_enter, [&] {
        if (once) {
            list_command = 2;
            return;
        }
        once = true;
        outer_level = list().rows_level;
        // The inner list runs in the outer one's window (no title), with
        // Enter events of its own.
        bind(event_list_enter, [&] {
            inner_level = list().rows_level;
            count_inside = active_browse_count;
            list_command = 2;
        });
        keys_now({key_down, key_return});
        list_call c;
        c.title = "";
        c.markers = "";
        inner_result = open(inner, c);
    });
    keys({key_down, key_return});
    look([&] { outer_row1_after = shown(list().rows_level, 1); }, key_return);
    list_call c;
    c.markers = "";
    // The outer list's Enter event is its own again after the inner list.
    EXPECT_EQ(open(outer, c), 2);
    EXPECT_EQ(inner_result, 2);
    EXPECT_EQ(inner_level, outer_level);
    EXPECT_EQ(count_inside, 2);
    EXPECT_EQ(outer_row1_after, "Aussen 1");
    EXPECT_EQ(active_browse_count, 0);
}

TEST_F(ArrayList, SetPositionRedrawsOneRowOrTheCountChange)
{
    rows_array rows(numbered(25));
    list_max_rows = 10;
    int refreshed = -1;
    bind(event_list_delete, [&] {
        __str_assign(rows.v[5], __str_temp("neu 5"));
        __str_assign(rows.v[6], __str_temp("neu 6"));
        refreshed = __lst_array_set_position(0, 5, &empty_str);
    });
    keys({key_delete});
    look([&] {
        EXPECT_EQ(shown(list().rows_level, 5), "neu 5");
        EXPECT_EQ(shown(list().rows_level, 6), "Zeile 6");  // only the named row was drawn
    }, key_page_down);
    // A smaller count: the page ends on the new last row.
    then([&] {
        EXPECT_EQ(__lst_array_set_position(14, 0, &empty_str), 1);
        EXPECT_EQ(list().top, 4);
        EXPECT_EQ(shown(list().rows_level, 10), "Zeile 14");
        return key_return;
    });
    list_call c;
    c.markers = "";
    const int result = open(rows, c);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(result, 11);  // the bar stayed on absolute row 11
    EXPECT_EQ(__lst_array_set_position(0, 0, &empty_str), 0);  // no list
}

TEST_F(ArrayList, ResizedWindowShowsMoreRows)
{
    rows_array rows(numbered(25));
    list_max_rows = 10;
    int page_after = 0;
    std::string row14;
    then([&] {
        const plat::Window w = levels[list().own_level].window;
        const plat::rect r = plat::window_rect(w);
        const win_geometry* g = levels[list().own_level].geometry;
        plat::move_window(w, r.left, r.top, r.width(), 14 * (cell_height + 1) + g->extra_height);
        plat::test::pump_until_idle();
        page_after = list().page_rows;
        row14 = shown(list().rows_level, 14);
        return key_escape;
    });
    list_call c;
    c.markers = "";
    open(rows, c);
    EXPECT_EQ(page_after, 14);
    EXPECT_EQ(row14, "Zeile 14");
}

int closed_with = -9;
int after_close_routine(int routine)
{
    if (routine == 77)
        closed_with = static_cast<int>(event_result);
    return 1;
}

TEST_F(ArrayList, ModelessListTakesTheKeysOfItsLevel)
{
    rows_array rows(numbered(5));
    closed_with = -9;
    const text title("Auswahl"), none(""), markers("");
    // Drawn and left open; the call returns at once.
    EXPECT_EQ(__lst_array_list(&nav, fkey_texts, after_close_routine, 0, 77, -1, rows.data(), none.get(), 5,
                               title.get(), none.get(), 2, 1, 3, none.get(), 1, markers.get(), 0, none.get(), 0, 0),
              0);
    ASSERT_EQ(current_level, 1);
    EXPECT_EQ(levels[1].input_mode, 5);
    EXPECT_EQ(active_browse_count, 1);
    EXPECT_EQ(lst_array_active, nullptr);  // the caller goes on as before
    // The key dispatch hands the level's keys to the list, one step each.
    key_push_code(key_down);
    EXPECT_EQ(__key_pop(), 0);
    EXPECT_EQ(closed_with, -9);
    EXPECT_EQ(current_level, 1);
    key_push_code(key_return);
    EXPECT_EQ(__key_pop(), 0);
    EXPECT_EQ(closed_with, 2);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(active_browse_count, 0);
}

// Menu commands: "Stammdaten" closes every level from inside the list's key
// wait; "Belege" opens a list as its action, during which "Partner" is
// chosen, which abandons that action.
int menu_runs = 0;
void menu_command(int)
{
    ++menu_runs;
    if (std::string(menu_choice.data, menu_choice.len) == "Belege") {
        rows_array rows(numbered(4));
        int n = 0;
        char* texts[fk_key_count] = {};
        keys_now({key_down});
        then([] { return __menu_select(menu_command_base + 2); });
        const text title("Auswahl"), none(""), markers("");
        __lst_array_list(&n, texts, nullptr, 1, 0, -1, rows.data(), none.get(), 4, title.get(), none.get(), 2, 1, 3,
                         none.get(), 1, markers.get(), 0, none.get(), 0, 0);
        ADD_FAILURE() << "the abandoned action went on";
        return;
    }
    __win_close_all();
}

TEST_F(ArrayList, MenuCommandLeavesNoListBehind)
{
    ASSERT_EQ(__menu_define_item(0, "1", "&Stammdaten", "&Personen;P&artner", menu_command, 1), 0);
    ASSERT_EQ(__menu_define_item(0, "2", "&Belege", "", menu_command, 1), 0);
    int app_nav = 0, app_mask = 1, app_nested = 0;
    plat::activate_window(levels[0].window);
    plat::test::pump_until_idle();
    ASSERT_EQ(menu_activate(0, "", &app_nav, &app_mask, &app_nested), 0);
    plat::close_menus(levels[0].window);
    rows_array rows(numbered(5));
    // The command runs in the list's key wait and takes its window away.
    then([] {
        __menu_select(menu_command_base + 1);
        return key_consumed_end;
    });
    list_call c;
    c.markers = "";
    EXPECT_EQ(open(rows, c), 0);
    EXPECT_EQ(menu_runs, 1);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(lst_array_active, nullptr);

    // A command chosen while another command's list waits abandons it.
    menu_runs = 0;
    EXPECT_EQ(__menu_select(menu_command_base + 3), 1);
    EXPECT_EQ(menu_runs, 2);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(levels[1].window, plat::no_window);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(lst_array_active, nullptr);
    menu_native_reset(0);
    menu_free_tree(0);
    menu_selection = menu_selection_t{};
}

} // namespace
