#pragma once
// Array lists on real windows: the window layer started offscreen and the
// mask engine and the lists connected to it as the program connects them;
// the user is a script whose steps give the keys the list reads (a step may
// click through the window layer first); rows are string variables of the
// runtime; event routines are lambdas reached through the event table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mask/lst_array_list.h"
#include "mask/lst_array_state.h"
#include "mask/lst_globals.h"
#include "mask/lst_install.h"
#include "mask/mask_state.h"
#include "plat/test_seam.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/temp_dir.h"
#include "win/gr_paint_list.h"
#include "win/keybar_state.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace list_test {

using namespace wolm;

// The scripted user. Each step returns the next key; running out of steps
// fails the test and answers the abort key, so a list never waits.
inline std::deque<std::function<int()>>& steps()
{
    static std::deque<std::function<int()>> s;
    return s;
}
inline int& dry_reads()
{
    static int n = 0;
    return n;
}
inline int scripted_key()
{
    // What the program itself queued (the abort key of a redraw) comes first.
    while (key_queued() > 0)
        if (const int k = __key_pop())
            return k;
    if (steps().empty()) {
        if (dry_reads()++ == 0)
            ADD_FAILURE() << "the list wants a key but the script has none left";
        return abort_key;
    }
    std::function<int()> step = std::move(steps().front());
    steps().pop_front();
    return step();
}
inline void keys(std::initializer_list<int> codes)
{
    for (int k : codes)
        steps().push_back([k] { return k; });
}
inline void then(std::function<int()> step) { steps().push_back(std::move(step)); }
// A look at the open list, then the key.
inline void look(std::function<void()> f, int key)
{
    steps().push_back([f, key] {
        f();
        return key;
    });
}

// The key the window layer pushed for an injected mouse action.
inline int pushed_key()
{
    plat::test::pump_until_idle();
    bool priority = false;
    const int k = key_take(priority);
    return k;
}
// Keys the next steps give, before the rest of the script.
inline void keys_now(std::initializer_list<int> codes)
{
    std::vector<int> v(codes);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        const int k = *it;
        steps().push_front([k] { return k; });
    }
}
// A mouse action on a cell (1-based) of a level's window, through the
// window layer: the first key it pushed is returned, the others are the
// next steps.
inline int click(int level, int row, int column, plat::test::click_kind kind = plat::test::click,
                 plat::test::button b = plat::test::left)
{
    const int x = (column - 1) * cell_width + cell_width / 2;
    const int y = (row - 1) * (cell_height + 1) + cell_height / 2;
    plat::test::mouse(levels[level].window, x, y, b, kind);
    plat::test::pump_until_idle();
    std::vector<int> pushed;
    for (;;) {
        bool priority = false;
        const int k = key_take(priority);
        if (k == 0)
            break;
        pushed.push_back(k);
    }
    if (pushed.empty())
        return 0;
    for (size_t i = pushed.size(); i-- > 1;) {
        const int k = pushed[i];
        steps().push_front([k] { return k; });
    }
    return pushed.front();
}

// Rows: runtime strings with heap buffers the lists may grow.
struct rows_array {
    std::vector<str_obj*> v;
    explicit rows_array(const std::vector<std::string>& texts) : v(texts.size() + 1, nullptr)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            auto* o = new str_obj;
            o->data = static_cast<char*>(std::malloc(texts[i].size() + 1));
            std::memcpy(o->data, texts[i].c_str(), texts[i].size() + 1);
            o->len = o->capacity = static_cast<int32_t>(texts[i].size());
            v[i + 1] = o;
        }
    }
    ~rows_array()
    {
        for (str_obj* o : v) {
            if (!o)
                continue;
            std::free(o->data);
            delete o;
        }
    }
    str_obj** data() { return v.data(); }
    int count() const { return static_cast<int>(v.size()) - 1; }
    std::string operator[](int i) const { return std::string(v[static_cast<size_t>(i)]->data, v[static_cast<size_t>(i)]->len); }
};

struct text {
    std::string s;
    str_obj o{};
    text(const char* t = "") : s(t) { o = str_obj{static_cast<int32_t>(s.size()), static_cast<int32_t>(s.size()), s.data()}; }
    text(const std::string& t) : s(t) { o = str_obj{static_cast<int32_t>(s.size()), static_cast<int32_t>(s.size()), s.data()}; }
    const str_obj* get() const { return &o; }
};

