#pragma once
// Tile controls on real windows, offscreen. The creator is a window level
// of 22 x 76 cells; a page is a small mask of four text fields built into
// the page level by its own dialogue (as an application's page is). Each
// field's entry routine traces "E<field>"; F2 and F3 run the test's
// routines page_f2 / page_f3, which inject clicks and keys or call the
// control's operations while the page waits. Keys come from the key queue;
// running out of keys fails the test and answers ESC, which leaves a page.
// A switch drops the keys queued for the page that was left, and the new
// page drops what is queued when it takes the go-to request 5010; so each
// page takes the next list of page_keys, pushed at the first field entry
// that finds the queue empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/field_order.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/tile_hooks.h"
#include "mask/tile_menu.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "win/gr_paint_list.h"
#include "win/keybar_bind.h"
#include "win/keybar_state.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace tile_test {

using namespace wolm;

inline std::vector<std::string> trace;
inline std::vector<std::vector<int>> page_keys;  // one list per page start, in order
inline std::vector<int> keys_of_this_page;
inline std::function<void()> page_f2, page_f3;
inline int empty_reads = 0;

inline int scripted_key()
{
    if (key_queued() == 0 && key_redraw_kept == 0) {
        if (empty_reads++ == 0)
            ADD_FAILURE() << "the page wants a key but the script has none left";
        return key_escape;
    }
    return __key_pop();
}

// Captions of the test's items: "Abrechnung erstellen", "Abrechnung
// bearbeiten", "&Drucken" ... by item number; the colour class 2 + item % 5.
inline std::string caption_of(int item)
{
    switch (item) {
    case 1: return "Abrechnung erstellen";
    case 2: return "Abrechnung bearbeiten";
    case 3: return "&Drucken";
    case 4: return "Ve&rsand";
    case 5: return "Archiv";
    case 6: return "Notizen";
    default: return "Seite " + std::to_string(item);
    }
}

inline str_obj* caption(int item)
{
    tile_item_class = 2 + item % 5;
    const std::string c = caption_of(item);
    return str_temp_n(c.data(), static_cast<int32_t>(c.size()));
}

inline std::string field_desc_text(int row, int column, int width, int entry)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%02d%02d%03d00 NDNJIAJ          0N%03d000A00              %03d", row, column % 100,
                  width, entry, column);
    return std::string(buf) + std::string(static_cast<size_t>(width), '&');
}

// One running page dialogue: its mask state and four fields.
struct page_state {
    static constexpr int fields = 4;
    dialog_vars vars = dialog_vars_at(1, 1);
    bool own_window = false;
    std::string desc_text[fields + 1];
    field_desc desc[fields + 1];
    char value_text[fields + 1][16] = {};
    str_obj value[fields + 1];
    field_var var[fields + 1];
    int tab_order[fields + 1] = {}, tab_position[fields + 1] = {};
    int fkey_routines[fkey_slot_count] = {};
    char* fkey_bar_texts[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};
};

inline page_state* running = nullptr;

inline int dispatch(int routine)
{
    if (running && running->vars.nav_request > 0)
        running->vars.nav_request = 0;
    if (routine > 100 && routine <= 100 + page_state::fields) {
        trace.push_back("E" + std::to_string(routine - 100));
        if (!keys_of_this_page.empty() && key_queued() == 0) {
            for (int k : keys_of_this_page)
                key_push_code(k);
            keys_of_this_page.clear();
        }
    }
    if (routine == 90 && page_f2)
        page_f2();
    if (routine == 91 && page_f3)
        page_f3();
    return 1;
}

inline int build(int mask_index, mask_dialog* context)
{
    page_state& p = *running;
    if (p.own_window && __win_open(1, 2, 10, 40, 2, 2, "Untermaske", 0) != 1)
        return -1;
    p.vars.current_mask = mask_index;
    for (int f = 1; f <= page_state::fields; ++f) {
        p.desc_text[f] = field_desc_text(1 + f, 3, 10, 100 + f);
        p.desc[f].text = p.desc_text[f].data();
        std::snprintf(p.value_text[f], sizeof p.value_text[f], "%-10s", ("P" + std::to_string(mask_index)).c_str());
        p.value[f] = str_obj{10, 15, p.value_text[f]};
        p.var[f].text = &p.value[f];
    }
    p.vars.field_count = p.vars.declared_count = page_state::fields;
    __msk_init_field_order(0, p.vars.field_count, "", p.tab_order, p.tab_position);
    p.vars.tables = mask_tables{p.desc, nullptr, p.var, p.tab_order, p.tab_position};
    __fk_define_key(2, p.fkey_routines, p.fkey_bar_texts, 90, "");
    __fk_define_key(3, p.fkey_routines, p.fkey_bar_texts, 91, "");
    __msk_install_dialog(context);
    __msk_redisplay(0);
    return 0;
}

