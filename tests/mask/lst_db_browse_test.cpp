// Browse lists over real data files on real windows: the results and what
// they leave in the record variables, the per-row event, descending lists,
// the ends of the data, incremental search, rows locked or deleted by
// another process, list commands 3 and 4, refreshing rows, reading no data
// record when stepping over rows on the screen, nesting, a menu command
// taking the list away, the row arrays' bound, and a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse_fixture.h"
#include "mask/lst_db_read.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/menu.h"
#include "win/menu_build.h"
#include "win/menu_run.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/win_open.h"

namespace {

using namespace wolm;
using namespace list_test;
using namespace browse_test;

// Thirty persons, numbers 10 to 300; names in an order of their own.
const char* const names[] = {"Adler",   "Bauer",   "Becker",  "Braun",   "Fischer", "Graf",    "Hahn",
                             "Hofmann", "Huber",   "Jung",    "Keller",  "Koch",    "Lange",   "Mayer",
                             "Meier",   "M\x81ller", "M\x81llner", "Nagel", "Neumann", "Otto",   "Peters",
                             "Richter", "Roth",    "Sauer",   "Schmidt", "Schulz",  "Vogel",   "Wagner",
                             "Weber",   "Zimmer"};
constexpr int persons = 30;

class BrowseList : public BrowseWindows {
protected:
    void fill_files() override
    {
        for (int i = 1; i <= persons; ++i)
            write_person(i * 10L, "BH", names[i - 1], "Vorname " + std::to_string(i));
        dd::app_init_record(dd::dd_bempf);  // lists start at the first record
    }
    void SetUp() override
    {
        BrowseWindows::SetUp();
        list_max_rows = 10;
        win_pos_row = 3;
        win_pos_col = 2;
    }
    // The name a row shows (its first column).
    static std::string name_of(int i) { return row(i).substr(0, 15).erase(row(i).substr(0, 15).find_last_not_of(' ') + 1); }
};

TEST_F(BrowseList, EmptyRangeShowsNothingAndKeepsTheVariables)
{
    dd::app_init_record(dd::dd_bempf);
    set_var(dd::dd_bempf, dd::bempf::bnr, digits(999, 10));
    set_var(dd::dd_bempf, dd::bempf::name_s, "Vorher");
    browse_call c;
    c.key = 0;
    c.prefix = 10;  // the person's number
    EXPECT_EQ(browse(c), -1);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(levels[1].window, plat::no_window);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(var(dd::dd_bempf, dd::bempf::bnr), digits(999, 10));
    EXPECT_EQ(var(dd::dd_bempf, dd::bempf::name_s).substr(0, 6), "Vorher");
}

TEST_F(BrowseList, CancelRestoresTheVariablesAndChoosingReadsTheRecord)
{
    dd::app_init_record(dd::dd_bempf);
    set_var(dd::dd_bempf, dd::bempf::name_s, "Vorher");
    set_var(dd::dd_bempf, dd::bempf::ort_s, "Irgendwo");
    set_var(dd::dd_bempf, dd::bempf::geb_dat, "19600229");
    const std::vector<std::string> before = [] {
        std::vector<std::string> v;
        for (int f = 1; f <= dd::dd_field_count(dd::dd_bempf); ++f)
            v.push_back(var(dd::dd_bempf, f));
        return v;
    }();
    keys({key_page_down, key_page_down, key_down, key_escape});
    redisplay_after_routine = 0;
    EXPECT_EQ(browse(browse_call{}), 0);
    for (int f = 1; f <= dd::dd_field_count(dd::dd_bempf); ++f)
        EXPECT_EQ(var(dd::dd_bempf, f), before[static_cast<size_t>(f - 1)]) << "field " << f;
    EXPECT_EQ(redisplay_after_routine, 0);
    EXPECT_EQ(current_level, 0);

    // Choosing: the record in the variables, the file on it, nav_request as
    // before whatever the routines set.
    dd::app_init_record(dd::dd_bempf);
    nav = 7;
    bind(event_list_after_down, [&] { nav = 1; });
    keys({key_down, key_down, key_return});
    EXPECT_EQ(browse(browse_call{}), 1);
    EXPECT_EQ(var(dd::dd_bempf, dd::bempf::name_s).substr(0, 6), "Becker");
    EXPECT_EQ(nav, 7);
    __db_read_next(1, dd::dd_bempf, 0);  // the file stands on Becker, number 30
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(var(dd::dd_bempf, dd::bempf::bnr), digits(40, 10));

    // The image kept for the change check is the chosen record's: it can be
    // written after a change.
    dd::app_init_record(dd::dd_bempf);
    keys({key_down, key_return});
    EXPECT_EQ(browse(browse_call{}), 1);
    set_var(dd::dd_bempf, dd::bempf::ort_s, "Bonn");
    __db_write(1, dd::dd_bempf);
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(status_pair.sub_code, 0);
}

TEST_F(BrowseList, PerRowEventSkipsAndEndsTheData)
{
    // Every second person skipped: the others show.
    bind(event_list_row_read, [] {
        if (std::stol(var(dd::dd_bempf, dd::bempf::bnr)) % 20 == 0)
            row_event_result = 0;
    });
    std::vector<std::string> shown_rows;
    look([&] {
        for (int i = 1; i <= blist().filled; ++i)
            shown_rows.push_back(name_of(i));
    }, key_escape);
    browse(browse_call{});
    ASSERT_GE(shown_rows.size(), 3u);
    EXPECT_EQ(shown_rows[0], "Adler");
    EXPECT_EQ(shown_rows[1], "Becker");
    EXPECT_EQ(shown_rows[2], "Fischer");

    // 99 at "Fischer" ends the data there.
    bind(event_list_row_read, [] {
        if (var(dd::dd_bempf, dd::bempf::name_s).substr(0, 7) == "Fischer")
            row_event_result = 99;
    });
    int filled = 0;
    look([&] { filled = blist().filled; }, key_down);
    keys({key_down, key_down, key_down, key_page_down, key_return});
    beeps() = 0;
    EXPECT_EQ(browse(browse_call{}), 1);
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(beeps(), 2);  // Down on the last row and PgDn there
    EXPECT_EQ(var(dd::dd_bempf, dd::bempf::name_s).substr(0, 5), "Braun");
}

TEST_F(BrowseList, DescendingListStartsAtTheRecordAndGoesDown)
{
    mask_options.list_descending = 0;
    browse_call c;
    c.key = 0;
    c.groups = {{1, 0, nullptr, 0}, {4, -1, nullptr, 15}};
    c.header = ";Nr;Name";
    for (long start : {150L, 155L}) {
        dd::app_init_record(dd::dd_bempf);
        set_var(dd::dd_bempf, dd::bempf::bnr, digits(start, 10));
        set_var(dd::dd_bempf, dd::bempf::ber_s, "BH");
        std::string first, second;
        look([&] { first = row(1).substr(0, 10); }, key_down);
        look([&] { second = row(2).substr(0, 10); }, key_escape);
        EXPECT_EQ(browse(c), 0);
        EXPECT_EQ(first, "       150") << start;
        EXPECT_EQ(second, "       140") << start;
    }
    // Up on the first row at the start of a descending list (its largest
    // key) beeps and shows the page from the same record.
    dd::app_init_record(dd::dd_bempf);
    set_var(dd::dd_bempf, dd::bempf::bnr, digits(300, 10));
    set_var(dd::dd_bempf, dd::bempf::ber_s, "BH");
    std::string first_after_up;
    keys({key_up});
    look([&] { first_after_up = row(1).substr(0, 10); }, key_escape);
    beeps() = 0;
    browse(c);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(first_after_up, "       300");
}

TEST_F(BrowseList, EndsOfTheDataBeepAndKeepTheBar)
{
    int rows = 0, bar_at_end = 0, top_after_up = 0;
    std::string last_name, first_after_up;
    keys({key_page_down, key_page_down, key_page_down});
    look([&] {
        rows = blist().rows;
        while (blist().bar < blist().filled)
            ++blist().bar;  // to the last row (the list draws it at the next move)
    }, key_down);
    look([&] {
        bar_at_end = blist().bar;
        last_name = name_of(blist().bar);
    }, key_page_down);
    keys({key_escape});
    beeps() = 0;
    browse(browse_call{});
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(last_name, "Zimmer");
    EXPECT_EQ(beeps(), 2);

    // Up on the first row at the start of the data beeps and shows the page
    // from the first record.
    beeps() = 0;
    keys({key_up});
    look([&] {
        top_after_up = blist().bar;
        first_after_up = name_of(1);
    }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(top_after_up, 1);
    EXPECT_EQ(first_after_up, "Adler");
    EXPECT_EQ(bar_at_end, 3);
}

TEST_F(BrowseList, TypingSearchesByNameAndByNumber)
{
    std::string after_typing, after_backspace;
    keys({'m', 0x81, 'l'});
    look([&] { after_typing = name_of(1); }, 8);
    look([&] { after_backspace = name_of(1); }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(after_typing, "M\x81ller");
    EXPECT_EQ(after_backspace, "M\x81ller");  // "MÜ": the first name at or after it

    // A number typed into the key of number and family code: its digits
    // stand at the end of the number, so "12" finds 20 and "120" 120.
    browse_call c;
    c.key = 0;
    c.groups = {{1, 0, nullptr, 0}, {4, -1, nullptr, 15}};
    c.header = ";Nr;Name";
    std::string at_12, at_120;
    keys({'1', '2'});
    look([&] { at_12 = row(1).substr(0, 10); }, '0');
    look([&] { at_120 = row(1).substr(0, 10); }, key_escape);
    browse(c);
    EXPECT_EQ(at_12, "        20");
    EXPECT_EQ(at_120, "       120");
}

TEST_F(BrowseList, RecordLockedByAnotherProgramShowsAsQuestionMarks)
{
    ASSERT_TRUE(other.tell('L', 40));  // Braun
    std::string locked_row;
    int reread = -1;
    status_pair_t after_reread{};
    keys({key_down, key_down, key_down});
    look([&] { locked_row = row(4); }, key_return);  // Enter on it only beeps
    bind(event_list_insert, [&] {
        reread = __lst_db_reread_row(nullptr);
        after_reread = status_pair;
    });
    keys({key_insert, key_escape});
    beeps() = 0;
    EXPECT_EQ(browse(browse_call{}), 0);
    EXPECT_EQ(locked_row.find_first_not_of('?'), std::string::npos);
    EXPECT_FALSE(locked_row.empty());
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(reread, 0);
    EXPECT_EQ(after_reread.code, 1051);
    EXPECT_EQ(after_reread.sub_code, 0);
}

TEST_F(BrowseList, RecordLockedOrDeletedAfterItWasShown)
{
    keys({key_down, key_down});
    then([&] {
        EXPECT_TRUE(other.tell('L', 30));  // Becker, under the bar
        key_push_code(key_escape);       // gives up the wait for the lock
        return key_return;
    });
    keys({key_down, key_down});
    then([&] {
        EXPECT_TRUE(other.tell('D', 50));  // Fischer, under the bar
        return key_return;
    });
    int still_open = 0;
    look([&] { still_open = active_browse_count; }, key_escape);
    EXPECT_EQ(browse(browse_call{}), 0);
    std::vector<std::string> shown;
    for (const auto& [kind, t] : lines)
        if (kind == msg_line && !t.empty() && t.rfind("Datensatz in", 0) != 0)
            shown.push_back(t);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Datensatz ist gesperrt"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Datensatz nicht gefunden. Fehler 1051 0"), shown.end());
    EXPECT_EQ(still_open, 1);
}

TEST_F(BrowseList, ListCommandsRebuildAroundTheRecordOrFromTheTopRow)
{
    // 3: the routine puts "Nagel" into the variables.
    bind(event_list_insert, [] {
        set_var(dd::dd_bempf, dd::bempf::name_s, "Nagel");
        set_var(dd::dd_bempf, dd::bempf::vname_s, "");
        list_command = 3;
    });
    std::string first_after_3;
    keys({key_insert});
    look([&] { first_after_3 = name_of(1); }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(first_after_3, "Nagel");

    // 4: a person written meanwhile shows on the page from the same top row.
    bind(event_list_delete, [] {
        write_person(999, "BH", "Bebel", "August");
        list_command = 4;
    });
    std::string third_after_4, first_after_4;
    keys({key_delete});
    look([&] {
        first_after_4 = name_of(1);
        third_after_4 = name_of(3);
    }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(first_after_4, "Adler");
    EXPECT_EQ(third_after_4, "Bebel");
}

TEST_F(BrowseList, RightClickWithoutItsEventCancels)
{
    then([] { return click(blist().rows_level, 2, 3, plat::test::click, plat::test::right); });
    EXPECT_EQ(browse(browse_call{}), 0);
    int clicked = 0;
    bind(event_list_right_click, [&] { clicked = list_window_row; });
    then([] { return click(blist().rows_level, 3, 3, plat::test::click, plat::test::right); });
    keys({key_escape});
    EXPECT_EQ(browse(browse_call{}), 0);
    EXPECT_EQ(clicked, 3);
}

TEST_F(BrowseList, RefreshDrawsOnlyTheChangedRow)
{
    std::vector<const paint_item*> before, after;
    std::string third;
    auto items_of = [](int r) {
        for (paint_item* i = gr_paint_first(blist().rows_level); i; i = i->next)
            if (i->kind == paint_text && static_cast<int>(i->row) == r)
                return static_cast<const paint_item*>(i);
        return static_cast<const paint_item*>(nullptr);
    };
    bind(event_list_insert, [&] {
        for (int r : {2, 3, 4})
            before.push_back(items_of(r));
        // Another routine changes the third row's person in the file.
        dd::app_init_record(dd::dd_bempf);
        set_var(dd::dd_bempf, dd::bempf::bnr, digits(30, 10));
        set_var(dd::dd_bempf, dd::bempf::ber_s, "BH");
        __db_read(1, dd::dd_bempf, 0);
        set_var(dd::dd_bempf, dd::bempf::vname_s, "Neu");
        __db_write(1, dd::dd_bempf);
        __lst_db_refresh_rows(0);
        for (int r : {2, 3, 4})
            after.push_back(items_of(r));
        third = row(3);
    });
    keys({key_insert, key_escape});
    browse(browse_call{});
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0], after[0]);  // rows 2 and 4 were not drawn again
    EXPECT_NE(before[1], after[1]);
    EXPECT_EQ(before[2], after[2]);
    EXPECT_NE(third.find("Neu"), std::string::npos);
}

TEST_F(BrowseList, SteppingOverShownRowsReadsNoRecords)
{
    int reads = 0;
    bind(dd::dd_bempf, [&] { ++reads; });  // the after-read event of BEMPF
    int reads_of_down = -1;
    keys({key_page_down, key_page_up});
    then([&] {
        reads = 0;
        return key_down;  // the bar is on the last row: the page moves on by one
    });
    look([&] { reads_of_down = reads; }, key_escape);
    browse(browse_call{});
    // The file stood on the top row: it moves over the rows shown along the
    // index; only the last of them and the new row are read.
    EXPECT_EQ(reads_of_down, 2);

    bind(event_list_row_read, [] {});
    keys({key_page_down, key_page_up});
    then([&] {
        reads = 0;
        return key_down;
    });
    look([&] { reads_of_down = reads; }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(reads_of_down, 9);  // the per-row event must see every record
}

TEST_F(BrowseList, NestedListAndTheOuterListAfterwards)
{
    int inner_result = -9, inside = 0;
    std::string outer_first_after;
    bind(event_list_enter, [&] {
        // The Enter routine chooses a partner in a list of its own.
        browse_call inner;
        inner.title = "Auswahl";
        inner.key = 0;
        inner.groups = {{1, 0, nullptr, 0}, {4, -1, nullptr, 15}};
        inner.header = ";Nr;Name";
        bind(event_list_enter, [&] {
            inside = active_browse_count;
            list_command = 2;
        });
        keys_now({key_down, key_return});
        inner_result = browse(inner);
    });
    keys({key_return});
    look([&] { outer_first_after = name_of(1); }, key_escape);
    EXPECT_EQ(browse(browse_call{}), 0);
    EXPECT_EQ(inner_result, 1);
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(outer_first_after, "Adler");
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(lst_db_active, nullptr);
}

TEST_F(BrowseList, HeaderClickScrollButtonsAndHorizontalKeys)
{
    list_max_cols = 20;
    int column = -1, bar_after_button = 0, offset_right = -1, offset_left = -1;
    bind(event_list_header_click, [&] { column = list_column; });
    // A click on the header over the second column ("Nr", cells 17-26).
    then([] { return click(blist().header_level, 1, 19); });
    // The arrow button at the bottom of the strip moves the bar down.
    then([&] {
        const plat::Window down = levels[blist().own_level].scroll_buttons[3];
        plat::test::mouse(down, 3, 3, plat::test::left, plat::test::click);
        plat::test::pump_until_idle();
        return __key_pop();
    });
    look([&] { bar_after_button = blist().bar; }, key_right);
    look([&] { offset_right = blist().h_offset; }, key_left);
    look([&] { offset_left = blist().h_offset; }, key_escape);
    browse(browse_call{});
    EXPECT_EQ(column, 2);
    EXPECT_EQ(bar_after_button, 2);
    EXPECT_EQ(offset_right, 10);
    EXPECT_EQ(offset_left, 0);
}

TEST_F(BrowseList, ListInsideTheCurrentWindow)
{
    ASSERT_EQ(__win_open(1, 2, 12, 60, 2, 2, "Maske", 0), 1);
    int own = -1, rows_level = -1, header_level = -1, frame_role = -1, rows = 0;
    std::string first;
    look([&] {
        own = blist().own_level;
        rows_level = blist().rows_level;
        header_level = blist().header_level;
        frame_role = levels[1].list_role;
        rows = blist().rows;
        first = name_of(1);
    }, key_escape);
    browse_call c;
    c.title = "";
    EXPECT_EQ(browse(c), 0);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(header_level, 1);
    EXPECT_EQ(rows_level, 2);
    EXPECT_EQ(frame_role, 2);
    EXPECT_EQ(rows, 11);  // the window's rows less the header's
    EXPECT_EQ(first, "Adler");
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(levels[1].list_role, 0);
}

void close_everything(int) { __win_close_all(); }

TEST_F(BrowseList, MenuCommandLeavesNoListBehind)
{
    ASSERT_EQ(__menu_define_item(0, "1", "&Stammdaten", "&Personen", close_everything, 1), 0);
    int app_nav = 0, app_mask = 1, app_nested = 0;
    plat::activate_window(levels[0].window);
    plat::test::pump_until_idle();
    ASSERT_EQ(menu_activate(0, "", &app_nav, &app_mask, &app_nested), 0);
    plat::close_menus(levels[0].window);
    then([] {
        __menu_select(menu_command_base + 1);
        return key_consumed_end;
    });
    EXPECT_EQ(browse(browse_call{}), 0);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(active_browse_count, 0);
    EXPECT_EQ(lst_db_active, nullptr);
    menu_native_reset(0);
    menu_free_tree(0);
    menu_selection = menu_selection_t{};
}

TEST_F(BrowseList, TallScreenKeepsTheRowsWithinTheirArrays)
{
    const int rows_before = screen_rows;
    screen_rows = 120;
    list_max_rows = 0;
    int rows = 0;
    look([&] { rows = blist().rows; }, key_escape);
    browse(browse_call{});
    screen_rows = rows_before;
    EXPECT_EQ(rows, browse_rows_max);
}

TEST_F(BrowseList, PictureWithHeaderBarAndALockedRow)
{
    ASSERT_TRUE(other.tell('L', 60));  // Graf
    keys({key_down});
    look([] { picture("browse_list_locked_row.png"); }, key_escape);
    browse(browse_call{});
}

} // namespace
