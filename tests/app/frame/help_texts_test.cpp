// The field hints: the generated table against the counts per mask and a
// few known texts, and the provider's lookup through the current mask's
// tab order.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/help_texts.h"
#include "app/frame/masks_table.h"
#include "runtime/cp850_text.h"

namespace {

using namespace qz4;
using namespace wolm::literals;

// Checks the hint lookup from the raw table outward: the counts and sort order of the entries,
// then single texts by field number, then the lookup by tab position. Masks are named by their M
// number and turned into a table index first, because the lookups take the index. Only the last
// test changes shared state, the current mask's tables and field count, and it restores both
// itself.
TEST(HelpTexts, TableHoldsTheTextsOfTwentySixMasks)
{
    // M number -> number of texts.
    const std::map<int, int> expected = {
        {5, 9},   {9, 13},  {10, 15}, {11, 7},  {12, 1},  {14, 14}, {15, 12}, {17, 3}, {20, 2},
        {21, 2},  {22, 7},  {23, 6},  {24, 3},  {25, 1},  {26, 12}, {28, 1},  {29, 7}, {30, 5},
        {31, 9},  {34, 2},  {37, 5},  {38, 17}, {77, 5},  {78, 13}, {94, 3},  {95, 2},
    };
    std::map<int, int> counted;
    int total = 0;
    // A mask without texts never enters the map, so a mask that gains its first text fails the
    // comparison just as a missing one does.
    for (int index = 1; index <= mask_count; ++index)
        if (const int n = app_help_text_count(index)) {
            counted[app_mask_number(index)] = n;
            total += n;
        }
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(total, 176);
    // Neighbours must rise strictly by mask and then by field; an equal pair fails too, so no
    // field can have two entries.
    for (int i = 1; i < help_text_entry_count; ++i) {
        const help_text_entry &a = help_text_entries[i - 1], &b = help_text_entries[i];
        EXPECT_TRUE(a.mask_index < b.mask_index || (a.mask_index == b.mask_index && a.field < b.field)) << i;
    }
}

TEST(HelpTexts, KnownTexts)
{
    const int m5 = app_mask_index_of(5), m14 = app_mask_index_of(14), m21 = app_mask_index_of(21);
    const int m29 = app_mask_index_of(29), m30 = app_mask_index_of(30), m94 = app_mask_index_of(94);
    EXPECT_STREQ(app_help_text_of_field(m5, 7), "Tarifspezifikationen können erfasst werden. Hierauf wird geprüft"_cp850);
    EXPECT_STREQ(app_help_text_of_field(m5, 12), "Bearbeitung des Email-Textes erfolgt hier");
    // By field number a missing hint is a null pointer, whereas app_help_text answers with an
    // empty string or a fallback text.
    EXPECT_EQ(app_help_text_of_field(m5, 10), nullptr);
    EXPECT_EQ(app_help_text_of_field(m5, 1), nullptr);
    EXPECT_STREQ(app_help_text_of_field(m21, 6), "Alle Sätze der Datei <abr> mit KZ <> \"*\" und Bearb.Status = <0>"_cp850);
    EXPECT_STREQ(app_help_text_of_field(m94, 18),
                 "Nachweis der Gesamteinkünft durch Vorlage Steuerbescheid (§ 4(1) BBhV)"_cp850);
    EXPECT_STREQ(app_help_text_of_field(m14, 10), app_help_text_of_field(m14, 13));
    // The aid-office claim's position button has a hint like the PKV claim's.
    const char* aid = app_help_text_of_field(m29, 9);
    ASSERT_NE(aid, nullptr);
    EXPECT_STREQ(app_help_text_of_field(m30, 6), "Öffnet ein Fenster zur Bearbeitung der PKV-Abrechnungsposition"_cp850);
    EXPECT_STREQ(aid, "Öffnet ein Fenster zur Bearbeitung der Beihilfe-Abrechnungsposition"_cp850);
    for (const help_text_entry& e : help_text_entries)
        EXPECT_EQ(std::strpbrk(e.text, "\r\n"), nullptr) << e.text;
}

TEST(HelpTexts, ProviderFollowsTheFieldThroughTheTabOrder)
{
    // M5 with its fields in reverse order: position 10 holds field 7.
    int order[17] = {};
    // Slot 0 stays unused, so positions 1 to 16 index the array directly.
    for (int p = 1; p <= 16; ++p)
        order[p] = 17 - p;
    // The order array is local to this test; without the restore at the end the global tables
    // would keep pointing at it after it is gone.
    const wolm::mask_tables kept = cur_mask_tables;
    const int kept_count = cur_field_count;
    cur_mask_tables.tab_order = order;
    cur_field_count = 16;
    const int m5 = app_mask_index_of(5);
    EXPECT_STREQ(app_help_text(m5, 10, 0), app_help_text_of_field(m5, 7));
    EXPECT_STREQ(app_help_text(m5, 7, 0), "");  // position 7 holds field 10, which has none
    // The last argument decides what a field without a hint yields: 0 gives the empty string, 1
    // this fallback text.
    EXPECT_STREQ(app_help_text(m5, 7, 1), "Kein Help-Text vorhanden");
    EXPECT_STREQ(app_help_text(m5, 17, 1), "Kein Help-Text vorhanden");  // no such position
    // A mask without texts.
    const int m1 = app_mask_index_of(1);
    EXPECT_STREQ(app_help_text(m1, 1, 1), "Kein Help-Text vorhanden");
    EXPECT_STREQ(app_help_text(m1, 1, 0), "");
    cur_mask_tables = kept;
    cur_field_count = kept_count;
}

} // namespace