// Event routines by number: bind(137, [] { ... }).
inline std::map<int, std::function<void()>>& routines()
{
    static std::map<int, std::function<void()>> r;
    return r;
}
// Binds a new routine to the event (its number: the event argument).
inline void bind(int event, std::function<void()> f)
{
    static int next_routine = 1;
    const int routine = next_routine++;
    routines()[routine] = std::move(f);
    event_handlers[event] = [](int argument) {
        auto it = routines().find(argument);
        if (it != routines().end()) {
            auto f = it->second;  // the routine may bind others
            f();
        }
    };
    event_arguments[event] = routine;
}
inline void unbind(int event)
{
    event_handlers[event] = nullptr;
    event_arguments[event] = 0;
}

// The texts a row of a level shows (its text items, blanks dropped), in
// drawing order, joined by "|".
inline std::string shown(int level, int row)
{
    std::string out;
    for (paint_item* i = gr_paint_first(level); i; i = i->next) {
        if (i->kind != paint_text || static_cast<int>(i->row) != row)
            continue;
        if (i->text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!out.empty())
            out += "|";
        out += i->text;
    }
    return out;
}
inline std::string dump(int level)
{
    std::string out;
    for (paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_text)
            out += std::to_string(i->row) + "/" + std::to_string(i->column) + ":" + i->text + "\n";
    return out;
}
// The first text item on a row that is not blank.
inline const paint_item* item_of(int level, int row, const std::string& t)
{
    for (paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_text && static_cast<int>(i->row) == row && i->text == t)
            return i;
    return nullptr;
}

// What the caller of a list passes besides its rows.
struct list_call {
    std::string title = "Auswahl";
    std::string header;
    std::string preselect;
    std::string markers = ";@#";
    std::string colour_marker;
    int header_class = 2, row_class = 1, bar_class = 3;
    int min_rows = 0, nav_exit = 0, modal = 1, after_close = 0;
};

class ListWindows : public ::testing::Test {
protected:
    int nav = 0;
    char* fkey_texts[fk_key_count] = {};
    print_target_ops screen_ops{};

    void SetUp() override
    {
        mask_windows::reset_state();
        lst_globals_reset();
        event_clear_all();
        ASSERT_TRUE(mask_windows::start_windows());
        msg_set_sink([](int, const char*) {});
        msg_set_beep([] { ++beeps(); });
        lst_install();
        mask_hooks.read_key = scripted_key;
        mask_windows::print_to_screen_only(screen_ops);
        abort_key = key_escape;
        steps().clear();
        routines().clear();
        dry_reads() = 0;
        beeps() = 0;
        nav = 0;
        win_pos_row = 3;
        win_pos_col = 10;
    }
    void TearDown() override
    {
        mask_hooks = {};
        steps().clear();
        print_set_target(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
        event_clear_all();
        lst_reset_all();
        key_queue.main.count = key_queue.priority.count = 0;
        abort_key = key_home;
    }

    static int& beeps()
    {
        static int n = 0;
        return n;
    }

    static int dispatch(int) { return 1; }

    int open(rows_array& rows, const list_call& c = {})
    {
        return open_count(rows, rows.count(), c);
    }
    int open_count(rows_array& rows, int count, const list_call& c)
    {
        const text title(c.title), header(c.header), pre(c.preselect), markers(c.markers), colour(c.colour_marker),
            picture("");
        return __lst_array_list(&nav, fkey_texts, dispatch, c.modal, c.after_close, -1, rows.data(), pre.get(), count,
                                title.get(), header.get(), c.header_class, c.row_class, c.bar_class, picture.get(), 1,
                                markers.get(), c.min_rows, colour.get(), c.nav_exit, 0);
    }

    // The running list (valid inside the script's steps).
    static array_list_state& list() { return *lst_array_active; }

    // Saves a picture of the main window with the windows over it.
    static void picture(const std::string& name)
    {
        plat::test::pump_until_idle();
        EXPECT_TRUE(plat::test::save_png(levels[0].window, test_support::output_dir() + "/" + name));
    }
};

} // namespace list_test
