// The engine's yes/no question box on real windows: its width and button
// places, the answers of keys, the texts it prints, the engine's hook, and
// a button defined on a mask window getting its control at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/isam_hooks.h"
#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/rt_mask_desc.h"
#include "mask/rt_mask_fields.h"
#include "mask/rt_mask_question.h"
#include "mask/rt_mask_registry.h"
#include "plat/control.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_table.h"
#include "win/gr_paint_list.h"
#include "win/paint_screen_bridge.h"
#include "win/win_close.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

// Keys come from the queue; the first read lets the test look at the open
// box. Running out of keys fails the test and answers with the abort key.
std::function<void()> on_first_key;
// Counts the calls of scripted_key. It must be 0 before each question, or on_first_key does not
// fire.
int reads = 0;

// Replaces the mask's key reader. By the first read the box is complete, so that is the moment to
// inspect it. With an empty queue the failure is recorded without stopping the test, and the
// escape key makes the question end instead of asking for ever.
int scripted_key()
{
    if (reads++ == 0 && on_first_key)
        on_first_key();
    if (key_queued() == 0) {
        ADD_FAILURE() << "the question wants a key but the script has none left";
        return key_escape;
    }
    return __key_pop();
}

// What the open box showed.
struct box_view {
    int rows = 0, cols = 0;
    std::string title;
    std::vector<std::pair<char, int>> controls;  // kind, column
    std::vector<std::string> captions;
    std::vector<std::string> printed;
};

// Copies what is needed out of the live window tables, because the box is already closed when the
// question returns its answer.
box_view look()
{
    box_view v;
    const int level = current_level;
    v.rows = levels[level].rows;
    v.cols = levels[level].cols;
    v.title = plat::window_title(levels[level].window);
    for (control_node* n = levels[level].control_list; n; n = n->next) {
        v.controls.emplace_back(n->kind, n->column);
        // Buttons are drawn (graphic objects of the control's id) unless plain.
        const gr_shape* drawn = __gobj_shape_of(n->id);
        // Takes the caption from the drawn shape if there is one, otherwise from the control's
        // window, and leaves it empty if the control has neither.
        v.captions.push_back(drawn ? drawn->text : n->window != plat::no_window ? plat::control_text(n->window) : "");
    }
    for (paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_text)
            v.printed.push_back(i->text);
    return v;
}

class RtQuestion : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask_windows::reset_state();
        msg_set_sink([](int, const char*) {});
        ASSERT_TRUE(mask_windows::start_windows());
        abort_key = key_escape;
        // Connects the engine's question hook, so that __isam_ask reaches the box; TearDown
        // disconnects it again.
        msk_install_engine_questions();
        mask_hooks.read_key = scripted_key;
        mask_windows::print_to_screen_only(screen_ops);
        on_first_key = nullptr;
        reads = 0;
    }
    void TearDown() override
    {
        // Hooks and print target are detached before the windows close, so closing cannot call
        // back into the test. The silent message sink stays until the pending window events have
        // been handled.
        isam_set_ask_hook(nullptr);
        mask_hooks = {};
        on_first_key = nullptr;
        print_set_target(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        key_queue.main.count = key_queue.priority.count = 0;
    }
    void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            key_push_code(k);
    }
    // A member rather than a local of SetUp, so that it exists for as long as printing goes
    // through it.
    print_target_ops screen_ops{};
};

TEST_F(RtQuestion, WidthAndButtonsFollowTheLongerLine)
{
    struct row {
        std::string line1, line2;
        int cols, yes_column, no_column;
    };
    // The box is two columns wider than the longer line, 50 giving 52 and 40 giving 42, but not
    // narrower than 37. In these rows the yes button stands at half of the inner width less 20,
    // rounded down: (50 - 20) / 2 = 15 and (35 - 20) / 2 = 7. The no button follows 14 columns
    // later.
    const row rows[] = {
        {"Kurz", "", 37, 7, 21},
        {std::string(50, 'x'), "zweite Zeile", 52, 15, 29},
        {"eins", std::string(40, 'y'), 42, 10, 24},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.cols);
        EXPECT_EQ(r.cols - 2, isam_ask_width(r.line1.c_str(), r.line2.c_str()));
        box_view v;
        // The lambda refers to v of this pass, so it is set anew for each row, together with the
        // read count that lets it fire.
        on_first_key = [&] { v = look(); };
        reads = 0;
        keys({key_return});
        EXPECT_EQ('J', isam_ask_box(r.line1.c_str(), r.line2.c_str()));
        EXPECT_EQ(6, v.rows);
        EXPECT_EQ(r.cols, v.cols);
        EXPECT_EQ("Achtung", v.title);
        // Must hold before the entries are indexed below; the yes button comes first in the list.
        ASSERT_EQ(2u, v.controls.size());
        EXPECT_EQ(std::make_pair('B', r.yes_column), v.controls[0]);
        EXPECT_EQ(std::make_pair('B', r.no_column), v.controls[1]);
        EXPECT_EQ("&Ja", v.captions[0]);
        EXPECT_EQ("&Nein", v.captions[1]);
        ASSERT_GE(v.printed.size(), 1u);
        EXPECT_EQ(r.line1, v.printed[0]);
    }
}