inline const char* no_help(int, int, int) { return ""; }
inline int no_switch(int) { return 1; }

// Runs a page dialogue (nested) on the current level, or on a window of
// its own above it.
inline void run_page_dialogue(int mask_index, bool own_window)
{
    page_state p;
    p.own_window = own_window;
    page_state* outer = running;
    struct scope {
        page_state* outer;
        page_state* self;
        ~scope()
        {
            running = outer;
            for (char*& t : self->fkey_bar_texts) {
                std::free(t);
                t = nullptr;
            }
        }
    } s{outer, &p};
    running = &p;
    p.vars.current_mask = mask_index;
    const mask_dialog_refs r(p.vars, {dispatch, build, no_help, no_switch, p.fkey_routines, p.fkey_texts});
    __msk_run_dialog(dialog_nested, r);
    if (own_window)
        __win_close(0);
}

// What the page action saw when it started.
struct page_start {
    int item;
    int level;
    int colour;
    int levels_above;
    bool cleared;
};
inline std::vector<page_start> starts;

inline int page_action(int item, int32_t, const void* page, int mode, int)
{
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(mode, 1);
    const int top = deferred_level > current_level ? deferred_level : current_level;
    starts.push_back({item, current_level, levels[current_level].colour & 15, top - current_level,
                      gr_paint_first(current_level) == nullptr});
    trace.push_back("P" + std::to_string(item));
    if (starts.size() <= page_keys.size())
        keys_of_this_page = page_keys[starts.size() - 1];
    run_page_dialogue(item, false);
    return 1;
}

// A page action without a dialogue: once the strip is painted, the test's
// look function runs on the control, then the page is left.
inline std::function<void(tile_menu&)> look;
inline int look_action(int, int32_t, const void* page, int, int)
{
    plat::test::pump_until_idle();
    if (look)
        look(*const_cast<tile_menu*>(static_cast<const tile_menu*>(page)));
    return 1;
}

class TileControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask_windows::reset_state();
        msg_set_sink([](int, const char* t) { messages.push_back(t); });
        msg_set_beep([] {});
        ASSERT_TRUE(mask_windows::start_windows());
        mask_hooks.read_key = scripted_key;
        mask_windows::print_to_screen_only(screen_ops);
        abort_key = key_escape;
        event_clear_all();
        trace.clear();
        starts.clear();
        page_keys.clear();
        keys_of_this_page.clear();
        messages.clear();
        page_f2 = page_f3 = nullptr;
        look = nullptr;
        empty_reads = 0;
        tile_height_default = 1.0;
        tile_font_scale = 1.0;
        tile_picture_mode = 1;
        ASSERT_EQ(__win_open(1, 2, 22, 76, 2, 2, "Tiles", 0), 1);
        creator = current_level;
    }
    void TearDown() override
    {
        mask_hooks = {};
        page_f2 = page_f3 = nullptr;
        __tile_destroy_all();
        print_set_target(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
        event_clear_all();
        key_queue.main.count = key_queue.priority.count = 0;
        key_redraw_kept = 0;
    }

    static void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            key_push_code(k);
    }

    // A control at row 3, column 2, 17.4 x 74 on the creator.
    static int create(const char* items, int style = 1, int columns = 0, tile_action_fn action = page_action)
    {
        return __tile_create(action, caption, 1, 0, -1, style, 3.0, 2.0, 17.4, 74.0, columns, items);
    }

    // The control whose page is current, and the centre of one of its tiles.
    static tile_menu* control() { return current_level >= 1 ? __tile_find(levels[current_level - 1].window) : nullptr; }
    static void click_tile(int index)
    {
        tile_menu* t = control();
        ASSERT_NE(t, nullptr);
        const tile_rect& r = t->items[static_cast<size_t>(index)].rect;
        plat::test::mouse(t->strip_window, r.x + r.width / 2, r.y + r.height / 2, plat::test::left, plat::test::click);
    }

    print_target_ops screen_ops{};
    int creator = 0;
    inline static std::vector<std::string> messages;
};

} // namespace tile_test
