// Sub-masks and the mask switch on real windows: a routine of mask A opens
// mask B and finds A's state again when B ends; a mask this program does
// not offer yet shows its message and leaves the caller's state as it was;
// the mask switch rebuilds on the same window level.
#include "tests/app/app_screen_fixture.h"

#include "app/frame/mask_call.h"
#include "app/frame/mask_switch.h"
#include "app/frame/report_layout_state.h"
#include "app/frame/masks_build.h"
#include "app/frame/global_procs.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "mask/field_desc.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

using namespace wolm::literals;

using namespace app_test;
using namespace qz4;

// Mask A is index 3 (a screen mask), B index 4 (a window of 24 x 55),
// C index 7 (a window whose title its caller fills). None of them has
// routines or field hints of the program's own.
constexpr int mask_a = 3, mask_b = 4, mask_c = 7;
constexpr int open_b_routine = 600, b_init_routine = 33, switch_to_c_routine = 602;

wolm::str_obj a_field1, a_field2, b_field1, c_field1;
const std::string a_desc1 = entry_field(3, 10, 8, 0, open_b_routine);
const std::string a_desc2 = entry_field(5, 10, 8);
const std::string b_desc1 = entry_field(2, 5, 6, 0, switch_to_c_routine);
const std::string c_desc1 = entry_field(2, 5, 4);

int build_a()
{
    static const mask_label_decl labels[] = {{"02005", "Erste"}, {"04005", "Zweite"}};
    static const mask_field_decl fields[] = {{a_desc1.c_str(), nullptr, {&a_field1, nullptr}},
                                             {a_desc2.c_str(), nullptr, {&a_field2, nullptr}}};
    mask_layout m;
    m.index = mask_a;
    m.labels = labels;
    m.label_count = 2;
    m.fields = fields;
    m.field_count = 2;
    return app_build_protocol(m);
}

int build_b()
{
    static const mask_label_decl labels[] = {{"01002", "Unten"}};
    static const mask_field_decl fields[] = {{b_desc1.c_str(), nullptr, {&b_field1, nullptr}}};
    mask_layout m;
    m.index = mask_b;
    m.labels = labels;
    m.label_count = 1;
    m.fields = fields;
    m.field_count = 1;
    return app_build_protocol(m);
}

int build_c()
{
    static const mask_field_decl fields[] = {{c_desc1.c_str(), nullptr, {&c_field1, nullptr}}};
    mask_layout m;
    m.index = mask_c;
    m.fields = fields;
    m.field_count = 1;
    return app_build_protocol(m);
}

// What describes the current mask.
struct mask_state {
    int mask, field, nav, skip, count, total, labels, sub_mask, style, level;
    wolm::mask_tables tables;
    wolm::mask_dialog* level0;
    std::string label1;
    report_layout_state layouts;
    std::string number_shown;  // the corner field's mask number
    double number;

    static mask_state now()
    {
        return {current_mask,
                current_field,
                nav_request,
                field_skip,
                cur_field_count,
                cur_field_total,
                cur_label_count,
                in_sub_mask,
                wolm::mask_dialog_style,
                wolm::current_level,
                cur_mask_tables,
                wolm::levels[0].dialog,
                cur_label_count > 0 && cur_label_text[1] ? text(*cur_label_text[1]) : "",
                layout_state,
                text(H_MASKE_s),
                mask_number_value};
    }
};

void expect_same(const mask_state& a, const mask_state& b)
{
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.field, b.field);
    EXPECT_EQ(a.nav, b.nav);
    EXPECT_EQ(a.skip, b.skip);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.label1, b.label1);
    EXPECT_EQ(a.sub_mask, b.sub_mask);
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.tables.desc, b.tables.desc);
    EXPECT_EQ(a.tables.var, b.tables.var);
    EXPECT_EQ(a.tables.tab_order, b.tables.tab_order);
    EXPECT_EQ(a.level0, b.level0);
    EXPECT_TRUE(a.layouts == b.layouts);
    EXPECT_EQ(a.number_shown, b.number_shown);
    EXPECT_EQ(a.number, b.number);
}

mask_state before_b, after_b, inside_b;
int level_after_b = -1;
bool call_unavailable = false;

// The first mask the program does not offer yet.
int unavailable_index()
{
    for (int i = 1; i <= mask_count; ++i)
        if (!app_mask_available(i))
            return i;
    return 0;
}

