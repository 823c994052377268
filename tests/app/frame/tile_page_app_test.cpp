// The application's masks as pages of a tile control: app_call_mask with a
// page builds the mask into the page's level without a window of its own,
// and a switch while a sub-mask runs above the page gives the caller back
// its state as after a normal end.
#include "tests/app/app_screen_fixture.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/tile_text.h"
#include "mask/tile_menu.h"
#include "win/win_activate.h"
#include "win/win_open.h"

namespace app_test {
namespace {

using namespace qz4;

wolm::str_obj field_a, field_b;

struct built_at {
    int mask;
    int level;
    int top;
};
std::vector<built_at> builds;
std::vector<std::string> entries;

int build(int index, int first_routine)
{
    static std::string d1, d2;
    d1 = entry_field(2, 3, 10, first_routine);
    d2 = entry_field(3, 3, 10, first_routine + 1);
    const mask_field_decl fields[] = {{d1.c_str(), nullptr, {&field_a, nullptr}},
                                      {d2.c_str(), nullptr, {&field_b, nullptr}}};
    mask_layout layout;
    layout.index = index;
    layout.fields = fields;
    layout.field_count = 2;
    const int after_build = app_build_protocol(layout);
    builds.push_back({index, wolm::current_level, wolm::win_top_level()});
    return after_build;
}

int page_action(int item, int32_t pool, const void* page, int mode, int user)
{
    return app_call_mask(item, pool, page, mode, user);
}

// A field entry routine: the trace, then the test's step for that field.
std::function<void()> on_sub_mask_entry;
int trace_entry(const char* name)
{
    entries.push_back(name);
    if (wolm::key_queued() == 0)
        wolm::key_push_code(wolm::key_escape);  // each page or mask is left after its first field
    return 1;
}

class TilePages : public AppScreen {
protected:
    void SetUp() override
    {
        AppScreen::SetUp();
        builds.clear();
        entries.clear();
        on_sub_mask_entry = nullptr;
        wolm::__str_assign(&field_a, wolm::__str_temp("          "));
        wolm::__str_assign(&field_b, wolm::__str_temp("          "));
        app_register_builder(26, [] { return build(26, 234); });
        app_register_builder(27, [] { return build(27, 245); });
        app_register_builder(4, [] { return build(4, 40); });
        // The pages are the test's own masks: the program's init and
        // after-build routines of indexes 26 and 27 (the claims) stay out.
        for (int routine : {252, 260, 261, 268})
            app_register_routine(routine, [] { return 1; });
        app_register_routine(234, [] { return trace_entry("26"); });
        app_register_routine(245, [] { return trace_entry("27"); });
        app_register_routine(40, [] {
            entries.push_back("4");
            if (on_sub_mask_entry)
                on_sub_mask_entry();
            return 1;
        });
        app_register_routine(236, [] {
            // Field 1's exit on page 26 opens mask 4 as a sub-mask.
            app_call_mask(4, wolm::temp_pool.pool_index, nullptr, 1, 0);
            return 1;
        });
    }
};

TEST_F(TilePages, PageMaskIsBuiltIntoThePageLevel)
{
    const int creator = wolm::current_level;
    current_mask = 1;
    current_field = 1;
    ASSERT_EQ(wolm::__tile_create(page_action, app_tile_text, 1, 0, -1, 3, 10.5, 3.0, 12.0, 75.0, 3, "26;27"), 0);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].mask, 26);
    EXPECT_EQ(builds[0].level, creator + 2);  // the page, no window of its own
    EXPECT_EQ(builds[0].top, creator + 2);
    EXPECT_EQ(entries, (std::vector<std::string>{"26"}));
    EXPECT_EQ(wolm::current_level, creator);
    EXPECT_EQ(current_mask, 1);
    EXPECT_EQ(current_field, 1);
    EXPECT_EQ(wolm::tile_live_controls(), 0);
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(TilePages, SwitchWhileASubMaskRunsGivesTheCallerItsStateBack)
{
    // Page 26: field 1 is left (RETURN), its exit routine opens sub-mask 4
    // in a window above the page; there the page is made current again and
    // tile 27 selected, which leaves the sub-mask and page 26.
    app_register_routine(234, [] {
        entries.push_back("26");
        return 1;
    });
    app_register_builder(26, [] {
        static std::string a, b;
        a = entry_field(2, 3, 10, 234, 236);
        b = entry_field(3, 3, 10, 235);
        const mask_field_decl fields[] = {{a.c_str(), nullptr, {&field_a, nullptr}},
                                          {b.c_str(), nullptr, {&field_b, nullptr}}};
        mask_layout layout;
        layout.index = 26;
        layout.fields = fields;
        layout.field_count = 2;
        const int after_build = app_build_protocol(layout);
        builds.push_back({26, wolm::current_level, wolm::win_top_level()});
        return after_build;
    });
    int in_sub = -1;
    on_sub_mask_entry = [&] {
        in_sub = in_sub_mask;
        wolm::__win_lower_level(1);
        wolm::__tile_set_item(2, 27, 0);
        ADD_FAILURE() << "the switch returned";
    };
    // The caller: a dialogue of mask 1 on the main window, at its field 3.
    const int creator = wolm::current_level;
    current_mask = 1;
    current_field = 3;
    in_sub_mask = 0;
    wolm::mask_dialog* caller = wolm::msk_new_dialog();
    caller->refs = app_dialog_refs();
    caller->tables = cur_mask_tables;
    wolm::__msk_save_dialog(caller);
    wolm::levels[creator].dialog = caller;
    const wolm::mask_tables tables = cur_mask_tables;
    const int live = wolm::msk_live_dialogs();
    const int32_t pool = wolm::temp_pool.pool_index;
    keys({wolm::key_return});
    ASSERT_EQ(wolm::__tile_create(page_action, app_tile_text, 1, 0, -1, 1, 10.5, 3.0, 12.0, 75.0, 3, "26;27"), 0);
    // Page 27 enters its first field, and again with the go-to request.
    EXPECT_EQ(entries, (std::vector<std::string>{"26", "4", "27", "27"}));
    ASSERT_EQ(builds.size(), 3u);
    EXPECT_EQ(builds[1].mask, 4);
    EXPECT_EQ(builds[1].level, creator + 3);  // a window above the page
    EXPECT_EQ(in_sub, 1);
    EXPECT_EQ(builds[2].mask, 27);
    EXPECT_EQ(builds[2].level, creator + 2);
    EXPECT_EQ(builds[2].top, creator + 2);    // the sub-mask's window is gone
    // Everything as before the control.
    EXPECT_EQ(wolm::current_level, creator);
    EXPECT_EQ(current_mask, 1);
    EXPECT_EQ(current_field, 3);
    EXPECT_EQ(in_sub_mask, 0);
    EXPECT_EQ(cur_mask_tables.desc, tables.desc);
    EXPECT_EQ(wolm::msk_live_dialogs(), live);
    EXPECT_EQ(wolm::temp_pool.pool_index, pool);
    EXPECT_EQ(out_of_keys, 0);
    wolm::msk_free_dialog(caller);
}

} // namespace
} // namespace app_test