TEST_F(RtQuestion, OnlyTheYesButtonAnswersYes)
{
    struct row {
        std::vector<int> keys;
        int answer;
    };
    // The yes button has the focus at the start, so return or space alone answers J. Tab moves to
    // the no button and shift-tab back. The letters work through the & in the captions &Ja and
    // &Nein, and escape counts as no.
    const row rows[] = {
        {{key_return}, 'J'},
        {{' '}, 'J'},
        {{key_tab, key_return}, 'N'},
        {{key_tab, key_shift_tab, key_return}, 'J'},
        {{key_escape}, 'N'},
        {{'n'}, 'N'},
        {{'j'}, 'J'},
    };
    // Gives the application a mask switch of its own, with a result that can be recognised after
    // the question has put it aside and restored it.
    mask_switch_hook = [](int) { return 7; };
    for (const row& r : rows) {
        // Drops keys left over from the row before, which would otherwise answer this question.
        key_queue.main.count = key_queue.priority.count = 0;
        reads = 0;
        for (int k : r.keys)
            key_push_code(k);
        // Taken before the question, so the comparison afterwards shows that the box has freed its
        // dialogue, whatever number was alive already.
        const int contexts = msk_live_dialogs();
        EXPECT_EQ(r.answer, __isam_ask("Datei LAGER.I1 ist gesperrt.", "Zugriff erneut versuchen ?"))
            << r.keys.front();
        EXPECT_EQ(static_cast<int>(r.keys.size()), reads) << "every key was read, no more";
        EXPECT_EQ(0, current_level);
        EXPECT_EQ(contexts, msk_live_dialogs());
        EXPECT_EQ(nullptr, levels[1].control_list);
        for (int* slot : runtime_mask_registry)
            EXPECT_EQ(nullptr, slot);
        // Ends the test here if the hook was not put back, since the next line calls it.
        ASSERT_NE(nullptr, mask_switch_hook);
        EXPECT_EQ(7, mask_switch_hook(0)) << "the application's mask switch is back";
    }
    mask_switch_hook = nullptr;
}

TEST_F(RtQuestion, PicturesTheOpenBox)
{
    const std::string path = test_support::output_dir() + "/engine_question.png";
    bool saved = false;
    on_first_key = [&] {
        // Handles the pending paint events first, so that the picture shows the finished box.
        plat::test::pump_until_idle();
        saved = plat::test::save_png(levels[0].window, path);
    };
    keys({key_escape});
    EXPECT_EQ('N', __isam_ask("Datensatz in ABR ist gesperrt.", "Zugriff erneut versuchen ?"));
    // Also fails if the first key was never read, because saved then keeps its initial false.
    EXPECT_TRUE(saved) << path;
}

TEST_F(RtQuestion, AButtonOnAMaskWindowGetsItsControlAtOnce)
{
    ASSERT_EQ(1, __win_open(1, 2, 8, 40, 2, 2, "Maske", 0));
    const int level = current_level;
    runtime_mask_set set(3, 2);
    std::string caption = "&Weiter";
    // The length 7 includes the &. The button takes its caption from this variable; the eight & of
    // the picture do not appear in it.
    str_obj var{7, 7, caption.data()};
    std::string d = "B030500NNNJIAN N" + std::string(20, ' ') + "&&&&&&&&";
    str_obj desc{static_cast<int32_t>(d.size()), static_cast<int32_t>(d.size()), d.data()};
    ASSERT_EQ(0, __msk_define_field(set, ",", &desc, 3, 0, &var, nullptr, 0, 1));
    EXPECT_EQ(1, set.vars.field_count);
    EXPECT_EQ(0, levels[level].runtime_fields);
    ASSERT_NE(nullptr, levels[level].control_list);
    EXPECT_EQ('B', levels[level].control_list->kind);
    // The control's id is derived from the level and the field number, here 1 for the first field
    // of the set.
    EXPECT_EQ(key_control_code(level, 1), levels[level].control_list->id);
    ASSERT_NE(nullptr, __gobj_shape_of(levels[level].control_list->id));
    EXPECT_EQ("&Weiter", __gobj_shape_of(levels[level].control_list->id)->text);
    EXPECT_EQ(rt_run_no_window, __msk_run_fields(set, 0)) << "a mask window runs its own dialogue";
    // The window closes first, while the set's texts still exist; they are freed after it.
    __win_close(0);
    set.free_texts();
}

} // namespace