class MaskCall : public AppScreen {
protected:
    void SetUp() override
    {
        AppScreen::SetUp();
        app_register_builder(mask_a, &build_a);
        app_register_builder(mask_b, &build_b);
        app_register_builder(mask_c, &build_c);
        call_unavailable = false;
        app_register_routine(open_b_routine, [] {
            before_b = mask_state::now();
            if (call_unavailable) {
                app_call_mask(unavailable_index(), wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
            } else {
                app_call_mask(mask_b, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
            }
            after_b = mask_state::now();
            level_after_b = wolm::current_level;
            wolm::__win_close(1);
            return 1;
        });
        // B's init routine (33 by the masks table). B shows its mask number
        // in the corner field every mask shares, and prints a layout, as the
        // test print does: the layouts' state is B's now.
        app_register_routine(b_init_routine, [] {
            app_show_mask_number();
            inside_b = mask_state::now();
            layout_state = {6, 1, mask_b, 3, 12, "2025000011"};
            return 1;
        });
        layout_state = {0, 0, mask_a, 2, 4, ""};
    }

    // Runs mask A as a sub-mask of the start screen's state.
    void run_a()
    {
        current_mask = mask_a;
        current_field = 1;
        app_show_mask_number();
        wolm::__msk_run_dialog(wolm::dialog_nested, app_dialog_refs());
    }
};

TEST_F(MaskCall, CallerStateIsBackWhenTheSubMaskEnds)
{
    // A: RETURN leaves field 1, whose exit routine opens B; B: ESC ends it;
    // A: ESC on field 2 ends A.
    keys({wolm::key_return, wolm::key_escape, wolm::key_escape});
    run_a();
    EXPECT_EQ(out_of_keys, 0);
    expect_same(before_b, after_b);
    EXPECT_EQ(before_b.mask, mask_a);
    EXPECT_EQ(before_b.count, 2);
    EXPECT_EQ(before_b.label1, "Erste");
    EXPECT_EQ(before_b.style, 0);
    EXPECT_EQ(before_b.sub_mask, 0);
    // The layouts' state is the caller's again, not what B's print left.
    EXPECT_EQ(after_b.layouts.positions_printed, 4);
    EXPECT_EQ(after_b.layouts.kept_mask, mask_a);
    // The corner field shows the caller's mask number again, not B's.
    EXPECT_EQ(after_b.number_shown, "M" + std::to_string(app_mask_number(mask_a)));
    EXPECT_NE(inside_b.number_shown, after_b.number_shown);
    // B ran one window level higher, as a sub-mask, and left its window
    // for the caller to close.
    EXPECT_EQ(level_after_b, 1);
    EXPECT_EQ(wolm::current_level, 0);
    // Nothing is said: A's mask has no field hints.
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaskCall, SubMaskRunsOneLevelHigherWithItsOwnState)
{
    keys({wolm::key_return, wolm::key_escape, wolm::key_escape});
    run_a();
    EXPECT_EQ(inside_b.mask, mask_b);
    EXPECT_EQ(inside_b.sub_mask, 1);
    EXPECT_EQ(inside_b.level, 1);
    EXPECT_EQ(inside_b.style, 1);
    EXPECT_EQ(inside_b.count, 0);  // the init routine runs before the fields exist
}

TEST_F(MaskCall, MaskNotOfferedYetShowsItsMessageAndReturns)
{
    call_unavailable = true;
    keys({wolm::key_return, wolm::key_escape});
    run_a();
    EXPECT_EQ(out_of_keys, 0);
    expect_same(before_b, after_b);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Die Maske M" + std::to_string(app_mask_number(unavailable_index())) +
                                    " ist in dieser Version noch nicht verfügbar."_cp850);
    EXPECT_EQ(messages[0].kind, wolm::msg_wait);
    EXPECT_EQ(level_after_b, 0);  // nothing was opened
}

TEST_F(MaskCall, UnknownIndexIsRefused)
{
    EXPECT_EQ(app_build_mask(0, nullptr), -1);
    EXPECT_EQ(app_build_mask(56, nullptr), -1);
}

int level_before_switch = -1, level_after_switch = -1, top_after_switch = -1, mask_after_switch = -1;
int count_after_switch = -1;

TEST_F(MaskCall, SwitchRebuildsOnTheSameLevel)
{
    // B's field exit asks for C through the mask switch, then leaves B.
    app_register_routine(switch_to_c_routine, [] {
        level_before_switch = wolm::current_level;
        current_mask = mask_c;
        app_switch_mask();
        level_after_switch = wolm::current_level;
        top_after_switch = wolm::win_top_level();
        mask_after_switch = current_mask;
        count_after_switch = cur_field_count;
        nav_request = 1;
        current_mask = 0;
        return 1;
    });
    keys({wolm::key_return, wolm::key_return, wolm::key_escape});
    run_a();
    EXPECT_EQ(out_of_keys, 0);
    EXPECT_EQ(level_before_switch, 1);
    EXPECT_EQ(level_after_switch, 1);
    EXPECT_EQ(top_after_switch, 1);  // no further window level
    EXPECT_EQ(mask_after_switch, mask_c);
    EXPECT_EQ(count_after_switch, 1);
    EXPECT_EQ(wolm::current_level, 0);
}

} // namespace
