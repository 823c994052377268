// Taking keys: slot-key folding, redraw requests, the menu key, dispatch by
// the level's input mode, the menu permission and the key statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"

namespace {

using namespace wolm;

// The hooks are lambdas without captures, so what they answer and what they record lives at file
// scope. SetUp resets these variables before each test.
int input_mode = 0;
bool has_dialog = false;
std::vector<int> handled;
int redraws = 0;
int homes = 0;

class KeyWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        key_queue.priority.count = key_queue.main.count = 0;
        // Replacing the whole table removes hooks left by an earlier test. Only the two level
        // hooks are then filled, so a test sets whatever else it needs.
        key_hooks = key_hook_table{};
        key_hooks.level_input_mode = [] { return input_mode; };
        key_hooks.level_has_dialog = [] { return has_dialog; };
        input_mode = 0;
        has_dialog = false;
        handled.clear();
        redraws = homes = 0;
        key_redraw_kept = 0;
        event_clear_all();
        event_result = 1.0;
        event_cancel = 0;
    }
};

TEST_F(KeyWait, SlotKeyPlusHundredIsTheSlotKey)
{
    key_push_code(1159);  // F1 + 100
    key_push_code(1236);  // Shift+F12 + 100
    // This is 1159 once more, so F1 comes out a second time: 1159 - 100 = 1059.
    key_push_code(1160 - 1);
    EXPECT_EQ(__key_pop(), 1059);
    EXPECT_EQ(__key_pop(), 1136);
    EXPECT_EQ(__key_pop(), 1059);
    EXPECT_EQ(__key_pop(), 0);
}

TEST_F(KeyWait, RedrawRequestConsumedOnlyFromMainBuffer)
{
    key_hooks.redraw = [] { ++redraws; return redraw_none; };
    key_hooks.locate_home = [] { ++homes; };
    key_push_code(key_request_redraw);
    // The request is taken out and answered by the redraw hook, then the cursor goes home through
    // locate_home. The caller gets 0, as if no key had come.
    EXPECT_EQ(__key_pop(), 0);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(homes, 1);
    key_push_priority_code(key_request_redraw);
    // From the priority buffer the same code is returned like an ordinary key, and the redraw
    // count stays at 1.
    EXPECT_EQ(__key_pop(), key_request_redraw);
    EXPECT_EQ(redraws, 1);
}

TEST_F(KeyWait, PageSwitchIsThrownWhereThePageLoopTakesItAndKeptBehindAWindowProcedure)
{
    // Static, because the hook lambdas capture nothing; the test changes both values between reads
    // to play the different surroundings.
    static int answer = redraw_switch;
    static bool ready = false;
    key_hooks.redraw = [] { ++redraws; return answer; };
    key_hooks.redraw_ready = [] { return ready; };
    key_push_code(key_request_redraw);
    key_push_code('x');
    // The request leaves the queue before the exception does, so the next read finds 'x' and not
    // the request again.
    EXPECT_THROW(__key_pop(), page_switch);
    EXPECT_EQ(__key_pop(), 'x');

    // Taken inside a window procedure: kept, the keys after it are read.
    answer = redraw_later;
    key_push_code(key_request_redraw);
    key_push_code('y');
    EXPECT_EQ(__key_pop(), 0);
    EXPECT_EQ(key_redraw_kept, 1);
    // While redraw_ready answers false the kept request does not call the redraw hook again; the
    // count of 2 comes from the first switch and the postponed one.
    EXPECT_EQ(__key_pop(), 'y');
    EXPECT_EQ(redraws, 2);
    // Outside the procedure the kept switch is taken by the next read, and a
    // waiting read does not wait for a key first.
    answer = redraw_switch;
    ready = true;
    // The queue is empty here, so a read that waited for a key before looking at the kept request
    // would not return.
    EXPECT_THROW(__key_get(), page_switch);
    EXPECT_EQ(key_redraw_kept, 0);
    EXPECT_EQ(redraws, 3);
    key_hooks.redraw_ready = nullptr;
}

TEST_F(KeyWait, DispatchByInputMode)
{
    key_hooks.nested_input = [](int k) { handled.push_back(k); };
    // The handlers record k, -k and k * 10, so the one recorded value shows both the key and which
    // handler ran.
    key_hooks.db_list_event = [](int k) { handled.push_back(-k); };
    key_hooks.array_list_event = [](int k) { handled.push_back(k * 10); };
    struct row {
        int mode;
        bool dialog;
        int result;
        int handled;  // 0: no handler ran
    };
    const row rows[] = {
        {0, true, 'k', 0},
        {1, true, key_to_nested_input, 'k'},
        {-1, true, key_to_nested_input, 'k'},
        {1, false, 'k', 0},  // nested input needs the level's dialogue
        {4, false, 0, -'k'},
        {5, false, 0, 'k' * 10},
        {3, true, 'k', 0},
    };
    for (const row& r : rows) {
        input_mode = r.mode;
        has_dialog = r.dialog;
        handled.clear();
        EXPECT_EQ(__key_dispatch('k'), r.result) << "mode " << r.mode;
        if (r.handled)
            EXPECT_EQ(handled, std::vector<int>{r.handled}) << "mode " << r.mode;
        else
            EXPECT_TRUE(handled.empty()) << "mode " << r.mode;
    }
    // Without its hook, mode 4 must hand the key back to the caller instead of losing it.
    key_hooks.db_list_event = nullptr;
    input_mode = 4;
    EXPECT_EQ(__key_dispatch('k'), 'k');  // mode without its handler
    EXPECT_EQ(__key_dispatch(0), 0);
}

