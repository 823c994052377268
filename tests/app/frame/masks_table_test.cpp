// The table of the 55 masks: index to M number both ways, titles and the
// tile captions with their classes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/frame/masks_table.h"
#include "app/frame/tile_text.h"
#include "mask/tile_menu.h"
#include "runtime/str_obj.h"
#include "runtime/str_table.h"

namespace {

using namespace qz4;

std::string s(const wolm::str_obj* o) { return o && o->data ? std::string(o->data, o->len) : std::string(); }

TEST(MasksTable, IndexAndMNumberAgreeBothWays)
{
    EXPECT_EQ(mask_number_table[0], 55);
    std::set<int> seen;
    int previous_last = 2;
    for (int i = 1; i <= mask_count; ++i) {
        const mask_row* row = app_mask_row(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(wolm::__str_list_item(mask_number_table, i), row->m) << i;
        EXPECT_EQ(app_mask_index_of(row->m), i);
        EXPECT_TRUE(seen.insert(row->m).second) << "M" << row->m << " twice";
        // Routine blocks follow each other in index order.
        EXPECT_EQ(row->first_routine, previous_last + 1) << i;
        previous_last = row->last_routine;
    }
    EXPECT_EQ(previous_last, 482);
    // Cases the program relies on.
    const struct {
        int index, m;
    } known[] = {{1, 1}, {12, 15}, {26, 29}, {42, 61}, {55, 100}};
    for (auto k : known)
        EXPECT_EQ(app_mask_number(k.index), k.m) << k.index;
    EXPECT_EQ(app_mask_number(0), 0);
    EXPECT_EQ(app_mask_number(56), 0);
    EXPECT_EQ(app_mask_index_of(2), 0);
}

TEST(MasksTable, TileTextAndClass)
{
    wolm::str_pool_init();
    const struct {
        int item;
        const char* caption;
        int tile_class;
    } cases[] = {
        {26, "Vestrana", 5},
        {4, "Email-Text", 2},
        {24, "Hinweise zu Bef\x94rderungskosten", 2},
        {1, "", 5},           // screen mask without a title
        {55, "Kalender", 2},
    };
    for (auto c : cases) {
        wolm::tile_item_class = 0;
        EXPECT_EQ(s(app_tile_text(c.item)), c.caption) << c.item;
        EXPECT_EQ(wolm::tile_item_class, c.tile_class) << c.item;
    }
    for (int outside : {0, 56, -3}) {
        wolm::tile_item_class = 7;
        EXPECT_EQ(s(app_tile_text(outside)), "");
        EXPECT_EQ(wolm::tile_item_class, 7) << "unchanged for " << outside;
    }
}

TEST(MasksTable, TitleVariableGivesItsCurrentText)
{
    wolm::str_pool_init();
    wolm::str_obj* title = app_mask_title_var(8);  // M11, titled by its caller
    ASSERT_NE(title, nullptr);
    wolm::__str_assign(title, wolm::__str_temp("Partner bearbeiten"));
    EXPECT_EQ(s(app_tile_text(8)), "Partner bearbeiten");
    wolm::__str_assign(title, wolm::__str_temp("Anderer Titel"));
    EXPECT_EQ(s(app_tile_text(8)), "Anderer Titel");
    // Fixed titles and masks without one have no title variable.
    EXPECT_EQ(app_mask_title_var(26), nullptr);
    EXPECT_EQ(app_mask_title_var(1), nullptr);
}

} // namespace
