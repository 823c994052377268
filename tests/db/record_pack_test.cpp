#include "db/record_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

using namespace wolm;

namespace {

// A small dictionary of its own: file 7 with five fields.
//   1 NAME    A010       text
//   2 NR      N006       whole number
//   3 BETRAG  N008002    8.2 (variable of 7 digits)
//   4 DATUM   D008       date
//   5 ANZ     N005       whole number
constexpr int test_file = 7;
const record_field_spec test_fields[] = {{10, -1}, {6, 0}, {8, 2}, {8, -1}, {5, 0}};
constexpr int32_t test_record_length = 1 + 10 + 6 + 8 + 8 + 5;

int loads = 0;

int load_test_table(int file)
{
    ++loads;
    db_field_table.file = file;
    db_field_table.count = 5;
    const char types[] = {'C', 'N', 'N', 'D', 'N'};
    for (int i = 0; i < 5; ++i) {
        db_field_table.fields[i].type = types[i];
        db_field_table.fields[i].width = test_fields[i].width;
        db_field_table.fields[i].decimals = test_fields[i].decimals < 0 ? 0 : test_fields[i].decimals;
    }
    return 1;
}

class RecordPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        for (int i = 1; i <= 5; ++i) {
            const record_field_spec& f = test_fields[i - 1];
            vars[i] = __val_new_string(f.decimals > 0 ? f.width - 1 : f.width, f.decimals < 0);
        }
        vars[0] = nullptr;
        std::free(field_select_bits[test_file].bits);
        field_select_bits[test_file] = {};
        __val_alloc_bitmap(test_file, 5);
        db_field_table = {};
        loads = 0;
        db_set_field_table_loader(&load_test_table);
        std::memset(record, 'x', sizeof record);
    }
    void TearDown() override { db_set_field_table_loader(nullptr); }

    void set(int field, const char* text)
    {
        std::memcpy(vars[field]->data, text, static_cast<std::size_t>(vars[field]->len));
    }
    std::string var(int field) const { return std::string(vars[field]->data, vars[field]->len); }
    void select_only(std::initializer_list<int> fields)
    {
        field_select_bits[test_file].bits[0] = 0;
        for (int f : fields)
            field_select_bits[test_file].bits[0] |= static_cast<uint8_t>(1u << (f - 1));
    }
    void pack(int select)
    {
        __db_record_fields(select, test_file, test_record_length, record_dir_pack, 0, 0, vars, record,
                           test_file, 5, test_fields);
    }
    void unpack(int select)
    {
        __db_record_fields(select, test_file, test_record_length, record_dir_unpack, 0, 0, vars,
                           record, test_file, 5, test_fields);
    }

    str_obj* vars[6];
    char record[64];
};

struct FieldCase {
    record_field_spec field;
    const char* variable;
    const char* stored;
};

// Packs one field alone at offset 0 and unpacks it again; a chunk of one
// field of the given spec, with a table that marks field 1 as a date when
// asked.
std::string pack_one(const FieldCase& c, bool date)
{
    db_field_table = {};
    db_field_table.file = 99;
    db_field_table.count = 1;
    db_field_table.fields[0].type = date ? 'D' : 'N';
    str_obj* one[2] = {nullptr, __val_new_string(static_cast<int32_t>(std::strlen(c.variable)), 1)};
    std::memcpy(one[1]->data, c.variable, std::strlen(c.variable));
    char rec[32];
    std::memset(rec, 'x', sizeof rec);
    __db_record_fields(0, 99, c.field.width + 1, record_dir_pack, 0, 0, one, rec, 99, 1, &c.field);
    EXPECT_EQ(rec[0], ' ');
    EXPECT_EQ(rec[c.field.width + 1], 0);
    return std::string(rec + 1, static_cast<std::size_t>(c.field.width));
}

