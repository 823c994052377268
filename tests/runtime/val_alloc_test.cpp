// Creating and refilling string variables, record-field variables and the
// field selection of a data file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/str_obj.h"
#include "runtime/str_plain.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

using namespace wolm;

namespace {

// Takes the length from len, not from the terminating zero.
std::string text_of(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

// vars_allocated is global and decides whether the allocating calls create or refill, so it is
// reset on both sides of each test.
class ValAlloc : public ::testing::Test {
protected:
    void SetUp() override { vars_allocated = 0; }
    void TearDown() override { vars_allocated = 0; }
};

TEST_F(ValAlloc, NewObjects)
{
    // The second argument picks the filler: 1 for blanks, 0 for the digit '0'. Capacity leaves out
    // the terminator, which sits at data[4] here.
    str_obj* blanks = __val_new_string(4, 1);
    EXPECT_EQ(text_of(blanks), "    ");
    EXPECT_EQ(blanks->capacity, 4);
    EXPECT_EQ(blanks->data[4], 0);
    str_obj* zeros = __val_new_string(3, 0);
    EXPECT_EQ(text_of(zeros), "000");

    // This size includes the terminator, so 81 gives a capacity of 80.
    str_obj* empty = __val_new_empty(81);
    EXPECT_EQ(empty->len, 0);
    EXPECT_EQ(empty->capacity, 80);
    EXPECT_EQ(empty->data[0], 0);

    str_obj* table[3] = {};
    __val_new_table(table, 3);
    for (str_obj* entry : table) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->len, 0);
        EXPECT_EQ(entry->capacity, 0);
        EXPECT_EQ(entry->data[0], 0);
    }
    // Entries must be separate objects, not one shared empty string.
    EXPECT_NE(table[0], table[1]);
}

TEST_F(ValAlloc, RecordVariablesAreCreatedOnceAndRefilledInPlace)
{
    // Slots count from 1 and fields[0] stays unused. A positive width gives blanks, a negative one
    // that many '0' digits. The first argument is the number of slots to skip, so the second list
    // begins at slot 3, whose width in the first list was 0.
    str_obj* fields[6] = {};
    __val_alloc_record_vars(0, fields, {5, -8, 0});
    __val_alloc_record_vars(2, fields, {-3, 2}); // a second call for the rest of a long list
    EXPECT_EQ(fields[0], nullptr);
    EXPECT_EQ(text_of(fields[1]), "     ");
    EXPECT_EQ(text_of(fields[2]), "00000000");
    EXPECT_EQ(text_of(fields[3]), "000");
    EXPECT_EQ(text_of(fields[4]), "  ");
    EXPECT_EQ(fields[5], nullptr);
    EXPECT_EQ(fields[2]->capacity, 8);

    // With the flag set, the same call must only reset the contents: "Maier" goes back to five
    // blanks and the date to eight zeros, in the same object and text buffer.
    vars_allocated = 1;
    str_obj* name = fields[1];
    char* name_text = name->data;
    std::memcpy(name->data, "Maier", 5);
    std::memcpy(fields[2]->data, "20240131", 8);
    __val_alloc_record_vars(0, fields, {5, -8});
    EXPECT_EQ(fields[1], name); // references held by masks stay valid
    EXPECT_EQ(fields[1]->data, name_text);
    EXPECT_EQ(text_of(fields[1]), "     ");
    EXPECT_EQ(text_of(fields[2]), "00000000");
}

// Mode 1 creates and mode 0 refills in place. The widths are 0-based but the variables 1-based, so
// widths[0] belongs to vars[1].
TEST_F(ValAlloc, StringTablesByMode)
{
    const int32_t widths[] = {3, -2};
    str_obj* vars[3] = {};
    __val_alloc_strings(1, vars, widths, 2);
    EXPECT_EQ(vars[0], nullptr);
    EXPECT_EQ(text_of(vars[1]), "   ");
    EXPECT_EQ(text_of(vars[2]), "00");
    str_obj* first = vars[1];
    vars[1]->data[0] = 'X';
    __val_alloc_strings(0, vars, widths, 2);
    EXPECT_EQ(vars[1], first);
    EXPECT_EQ(text_of(vars[1]), "   ");

    str_obj* fresh[3] = {};
    __val_alloc_strings(0, fresh, widths, 2); // refilling creates what is missing
    ASSERT_NE(fresh[2], nullptr);
    EXPECT_EQ(text_of(fresh[2]), "00");
}

TEST_F(ValAlloc, FreeingTheTailOfATable)
{
    char* table[5] = {__str_dup("a"), __str_dup("b"), __str_dup("c"), __str_dup("d"), __str_dup("e")};
    __val_free_tail(4, 2, table); // frees entries 3 and 4
    EXPECT_STREQ(table[2], "c");
    EXPECT_EQ(table[3], nullptr);
    EXPECT_EQ(table[4], nullptr);
    __val_free_tail(2, 2, table); // start not below count: nothing
    // With a count of 0 the null table must not be touched.
    __val_free_tail(9, 0, nullptr);
    EXPECT_STREQ(table[2], "c");
    // Freeing a null pointer does nothing, so the loop may pass over entries 3 and 4 only because
    // they were set to null.
    for (char* entry : table)
        std::free(entry);
}

// One bit per field, lowest bit first: field n is bit (n - 1) % 8 of byte (n - 1) / 8. Field 10 is
// therefore mask 0x02 in byte 1, and 10 fields take 2 bytes.
TEST_F(ValAlloc, FieldSelectionStartsWithEveryFieldSelected)
{
    __val_alloc_bitmap(7, 10);
    ASSERT_NE(field_select_bits[7].bits, nullptr);
    EXPECT_EQ(field_select_bits[7].len, 2);
    for (int32_t i = 1; i <= 10; ++i)
        EXPECT_EQ(val_field_selected(7, i), 1) << i;

    field_select_bits[7].bits[0] &= static_cast<uint8_t>(~0x01); // field 1
    field_select_bits[7].bits[1] &= static_cast<uint8_t>(~0x02); // field 10
    EXPECT_EQ(val_field_selected(7, 1), 0);
    EXPECT_EQ(val_field_selected(7, 2), 1);
    EXPECT_EQ(val_field_selected(7, 9), 1);
    EXPECT_EQ(val_field_selected(7, 10), 0);

    vars_allocated = 1; // later calls keep the selection
    __val_alloc_bitmap(7, 10);
    EXPECT_EQ(val_field_selected(7, 1), 0);
    vars_allocated = 0;
    __val_alloc_bitmap(7, 10);
    EXPECT_EQ(val_field_selected(7, 1), 1);

    // File numbers 0 and 251 lie just outside the accepted range and are ignored; 250 is the last
    // one that works, where 53 fields round up to 7 bytes.
    __val_alloc_bitmap(0, 5);
    __val_alloc_bitmap(251, 5);
    EXPECT_EQ(field_select_bits[0].bits, nullptr);
    __val_alloc_bitmap(250, 53);
    EXPECT_EQ(field_select_bits[250].len, 7);
}

} // namespace
