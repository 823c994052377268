// Tile controls running pages on real windows: leaving, switching by click,
// hot letter, Ctrl+Tab and __tile_set_item in the page loop's order,
// refusals, a switch while more levels run above the page, a switch
// started inside a window procedure, the menu's clean-up and the levels
// the control opens.
#include "tests/mask/tile_fixture.h"

#include "mask/nested_input.h"
#include "mask/tile_geometry.h"
#include "plat/msg.h"
#include "plat/key_state.h"
#include "plat/pump.h"
#include "runtime/str_obj.h"
#include "win/menu_select.h"
#include "win/win_activate.h"
#include "win/win_grid.h"

namespace tile_test {
namespace {

using strings = std::vector<std::string>;

int pages_started(int item)
{
    int n = 0;
    for (const page_start& s : starts)
        n += s.item == item ? 1 : 0;
    return n;
}

TEST_F(TileControl, LeavingThePageClosesBothLevelsAndFreesTheControl)
{
    const int live = msk_live_dialogs();
    keys({key_escape});
    EXPECT_EQ(create("26;27", 3), 0);
    EXPECT_EQ(trace, (strings{"P26", "E1"}));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].level, creator + 2);
    EXPECT_EQ(current_level, creator);
    EXPECT_EQ(deferred_level, 0);
    EXPECT_EQ(tile_live_controls(), 0);
    for (tile_menu* t : tile_table)
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(msk_live_dialogs(), live);
    EXPECT_EQ(empty_reads, 0);
}

TEST_F(TileControl, StripAndPageOpenAsChildLevelsAtTheirCells)
{
    struct seen {
        int strip_mark = -1, page_mark = -1;
        plat::Window strip_parent = 0, page_parent = 0;
        plat::rect strip, page;
        double page_row = 0, page_col = 0;
        tile_rect s;
    } got;
    page_f2 = [&] {
        tile_menu* t = control();
        ASSERT_NE(t, nullptr);
        got.strip_mark = levels[t->strip_level].anchor_mode;
        got.page_mark = levels[t->strip_level + 1].anchor_mode;
        got.strip_parent = plat::window_parent(t->strip_window);
        got.page_parent = plat::window_parent(levels[t->strip_level + 1].window);
        got.strip = plat::window_rect(t->strip_window);
        got.page = plat::window_rect(levels[t->strip_level + 1].window);
        got.page_row = t->page_row;
        got.page_col = t->page_col;
        got.s = __tile_strip_rect(*t);
    };
    keys({key_f1 + 1, key_escape});
    ASSERT_EQ(create("1;2;3", 1), 0);
    EXPECT_EQ(got.strip_mark, 2);
    EXPECT_EQ(got.page_mark, 1);
    EXPECT_EQ(got.strip_parent, levels[creator].window);
    EXPECT_NE(got.page_parent, plat::no_window);
    // The page starts 2 pixels right of the strip window's edge, below the
    // strip and its gap; the strip starts at the creator's page column.
    EXPECT_EQ(got.page.left, 2);
    EXPECT_EQ(got.page.top, got.s.height + 2);
    EXPECT_EQ(got.strip.left, cell_width);  // column 2
    EXPECT_DOUBLE_EQ(got.page_col, 2.0 / cell_width + 1.0);
    EXPECT_EQ(got.page.width(), 74 * cell_width);
}

TEST_F(TileControl, ClickSwitchesInThePageLoopsOrder)
{
    page_f2 = [] { click_tile(2); };
    // Page 1: F2 clicks the third tile; page 3 enters its first field, is
    // sent there again by the go-to request, goes on with RETURN and is
    // left with ESC.
    page_keys = {{key_f1 + 1}, {key_return, key_escape}};
    ASSERT_EQ(create("1;2;3", 1), 0);
    EXPECT_EQ(trace, (strings{"P1", "E1", "P3", "E1", "E1", "E2"}));
    ASSERT_EQ(starts.size(), 2u);
    const page_start& second = starts[1];
    EXPECT_EQ(second.level, starts[0].level);      // the same page level, cleared
    EXPECT_TRUE(second.cleared);
    EXPECT_EQ(second.colour, 2 + 3 % 5);           // in the new tile's colour
    EXPECT_EQ(second.levels_above, 0);
    EXPECT_EQ(tile_live_controls(), 0);
    EXPECT_EQ(current_level, creator);
}

TEST_F(TileControl, HotLetterAndCtrlTabSwitch)
{
    // Alt+R is "Ve&rsand" (item 4); Ctrl+Tab from the last tile goes to the
    // first; Ctrl+Shift+Tab from the first to the last.
    int step = 0;
    page_f2 = [&] {
        tile_menu* t = control();
        ASSERT_NE(t, nullptr);
        const plat::Window page = levels[current_level].window;
        if (step == 0)
            plat::test::key('R', plat::mod_alt, "r", page);
        else if (step == 1)
            plat::test::key(plat::vk::tab, plat::mod_control, "", page);
        else
            plat::test::key(plat::vk::tab, plat::mod_control | plat::mod_shift, "", page);
        ++step;
    };
    page_keys = {{key_f1 + 1}, {key_f1 + 1}, {key_f1 + 1}, {key_escape}};
    ASSERT_EQ(create("3;2;4", 1), 0);
    EXPECT_EQ(trace, (strings{"P3", "E1", "P4", "E1", "E1", "P3", "E1", "E1", "P4", "E1", "E1"}));
}