std::string unpack_one(const record_field_spec& field, const char* stored)
{
    str_obj* one[2] = {nullptr, __val_new_string(1, 1)};
    char rec[32];
    rec[0] = ' ';
    std::memcpy(rec + 1, stored, static_cast<std::size_t>(field.width));
    rec[field.width + 1] = 0;
    __db_record_fields(0, 99, field.width + 1, record_dir_unpack, 0, 0, one, rec, 99, 1, &field);
    return std::string(one[1]->data, one[1]->len);
}

} // namespace

// Numbers are right-aligned with blanks for leading zeros, the minus sign
// just before the first digit, and the point between the decimals.
TEST(RecordPackFields, PackTable)
{
    str_pool_init();
    const FieldCase cases[] = {
        {{8, 2}, "-001234", "  -12.34"},
        {{8, 2}, "0000005", "    0.05"},
        {{8, 2}, "0000000", "    0.00"},
        {{8, 2}, "1234567", "12345.67"},
        {{8, 2}, "-123456", "-1234.56"},
        {{5, 0}, "00000", "    0"},
        {{5, 0}, "-0042", "  -42"},
        {{6, 0}, "-12345", "-12345"},  // a negative number that fills its field
        {{6, 0}, "000042", "    42"},
        {{6, 0}, "123456", "123456"},
        {{4, 1}, "-05", "-0.5"},
        {{10, -1}, "M\x81ller 007", "M\x81ller 007"},  // text unchanged
        {{8, -1}, "20240131", "20240131"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(pack_one(c, false), c.stored) << c.variable;
}

TEST(RecordPackFields, UnpackTable)
{
    str_pool_init();
    const FieldCase cases[] = {
        {{8, 2}, "-001234", "  -12.34"},
        {{8, 2}, "0000005", "    0.05"},
        {{8, 2}, "-001234", "-  12.34"},   // another writer's sign in front
        {{5, 0}, "-0042", "  -42"},
        {{5, 0}, "-0042", "-  42"},
        {{5, 0}, "00000", "     "},        // an empty number reads as zero
        {{6, 0}, "-12345", "-12345"},
        {{8, -1}, "        ", "        "},  // a blank date stays blank
        {{10, -1}, "  Text  \xE1 ", "  Text  \xE1 "},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(unpack_one(c.field, c.stored), c.variable) << c.stored;
}

// A date is known by the field table; a zero date is stored as blanks.
TEST(RecordPackFields, ZeroDateIsStoredAsBlanks)
{
    str_pool_init();
    EXPECT_EQ(pack_one({{8, -1}, "00000000", ""}, true), "        ");
    EXPECT_EQ(pack_one({{8, -1}, "        ", ""}, true), "        ");
    EXPECT_EQ(pack_one({{8, -1}, "20240131", ""}, true), "20240131");
    EXPECT_EQ(pack_one({{8, -1}, "00000000", ""}, false), "00000000");
}

TEST_F(RecordPack, WholeRecordRoundTrip)
{
    set(1, "Meier     ");
    set(2, "-00017");
    set(3, "0012345");
    set(4, "00000000");
    set(5, "00300");
    pack(0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(std::string(record), " Meier     " "   -17" "  123.45" "        " "  300");
    EXPECT_EQ(std::strlen(record), static_cast<std::size_t>(test_record_length));

    for (int i = 1; i <= 5; ++i)
        set(i, std::string(static_cast<std::size_t>(vars[i]->len), '9').c_str());
    unpack(0);
    EXPECT_EQ(var(1), "Meier     ");
    EXPECT_EQ(var(2), "-00017");
    EXPECT_EQ(var(3), "0012345");
    EXPECT_EQ(var(4), "        ");
    EXPECT_EQ(var(5), "00300");

    pack(0);  // the field table is current now: not loaded again
    EXPECT_EQ(loads, 1);
}

TEST_F(RecordPack, SelectedFieldsOnly)
{
    set(1, "Meier     ");
    set(2, "000017");
    set(3, "0012345");
    set(4, "20240131");
    set(5, "00300");
    pack(0);
    const std::string full = record;

    // Select 1: the fields that are not selected are written as blanks.
    select_only({2, 4});
    pack(1);
    EXPECT_EQ(std::string(record), " " "          " "    17" "        " "20240131" "     ");

    // Select 2: only the selected fields go over the record's content.
    std::strcpy(record, full.c_str());
    set(2, "000099");
    set(4, "19991231");
    pack(2);
    EXPECT_EQ(std::string(record), " Meier     " "    99" "  123.45" "19991231" "  300");

    // Unpack with select 1: the other variables become blanks.
    std::strcpy(record, full.c_str());
    unpack(1);
    EXPECT_EQ(var(1), "          ");
    EXPECT_EQ(var(2), "000017");
    EXPECT_EQ(var(3), "       ");
    EXPECT_EQ(var(4), "20240131");
    EXPECT_EQ(var(5), "     ");

    // Select 0 ignores the selection.
    unpack(0);
    EXPECT_EQ(var(1), "Meier     ");
}

// The dictionary may pack a record in chunks; a chunk with an unselected
// field must not wipe the fields that earlier chunks packed.
TEST_F(RecordPack, ChunksKeepEarlierFields)
{
    set(1, "Meier     ");
    set(2, "000017");
    set(3, "0012345");
    set(4, "20240131");
    set(5, "00300");
    select_only({1, 2, 3, 5});
    __db_record_fields(1, test_file, test_record_length, record_dir_pack, 0, 0, vars, record,
                       test_file, 2, test_fields);
    __db_record_fields(1, test_file, test_record_length, record_dir_pack, 2, 16, vars, record,
                       test_file, 3, test_fields + 2);
    EXPECT_EQ(std::string(record), " Meier     " "    17" "  123.45" "        " "  300");

    std::strcpy(record, " Otto      " "    42" "    0.50" "20100101" "    4");
    __db_record_fields(0, test_file, test_record_length, record_dir_unpack, 2, 16, vars, record,
                       test_file, 3, test_fields + 2);
    EXPECT_EQ(var(1), "Meier     ");  // not in the chunk
    EXPECT_EQ(var(3), "0000050");
    EXPECT_EQ(var(4), "20100101");
    EXPECT_EQ(var(5), "00004");
}

// A variable shorter than its field is taken as blank-padded, and one too
// small for the field it receives is grown.
TEST_F(RecordPack, ShortVariables)
{
    std::free(vars[1]->data);
    vars[1]->data = static_cast<char*>(std::malloc(4));
    std::strcpy(vars[1]->data, "Abc");
    vars[1]->len = 3;
    vars[1]->capacity = 3;
    set(2, "000001");
    set(3, "0000000");
    set(4, "00000000");
    set(5, "00000");
    pack(0);
    EXPECT_EQ(std::string(record, 11), " Abc       ");
    unpack(0);
    EXPECT_EQ(var(1), "Abc       ");
    EXPECT_GE(vars[1]->capacity, 10);
}

// Type 'E': the fields at their widths from offset 0, without conversion.
TEST_F(RecordPack, OwnLayout)
{
    const int32_t widths[] = {10, 6, 7};
    set(1, "Preis     ");
    set(2, "-00012");
    set(3, "0000000");
    __db_record_fields_own(0, test_file, 23, record_dir_pack, 0, 0, vars, record, 3, widths);
    EXPECT_EQ(std::string(record), "Preis     -000120000000");

    select_only({2});
    __db_record_fields_own(1, test_file, 23, record_dir_pack, 0, 0, vars, record, 3, widths);
    EXPECT_EQ(std::string(record), "          -00012       ");

    std::strcpy(record, "Zeit      0000421234567");
    __db_record_fields_own(1, test_file, 23, record_dir_unpack, 0, 0, vars, record, 3, widths);
    EXPECT_EQ(var(1), "          ");
    EXPECT_EQ(var(2), "000042");
    EXPECT_EQ(var(3), "       ");
    __db_record_fields_own(0, test_file, 23, record_dir_unpack, 0, 0, vars, record, 3, widths);
    EXPECT_EQ(var(1), "Zeit      ");
    EXPECT_EQ(var(3), "1234567");
}
