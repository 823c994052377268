// Key texts rebuilt from records: segment lists, the normalisation of
// number and date fields in dBASE records, and which files collate.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/field_table.h"
#include "db/reorg_keys.h"

using namespace wolm;

namespace {

TEST(reorg_keys, segment_lists)
{
    reorg_key_layout l;
    ASSERT_EQ(reorg_parse_key("17\x7f" "69}8\x7f" "2}9", &l), 0);
    EXPECT_EQ(l.length, 17);
    ASSERT_EQ(l.segments, 2);
    EXPECT_EQ(l.segment[0].start, 69);
    EXPECT_EQ(l.segment[0].length, 8);
    EXPECT_EQ(l.segment[1].start, 2);
    EXPECT_EQ(l.segment[1].length, 9);
    EXPECT_EQ(reorg_parse_key("9\x7f" "2}9   ", &l), 0) << "blanks at the end are allowed";
    std::string eleven = "11";
    for (int i = 0; i < 11; ++i)
        eleven += "\x7f" + std::to_string(i + 1) + "}1";
    for (const std::string& bad : {std::string("9"), std::string("x\x7f" "2}9"), std::string("9\x7f" "2-9"),
                                   std::string("9\x7f" "0}9"), eleven})
        EXPECT_EQ(reorg_parse_key(bad.c_str(), &l), -1) << bad;
}

TEST(reorg_keys, dbase_numbers_and_dates_are_normalised_inside_segments)
{
    // Record: deletion byte, BETRAG N8.2 (2-9), DATUM D8 (10-17), TEXT C4 (18-21).
    db_field_table.count = 3;
    db_field_table.fields[0] = db_field_entry{"BETRAG", 8, 'N', 2};
    db_field_table.fields[1] = db_field_entry{"DATUM", 8, 'D', 0};
    db_field_table.fields[2] = db_field_entry{"TEXT", 4, 'C', 0};
    struct row {
        const char* number;
        const char* date;
        const char* want;
    };
    const row rows[] = {
        {"   12.50", "20240131", "00001250" "20240131"},
        {"  -12.50", "00000000", "-0001250" "        "},
        {"     -.5", "19991231", "-0000005" "19991231"},
        {"      12", "        ", "00000012" "        "},
    };
    reorg_key_layout l;
    ASSERT_EQ(reorg_parse_key("20\x7f" "2}20", &l), 0);
    for (const row& r : rows) {
        std::string record = std::string(" ") + r.number + r.date + "t ab";
        char out[21] = {};
        reorg_key_text(record.c_str(), static_cast<int>(record.size()), l, true, out);
        EXPECT_EQ(std::string(out, 20), std::string(r.want) + "t ab") << r.number;
        std::string plain(20, '\0');
        reorg_key_text(record.c_str(), static_cast<int>(record.size()), l, false, plain.data());
        EXPECT_EQ(plain, record.substr(1)) << "own layout: bytes as they are";
    }
    // A number only partly inside a segment stays as it is; a key longer
    // than its segments is filled with blanks.
    ASSERT_EQ(reorg_parse_key("6\x7f" "6}4", &l), 0);
    std::string record = std::string(" ") + "   12.50" + "20240131" + "t ab";
    char out[7] = {};
    reorg_key_text(record.c_str(), static_cast<int>(record.size()), l, true, out);
    EXPECT_EQ(std::string(out, 6), "2.50  ");

    // A second segment over the same number takes its normalised bytes too;
    // the date, only partly inside it, stays as it is; the key is cut to its
    // declared length.
    ASSERT_EQ(reorg_parse_key("12\x7f" "2}8\x7f" "6}8", &l), 0);
    record = std::string(" ") + "  -12.50" + "00000000" + "t ab";
    char cut[13] = {};
    reorg_key_text(record.c_str(), static_cast<int>(record.size()), l, true, cut);
    EXPECT_EQ(std::string(cut, 12), "-0001250" "1250");
    ASSERT_EQ(reorg_parse_key("16\x7f" "6}8\x7f" "2}8", &l), 0);
    char both[17] = {};
    reorg_key_text(record.c_str(), static_cast<int>(record.size()), l, true, both);
    EXPECT_EQ(std::string(both, 16), "1250" "0000" "-0001250");
    db_field_table.count = 0;
}

TEST(reorg_keys, which_files_collate)
{
    EXPECT_TRUE(reorg_collates("daten/kunde", 0));
    EXPECT_TRUE(reorg_collates("wolmprg", 1)) << "shorter than 8 characters";
    EXPECT_FALSE(reorg_collates("d/wolmprgm", 1));
    EXPECT_FALSE(reorg_collates("daten/dovized1", 0));
    EXPECT_FALSE(reorg_collates("daten/wolmmlix", 0));
    EXPECT_TRUE(reorg_collates("daten/dovized12", 0));
}

} // namespace