TEST_F(TileControl, SetItemSelectsAndStartsTheNewPageAtTheField)
{
    std::vector<int> results;
    page_f2 = [&] { results.push_back(__tile_set_item(2, 2, 4)); };
    page_keys = {{key_f1 + 1}, {key_escape}};
    ASSERT_EQ(create("1;2;3", 1), 0);
    // The call does not return: the page loop runs tile 2, whose dialogue
    // goes to field 4 with the first key it reads.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(trace, (strings{"P1", "E1", "P2", "E1", "E4"}));
    EXPECT_EQ(goto_field, 0);
}

TEST_F(TileControl, RefusalsChangeNothing)
{
    struct result {
        int code;
        int selected;
        int enabled2;
    };
    std::vector<result> got;
    auto record = [&](int code) {
        tile_menu* t = control();
        got.push_back({code, t->selected, t->items[1].enabled});
    };
    static int asked_position = 0;
    page_f2 = [&] {
        record(__tile_set_item(0, 2, 0));   // disable the only other tile
        record(__tile_set_item(0, 1, 0));   // the selected one: no other enabled
        record(__tile_set_item(1, 9, 0));   // no such tile
        record(__tile_set_item(1, 2, 0));   // enabled again
        // Event 492 refuses the change.
        event_handlers[event_tile_change] = [](int) {
            asked_position = static_cast<int>(event_result);
            event_cancel = 1;
        };
        event_arguments[event_tile_change] = 1;
        record(__tile_set_item(2, 2, 0));
        record(__tile_hook_keydown(control()->strip_window, 1) ? 1 : 0);
        event_clear_all();
    };
    keys({key_f1 + 1, key_escape});
    ASSERT_EQ(create("1;2", 1), 0);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].code, 0);
    EXPECT_EQ(got[0].enabled2, 0);
    EXPECT_EQ(got[1].code, tile_last_tile);
    EXPECT_EQ(got[1].selected, 0);
    EXPECT_EQ(got[2].code, tile_no_such_tile);
    EXPECT_EQ(got[3].enabled2, 1);
    EXPECT_EQ(got[4].code, 0);          // refused: done, nothing changed
    EXPECT_EQ(got[4].selected, 0);
    EXPECT_EQ(got[5].code, 0);          // Ctrl+Tab not taken
    EXPECT_EQ(got[5].selected, 0);
    EXPECT_EQ(asked_position, 2);
    EXPECT_EQ(pages_started(2), 0);
    // A control with one tile has nothing to switch to.
    int lone = -1;
    page_f2 = [&] { lone = __tile_set_item(2, 1, 0); };
    keys({key_f1 + 1, key_escape});
    ASSERT_EQ(create("1", 1), 0);
    EXPECT_EQ(lone, tile_last_tile);
    // Outside a page there is no control.
    EXPECT_EQ(__tile_set_item(2, 1, 0), tile_no_control);
}

TEST_F(TileControl, ClicksThatNameNoEnabledTileReachTheWindow)
{
    std::vector<bool> taken;
    page_f2 = [&] {
        tile_menu* t = control();
        const tile_rect& a = t->items[0].rect;
        const tile_rect& c = t->items[2].rect;
        taken.push_back(__tile_hook_mouse(t->strip_window, a.x + a.width / 2, a.y + 2));  // the selected one
        taken.push_back(__tile_hook_mouse(t->strip_window, c.x + c.width + 40, c.y + 2)); // right of the tiles
        // Above a tile not selected (the selected one stands higher, up to
        // the strip's top edge in cells as high as these).
        const tile_rect& other = t->items[1].rect;
        taken.push_back(__tile_hook_mouse(t->strip_window, other.x + other.width / 2, other.y - 1));
        __tile_set_item(0, 2, 0);
        const tile_rect& b = t->items[1].rect;
        taken.push_back(__tile_hook_mouse(t->strip_window, b.x + b.width / 2, b.y + 3));  // disabled
    };
    keys({key_f1 + 1, key_escape});
    ASSERT_EQ(create("1;2;3", 1), 0);
    EXPECT_EQ(taken, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(pages_started(2), 0);
}

TEST_F(TileControl, SwitchWhileASubMaskRunsAbovePageClosesItAndRestoresTheState)
{
    // Page 1: F2 runs a sub-mask in a window above the page. In it F3 makes
    // the page current again (the sub-mask stays open above) and selects
    // tile 2, whose switch ends the sub-mask's dialogue and the page's.
    const int live = msk_live_dialogs();
    int32_t pool_in_page = -1;
    page_f2 = [&] {
        pool_in_page = temp_pool.pool_index;
        __str_temp("kept");
        run_page_dialogue(7, true);
    };
    page_f3 = [] {
        __win_lower_level(1);
        __tile_set_item(2, 2, 0);
        ADD_FAILURE() << "the switch returned";
    };
    const int32_t pool = temp_pool.pool_index;
    page_keys = {{key_f1 + 1, key_f1 + 2}, {key_escape}};
    ASSERT_EQ(create("1;2", 1), 0);
    EXPECT_EQ(trace, (strings{"P1", "E1", "E1", "P2", "E1", "E1"}));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].levels_above, 0);
    EXPECT_EQ(starts[1].level, starts[0].level);
    EXPECT_EQ(temp_pool.pool_index, pool);
    EXPECT_GE(pool_in_page, 0);
    EXPECT_EQ(msk_live_dialogs(), live);
    EXPECT_EQ(current_level, creator);
    EXPECT_EQ(deferred_level, 0);
    EXPECT_EQ(key_redraw_kept, 0);
}