TEST_F(KeyWait, MenuKeyFromPriorityBufferSkipsDispatch)
{
    key_hooks.db_list_event = [](int k) { handled.push_back(k); };
    input_mode = 4;
    // The same key is sent both ways in list mode. From the priority buffer it reaches the caller
    // untouched; from the main buffer it goes to the list handler and the caller gets 0.
    key_push_priority_code(key_f10);
    EXPECT_EQ(__key_pop(), key_f10);
    EXPECT_TRUE(handled.empty());
    key_push_code(key_f10);
    EXPECT_EQ(__key_pop(), 0);
    EXPECT_EQ(handled, std::vector<int>{key_f10});
}

TEST_F(KeyWait, ActiveMenuTakesKeys)
{
    key_hooks.menu_active = [] { return true; };
    key_hooks.menu_key_test = [](int k) { return k == 'm'; };
    // The answer of menu_select decides the result: 7 ends as key_consumed_end and key_consumed is
    // passed on. With 0 it depends on dialog_running: key_consumed while a dialogue runs,
    // otherwise the next queued key.
    key_hooks.menu_select = [](int k) { handled.push_back(k); return 7; };
    EXPECT_EQ(__key_dispatch('m'), key_consumed_end);
    // A key that menu_key_test rejects comes back unchanged, without menu_select being asked.
    EXPECT_EQ(__key_dispatch('n'), 'n');
    key_hooks.menu_select = [](int) { return key_consumed; };
    EXPECT_EQ(__key_dispatch('m'), key_consumed);
    key_hooks.menu_select = [](int) { return 0; };
    key_hooks.dialog_running = [] { return true; };
    EXPECT_EQ(__key_dispatch('m'), key_consumed);
    key_hooks.dialog_running = [] { return false; };
    key_push_code('z');  // without a dialogue the next key takes its place
    EXPECT_EQ(__key_dispatch('m'), 'z');
    event_running = 1;  // never while an application event runs
    EXPECT_EQ(__key_dispatch('m'), 'm');
    event_running = 0;
}

TEST_F(KeyWait, PollSkipsClicksAndInkeyNeverWaits)
{
    key_push_code(key_click);
    key_push_code(key_click);
    key_push_code('q');
    EXPECT_EQ(__key_poll(), 'q');
    // The clicks before 'q' were removed, not merely passed over, so nothing is left.
    EXPECT_EQ(__key_poll(), 0);

    EXPECT_EQ(__key_inkey()->len, 0);
    key_push_code(1059);
    // Unlike __key_poll, __key_inkey does not skip a click: it comes back as the string FF FF.
    key_push_code(key_click);
    key_push_code(key_request_refused);
    key_push_code(0x84);
    str_obj* s = __key_inkey();
    EXPECT_EQ(std::string(s->data, s->len), "\xFF\x3B");
    s = __key_inkey();
    EXPECT_EQ(std::string(s->data, s->len), "\xFF\xFF");
    s = __key_inkey();  // 5003 is skipped
    // 0x84 is an ordinary character and stays a single byte without the FF escape.
    EXPECT_EQ(std::string(s->data, s->len), "\x84");
}

TEST_F(KeyWait, InkeyDropsKeysWhileFocusIsElsewhere)
{
    static int reactivations = 0;
    // With the focus elsewhere the queued key is thrown away, the level is asked once to become
    // active again, and the caller gets an empty string.
    key_hooks.focus_on_level = [](bool) { return false; };
    key_hooks.reactivate_level = [] { ++reactivations; };
    key_push_code('a');
    EXPECT_EQ(__key_inkey()->len, 0);
    EXPECT_EQ(reactivations, 1);
    EXPECT_EQ(key_queued(), 0);
}

TEST_F(KeyWait, GetStringRunsDoubleClickEventAndEncodes)
{
    static int double_clicks = 0;
    // The handler receives the value stored for its event in event_arguments, so one double click
    // adds 5.
    event_handlers[event_double_click] = [](int arg) { double_clicks += arg; };
    event_arguments[event_double_click] = 5;
    key_push_code(key_double_click);
    key_push_code(key_consumed);
    key_push_code(1072);
    // One call works through all three codes: the double click runs its event, key_consumed is
    // skipped, and only 1072 ends the wait, as FF 48.
    str_obj* s = __key_get_string();
    EXPECT_EQ(double_clicks, 5);
    EXPECT_EQ(std::string(s->data, s->len), "\xFF\x48");
    key_push_code(key_list_right_click);
    s = __key_get_string();
    EXPECT_EQ(std::string(s->data, s->len), "\xFF\xFD");
    key_push_code(key_escape);
    s = __key_get_string();
    EXPECT_EQ(std::string(s->data, s->len), "\x1B");
}

TEST_F(KeyWait, MenuPermissionAsksEvent135)
{
    EXPECT_EQ(__key_menu_permission(), 1);  // no handler: allowed
    static int asked = 0;
    // The handler refuses by setting event_result to 0. event_running must be 1 while it runs and
    // 0 again afterwards, because menu dispatch is switched off as long as it is set.
    event_handlers[event_menu_permission] = [](int) {
        ++asked;
        EXPECT_EQ(event_running, 1);
        event_result = 0.0;
    };
    event_arguments[event_menu_permission] = 17;
    EXPECT_EQ(__key_menu_permission(), key_consumed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(event_running, 0);
    // A refusal also queues a code, so the next read learns of it in addition to the returned
    // key_consumed.
    EXPECT_EQ(__key_pop(), key_request_refused);
    // This handler leaves event_result alone. The 0 from the refusal before must not carry over,
    // so an event without an answer counts as permission.
    event_handlers[event_menu_permission] = [](int) {};
    EXPECT_EQ(__key_menu_permission(), 1);
}

} // namespace
