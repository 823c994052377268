// The field hints by mask and field, found through the tab order.
#include <gtest/gtest.h>

#include <string>

#include "app/app_dispatch.h"
#include "app/help_texts.h"
#include "app/masks_table.h"
#include "runtime/cp850_text.h"

namespace {

using namespace wolm::literals;

class HelpTexts : public ::testing::Test {
protected:
    // Field number by tab position; positions count from 1, so entry 0 stands for no field.
    int order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    void SetUp() override
    {
        qz4::cur_mask_tables.tab_order = order;
        qz4::cur_field_count = 7;
    }
    // The global table points into this fixture, which is destroyed after each test, so the
    // pointer must not outlive it.
    void TearDown() override
    {
        qz4::cur_mask_tables.tab_order = nullptr;
        qz4::cur_field_count = 0;
    }
};

TEST_F(HelpTexts, HintOfTheFieldAtThePositionOrNone)
{
    // The third argument decides what a field without a hint gives: 0 an empty text, 1 the "Kein
    // Help-Text vorhanden" line.
    const int m5 = qz4::app_mask_index_of(5), m1 = qz4::app_mask_index_of(1);
    EXPECT_STREQ(qz4::app_help_text(m5, 7, 0), "Tarifspezifikationen können erfasst werden. Hierauf wird geprüft"_cp850);
    EXPECT_STREQ(qz4::app_help_text(m5, 1, 0), "");
    EXPECT_STREQ(qz4::app_help_text(m5, 1, 1), "Kein Help-Text vorhanden");
    EXPECT_STREQ(qz4::app_help_text(m1, 2, 1), "Kein Help-Text vorhanden");
    // Positions outside 1 to 7 give an empty text; for 8 the lookup must stop at cur_field_count,
    // as `order` ends at index 7.
    EXPECT_STREQ(qz4::app_help_text(m5, 0, 0), "");
    EXPECT_STREQ(qz4::app_help_text(m5, 8, 0), "");  // beyond the mask's fields
    // The hint follows the field, not the position.
    order[1] = 7;
    EXPECT_STREQ(qz4::app_help_text(m5, 1, 0), qz4::app_help_text(m5, 7, 0));
}

TEST(HelpTextRows, OrderedAndOfMasksThatExist)
{
    int per_mask_95 = 0;
    for (int i = 0; i < qz4::help_text_row_count; ++i) {
        const qz4::help_text_row& r = qz4::help_text_rows[i];
        EXPECT_NE(qz4::app_mask_index_of(r.mask_number), 0) << "M" << r.mask_number;
        if (i > 0) {
            const qz4::help_text_row& p = qz4::help_text_rows[i - 1];
            // Strictly ascending by mask, then field, so a pair that occurs twice fails too.
            EXPECT_TRUE(p.mask_number < r.mask_number || (p.mask_number == r.mask_number && p.field < r.field)) << i;
        }
        per_mask_95 += r.mask_number == 95 ? 1 : 0;
    }
    // Spot checks on the content: two rows for mask 95, and the text of the last row.
    EXPECT_EQ(per_mask_95, 2);
    EXPECT_STREQ(qz4::help_text_rows[qz4::help_text_row_count - 1].text,
                 "keine Leistungen sind vom Versicherungsvertrag ausgeschlossen");
}

} // namespace