// A window whose procedure selects tile 2 when it gets message 1 and reads
// keys once it has (as a wait inside a procedure would); it records that
// the procedure returned.
int probe_returns = 0;
int probe_reads_key = 0;
intptr_t probe_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::user + 1) {
        __tile_set_item(2, 2, 0);
        if (probe_reads_key) {
            EXPECT_EQ(__key_pop(), 0);  // the switch is kept for later
        }
        ++probe_returns;
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

TEST_F(TileControl, SwitchStartedInsideAWindowProcedureWaitsUntilItReturns)
{
    plat::register_class("tile_probe", probe_proc, 0);
    plat::create_params cp;
    cp.class_name = "tile_probe";
    const plat::Window probe = plat::create_window(cp);
    for (int reads_key : {0, 1}) {
        probe_returns = 0;
        probe_reads_key = reads_key;
        trace.clear();
        page_f2 = [&] {
            plat::post_message(probe, plat::msg::user + 1, 0, 0);
            plat::test::pump_until_idle();
            EXPECT_EQ(probe_returns, 1);  // the procedure returned before any switch
        };
        starts.clear();
        key_queue.main.count = key_queue.priority.count = 0;
        page_keys = {{key_f1 + 1}, {key_escape}};
        ASSERT_EQ(create("1;2", 1), 0);
        ASSERT_GE(trace.size(), 3u);
        EXPECT_EQ((strings{trace[0], trace[1], trace[2]}), (strings{"P1", "E1", "P2"})) << reads_key;
        EXPECT_EQ(starts.size(), 2u);
        EXPECT_EQ(key_redraw_kept, 0);
    }
    plat::destroy_window(probe);
}

TEST_F(TileControl, MenuCommandDuringAPageFreesTheControlOnce)
{
    page_f2 = [] {
        menu_abandon_cleanup();
        throw menu_abandon{false};
    };
    keys({key_f1 + 1});
    bool abandoned = false;
    try {
        create("1;2", 1);
    } catch (const menu_abandon&) {
        abandoned = true;
    }
    EXPECT_TRUE(abandoned);
    EXPECT_EQ(tile_live_controls(), 0);
    for (tile_menu* t : tile_table)
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(current_level, 0);
    menu_selection = menu_selection_t{};
    ASSERT_EQ(__win_open(1, 2, 22, 76, 2, 2, "Tiles", 0), 1);
    // A later control runs as usual.
    keys({key_escape});
    EXPECT_EQ(create("1;2", 1), 0);
    EXPECT_EQ(tile_live_controls(), 0);
}

TEST_F(TileControl, CloseRequestOfTheCreatorReachesThePageAsEscape)
{
    page_f2 = [&] {
        plat::test::close_request(levels[creator].window);
        plat::test::pump_until_idle();
    };
    keys({key_f1 + 1});  // no ESC of the script's own: the close request leaves
    ASSERT_EQ(create("1;2", 1), 0);
    EXPECT_EQ(empty_reads, 0);
    EXPECT_EQ(current_level, creator);
}

TEST_F(TileControl, FailedCreationsLeaveNothingBehind)
{
    const int level = current_level;
    EXPECT_EQ(__tile_create(page_action, caption, 1, 0, -1, 1, 0.5, 2.0, 17.4, 74.0, 0, "1;2"), tile_page_outside);
    EXPECT_EQ(__tile_create(page_action, caption, 1, 0, -1, 1, 3.0, 3.0, 17.4, 75.0, 0, "1;2"), tile_page_outside);
    EXPECT_EQ(current_level, level);
    EXPECT_EQ(tile_live_controls(), 0);
    // 100 controls registered: the next one has no slot.
    std::vector<tile_menu*> fake(tile_table_slots);
    for (int i = 0; i < tile_table_slots; ++i)
        tile_table[i] = fake[static_cast<size_t>(i)] = new tile_menu;
    EXPECT_EQ(create("1;2", 1), tile_no_slot);
    EXPECT_EQ(current_level, level);
    for (int i = 0; i < tile_table_slots; ++i) {
        tile_table[i] = nullptr;
        delete fake[static_cast<size_t>(i)];
    }
    EXPECT_TRUE(trace.empty());
}

} // namespace
} // namespace tile_test
