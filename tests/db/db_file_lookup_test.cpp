/*
 * Tests finding a file's number by its name and setting the folder a file is kept in, both against
 * the global file tables. SetUp initialises those tables and names four files before each test;
 * the tests then call the lookup or the folder setter and read db_file directly.
 */
#include "db/db_file_lookup.h"

#include <gtest/gtest.h>

#include "db/db_file_ops.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

class DbFileLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        db_init_file_tables();
        db_set_file_name(1, "SCAN");
        db_set_file_name(3, "BEMPF");
        db_set_file_name(31, "VODOCR");
        db_set_file_name(40, "OTHER");  // beyond the application's files
    }
};

TEST_F(DbFileLookup, NumberByName)
{
    // Case and trailing blanks do not count, but a leading blank, a shortened name or a character
    // after the blanks gives 0.
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"scan", 1},      {"SCAN", 1},   {"SCAN    ", 1}, {"SCAN        ", 1},
        {"SCAN     X", 0}, {" SCAN", 0},  {"Bempf", 3},    {"VODOCR", 31},
        {"OTHER", 0},     {"", 0},       {"SCA", 0},      {"\x81" "SCAN", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(__db_file_number(c.name), c.number) << "\"" << c.name << "\"";
}

TEST_F(DbFileLookup, FolderRules)
{
    temp_pool.pool_index = 7;
    EXPECT_EQ(__db_set_file_path(1, 1, "Dateien   ", 3), 1);
    EXPECT_EQ(temp_pool.pool_index, 3);
    EXPECT_EQ(db_file[1].directory, "Dateien\\");

    // A backslash is added only where the folder does not already end in a colon or a slash.
    __db_set_file_path(1, 2, "C:", 0);
    EXPECT_EQ(db_file[2].directory, "C:");
    __db_set_file_path(1, 3, "data/", 0);
    EXPECT_EQ(db_file[3].directory, "data/");

    // flag 0 keeps a folder already set; flag 1 replaces it
    __db_set_file_path(0, 1, "Other", 0);
    EXPECT_EQ(db_file[1].directory, "Dateien\\");
    __db_set_file_path(1, 1, "", 0);
    EXPECT_TRUE(db_file[1].directory_set);
    EXPECT_EQ(db_file[1].directory, "");
}

TEST_F(DbFileLookup, AllFilesAtOnce)
{
    __db_set_file_path(1, 5, "Keep", 0);
    // Number 999 addresses the whole table.
    __db_set_file_path(0, 999, "Dateien", 0);
    EXPECT_EQ(db_file[5].directory, "Keep\\");
    EXPECT_EQ(db_file[1].directory, "Dateien\\");
    EXPECT_EQ(db_file[250].directory, "Dateien\\");
    EXPECT_FALSE(db_file[0].directory_set);
}

} // namespace
} // namespace wolm
