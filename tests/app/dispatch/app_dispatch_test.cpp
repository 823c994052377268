// The routine dispatcher and the routine conventions: clearing of the
// navigation request, the stop test along a chain of routines, the refusal
// that keeps the cursor in its field, and the pending-refresh step.
#include <gtest/gtest.h>

#include <vector>

#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"

using namespace qz4;

namespace {

std::vector<int> trace;
int page_switches = 0;

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        app_clear_routines();
        trace.clear();
        current_mask = current_field = nav_request = field_skip = cur_field_count = 0;
        cur_mask_tables = {};
        wolm::key_queue.main.count = wolm::key_queue.priority.count = 0;
        page_switches = 0;
        wolm::key_hooks = {};
        wolm::key_hooks.redraw = [] { ++page_switches; return wolm::redraw_none; };
    }
    void TearDown() override
    {
        app_clear_routines();
        wolm::key_hooks = {};
        wolm::key_queue.main.count = wolm::key_queue.priority.count = 0;
    }
};

} // namespace

TEST_F(Dispatch, NumberZeroOnlyClearsThePendingRequest)
{
    ASSERT_EQ(app_register_routine(5, [] { trace.push_back(5); return 1; }), 1);
    wolm::key_push_code(wolm::key_request_redraw);
    for (int n : {0, -3, 980, 100000}) {
        nav_request = 1;
        EXPECT_EQ(app_dispatch(n), 1);
        EXPECT_EQ(nav_request, 0) << n;
    }
    EXPECT_TRUE(trace.empty());
    // No refresh step for numbers outside the range: the page switch stays queued.
    EXPECT_EQ(page_switches, 0);
    EXPECT_EQ(wolm::key_queued(), 3);
    // A negative request (the dialogue's -1) is not a pending request.
    nav_request = -1;
    app_dispatch(0);
    EXPECT_EQ(nav_request, -1);
}

TEST_F(Dispatch, RoutineRunsThenThePendingPageSwitchIsCarriedOut)
{
    app_register_routine(5, [] { trace.push_back(5); return 1; });
    wolm::key_push_code('a');
    wolm::key_push_code(wolm::key_request_redraw);
    wolm::key_push_code('b');
    app_dispatch(5);
    EXPECT_EQ(trace, std::vector<int>{5});
    EXPECT_EQ(page_switches, 1);
    // Only the go-to-field request is left for the editor.
    bool from_priority = false;
    EXPECT_EQ(wolm::key_take(from_priority), 5010);
    EXPECT_EQ(wolm::key_take(from_priority), 0);
}

TEST_F(Dispatch, GoToInACalledRoutineStopsTheWholeChain)
{
    app_register_routine(10, [] {
        trace.push_back(10);
        if (!app_call(11))
            return 1;
        trace.push_back(100);  // must not run
        return 1;
    });
    app_register_routine(11, [] {
        trace.push_back(11);
        app_goto_field(7, 3);
        return 1;
    });
    app_register_routine(20, [] {
        trace.push_back(20);
        if (!app_call(21))
            return 1;
        trace.push_back(200);  // must not run
        return 1;
    });
    app_register_routine(21, [] {
        field_skip = 1;
        return 1;
    });
    app_register_routine(30, [] {
        if (!app_call(31))
            return 1;
        trace.push_back(300);  // runs: 31 asked for nothing
        return 1;
    });
    app_register_routine(31, [] { return 1; });

    app_dispatch(10);
    EXPECT_EQ(trace, (std::vector<int>{10, 11}));
    // Only the start of a dispatch clears the request: the engine sees it.
    EXPECT_EQ(nav_request, 1);
    EXPECT_EQ(current_mask, 7);
    EXPECT_EQ(current_field, 3);

    trace.clear();
    nav_request = 0;
    app_dispatch(20);
    EXPECT_EQ(trace, (std::vector<int>{20}));
    EXPECT_EQ(field_skip, 1);

    trace.clear();
    field_skip = 0;
    app_dispatch(30);
    EXPECT_EQ(trace, (std::vector<int>{300}));
}

TEST_F(Dispatch, RefusalReturnsToTheFieldBeingLeftOnlyWhileTheDialogueLeavesIt)
{
    int tab_order[] = {0, 4, 1, 3, 2};
    cur_mask_tables.tab_order = tab_order;
    cur_field_count = 4;
    app_register_routine(40, [] {
        app_refuse_input();
        return 1;
    });
    // Left by the dialogue: position 2 holds field 1.
    nav_request = -1;
    current_field = 2;
    app_dispatch(40);
    EXPECT_EQ(nav_request, 1);
    EXPECT_EQ(current_field, 1);
    // Called from another routine: no move.
    nav_request = 0;
    current_field = 2;
    app_dispatch(40);
    EXPECT_EQ(nav_request, 0);
    EXPECT_EQ(current_field, 2);
    // A position a routine set beyond the mask names no field: no request,
    // and nothing outside the table is read.
    for (int bad : {0, 5, 999, -1}) {
        nav_request = -1;
        current_field = bad;
        EXPECT_EQ(app_refuse_input(), 0) << bad;
        EXPECT_EQ(nav_request, -1);
        EXPECT_EQ(current_field, bad);
    }
}

TEST_F(Dispatch, SharedAndEmptyNumbersAndThePoolMarks)
{
    EXPECT_EQ(app_register_routine(576, [] { trace.push_back(576); return 1; }), 1);
    EXPECT_EQ(app_register_routine(856, [] { return 1; }), 0);
    app_dispatch(856);
    app_dispatch(576);
    EXPECT_EQ(trace, (std::vector<int>{576, 576}));

    for (int n : {35, 97, 103, 349, 399, 405, 410, 428, 451, 466, 574, 730, 898, 904}) {
        EXPECT_EQ(app_routine_is_empty(n), 1) << n;
        EXPECT_EQ(app_register_routine(n, [] { return 1; }), 0) << n;
    }
    EXPECT_EQ(app_routine_is_empty(36), 0);
    EXPECT_EQ(app_register_routine(0, [] { return 1; }), 0);
    EXPECT_EQ(app_register_routine(980, [] { return 1; }), 0);

    // A routine's temporaries are gone when it returns; the marks are the caller's again.
    app_register_routine(50, [] {
        wolm::__str_temp("eins");
        wolm::__str_temp("zwei");
        return 1;
    });
    wolm::__str_temp("caller");
    const int index = wolm::temp_pool.pool_index;
    const int mark = wolm::temp_pool.routine_mark;
    app_dispatch(50);
    app_dispatch(35);
    EXPECT_EQ(wolm::temp_pool.pool_index, index);
    EXPECT_EQ(wolm::temp_pool.routine_mark, mark);
}
