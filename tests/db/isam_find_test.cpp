// FIND (command 'F'): records found by the values of named fields, from the
// start or on after the last hit, deleted records skipped, in any case or
// exactly, a blank value matching any content.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db/isam_command.h"
#include "db/isam_state.h"
#include "tests/db/isam_call.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using isam_test::outcome;

namespace {

constexpr int fno = 49;

class find : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        isam_test::two_field_table(fno);
        set.name = dir.file("KUNDEN");
        set.desc = "16|5\x7f" "2}5|10\x7f" "7}10";
        ASSERT_EQ(0, set.create(1, 512).code);
        ASSERT_EQ(0, set.call('K').code);
        ASSERT_EQ(0, set.open(GetParam()).code);
        const char* names[] = {"Meier", "Huber", "Meier", "meier", "Schmidt"};
        for (int nr = 1; nr <= 5; ++nr)
            ASSERT_EQ(0, change('I', nr, names[nr - 1]).code);
        ASSERT_EQ(0, change('D', 3, "Meier").code);
    }
    outcome change(char letter, int nr, const std::string& name)
    {
        char record[32];
        std::snprintf(record, sizeof record, " %5d%-10s", nr, name.c_str());
        const std::string keys = isam_test::number_key(nr, 5) + "|" + isam_test::collated(name, 10);
        return set.call(letter, 0, 0, 0, 1, nullptr, keys.c_str(), record);
    }
    // FIND with the start flag, values, field list, case flag and separator.
    outcome find_by(int start, const char* values, const char* fields, int case_sensitive = 0, char separator = ';')
    {
        set.rec.assign(64, '\0');
        outcome o{0, 0, 0};
        std::string f = fields;
        f.resize(f.size() + 8, '\0');
        __isam_entry('F', fno, start, &o.result, 0, 0, values, f.data(), set.rec.data(), case_sensitive,
                     static_cast<unsigned char>(separator), &o.code, &o.sub, 0);
        return o;
    }

    test_support::TempDir dir;
    isam_test::engine_set set{fno};
};

TEST_P(find, finds_by_field_values_and_goes_on_after_the_last_hit)
{
    outcome o = find_by(1, "MEIER", "NAME");
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(1, o.result);
    EXPECT_EQ("     1Meier     ", set.rec.substr(0, 16)) << "the record buffer holds the record found";
    o = find_by(0, "MEIER", "NAME");
    EXPECT_EQ(4, o.result) << "record 3 is deleted; any case matches";
    o = find_by(0, "MEIER", "NAME");
    EXPECT_EQ(1051, o.code) << "end of file";
    EXPECT_EQ(0, o.sub);
    EXPECT_EQ(0, o.result);
    EXPECT_EQ(1, find_by(1, "MEIER", "NAME").result) << "start flag 1 begins again";
}

TEST_P(find, compares_fields_in_order_blank_values_match_anything)
{
    struct find_case {
        const char* values;
        const char* fields;
        int case_sensitive;
        int code;
        int record;
    };
    const find_case cases[] = {
        {"Meier", "name", 1, 0, 1},
        {"meier", "NAME", 1, 0, 4},
        {"MEIER", "NAME", 1, 1051, 0},
        {"4;MEIER", "NR;NAME", 0, 0, 4},      // blanks around the content do not count
        {"5;MEIER", "NR;NAME", 0, 1051, 0},   // every field must match
        {";huber", "NR;NAME", 0, 0, 2},       // a blank value matches any content
        {" ; ", "NR;NAME", 0, 0, 1},
        {"2", "NR;NAME", 0, 0, 2},            // a field without a value matches any content
        {"Meier", "ORT", 0, 1041, 0},         // a field the file does not have
        {"Meier", "", 0, 1041, 0},
    };
    for (const find_case& c : cases) {
        outcome o = find_by(1, c.values, c.fields, c.case_sensitive);
        EXPECT_EQ(c.code, o.code) << c.values << " in " << c.fields;
        EXPECT_EQ(c.record, o.result) << c.values << " in " << c.fields;
    }
    outcome o = find_by(1, "Huber", "NAME", 0, '\0');
    EXPECT_EQ(2, o.result) << "without a separator: one field, one value";
}

INSTANTIATE_TEST_SUITE_P(sharing, find, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? std::string("shared") : std::string("single_use");
                         });

} // namespace
