// What browse lists show of a record, as plain text work over the real data
// dictionary: the layout string of the receipt list, number and date cells,
// a row's text, the search key typed into a numeric or a text key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "db/db_file_ops.h"
#include "db/key_collation.h"
#include "mask/lst_db_layout.h"
#include "mask/lst_db_search.h"
#include "mask/mask_options.h"
#include "runtime/date_text.h"
#include "runtime/str_obj.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

namespace {

using namespace wolm;

void set_var(int file, int field, const std::string& text)
{
    str_obj* v = qz4::dd_record_vars(file)[field];
    std::string t = text;
    t.resize(static_cast<size_t>(v->len), ' ');
    std::memcpy(v->data, t.data(), t.size());
}

class BrowseText : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        msk_options_reset();
        db_init_file_tables();
        qz4::dd_define_files();
        date_mode = 1;
    }
};

TEST_F(BrowseText, ReceiptListLayoutInAFixedPitchFont)
{
    browse_state s;
    s.file = qz4::dd_abr;
    s.vars = qz4::dd_record_vars(qz4::dd_abr);
    const browse_column_group groups[] = {
        {15, -2, nullptr, 0}, {16, -1, nullptr, 18}, {17, 2, nullptr, 0}, {2, 0, nullptr, 0}, {7, -1, nullptr, 0}, {}};
    lst_db_build_layout(s, groups, nullptr, true);
    EXPECT_EQ(s.layout.substr(0, 62), "002;<015>;-2;00000;00000;010;000;<016>;-1;00011;00011;018;000;");
    EXPECT_EQ(s.layout.size(), 4u + 5 * browse_entry_size);
    ASSERT_EQ(s.columns.size(), 5u);
    // RE.NETTO: 9 digits with 2 decimals held (a width of 10 with the
    // decimal character); BEL.NR: 10 digits; B.NAME$: its 25 characters.
    EXPECT_EQ(s.columns[2].width, 10);
    EXPECT_EQ(s.columns[2].screen_col, 30);
    EXPECT_EQ(s.columns[3].width, 10);
    EXPECT_EQ(s.columns[4].width, 25);
    EXPECT_EQ(s.total_width, 52 + 26 - 1 + 1);
}

TEST_F(BrowseText, DatesTakeFewerCellsInAProportionalFont)
{
    browse_state s;
    s.file = qz4::dd_abr;
    s.vars = qz4::dd_record_vars(qz4::dd_abr);
    const browse_column_group groups[] = {{15, -2, nullptr, 0}, {16, -1, nullptr, 18}, {}};
    // A font whose digits are 0.6 cells and separators 0.3 cells wide.
    lst_db_build_layout(s, groups, [](std::string_view t) {
        double w = 0;
        for (char c : t)
            w += c == '.' ? 0.3 : 0.6;
        return w;
    }, false);
    // "99.99.9999" is 5.4 cells: the date gives up four of its ten cells and
    // the next column's text stays where the date's text ends.
    EXPECT_EQ(s.columns[0].extra, -4);
    EXPECT_EQ(s.columns[1].screen_col, 7);
    EXPECT_EQ(s.columns[1].text_pos, 11);
    EXPECT_EQ(s.layout.substr(4, 58), "<015>;-2;00000;00000;010;-04;<016>;-1;00011;00007;018;000;");
}

TEST_F(BrowseText, NumberAndDateCells)
{
    struct number_case {
        const char* digits;
        int decimals;
        const char* shown;
    };
    for (const number_case& c : {number_case{"-00012", 2, "  -0,12"}, number_case{"0001250", 2, "   12,50"},
                                 number_case{"0000000", 2, "    0,00"}, number_case{"0000001234", 0, "      1234"},
                                 number_case{"-000050", 0, "    -50"}})
        EXPECT_EQ(lst_db_number_text(c.digits, c.decimals, ','), c.shown) << c.digits;
    EXPECT_EQ(lst_db_date_text("20240315"), "15.03.2024");
    EXPECT_EQ(lst_db_date_text("240315"), "15.03.24");
    mask_options.list_zero_dates = 0;
    EXPECT_EQ(lst_db_date_text("00000000"), std::string(10, ' '));
    EXPECT_EQ(lst_db_date_text("        "), std::string(10, ' '));
    mask_options.list_zero_dates = 1;
    EXPECT_EQ(lst_db_date_text("00000000"), "00.00.0000");
    date_mode = 3;
    EXPECT_EQ(lst_db_date_text("20240315"), "2024.03.15");
    date_mode = 1;

    // A number column narrower than its field shows the rightmost places.
    browse_state s;
    s.file = qz4::dd_bempf;
    s.vars = qz4::dd_record_vars(qz4::dd_bempf);
    const browse_column_group groups[] = {{1, 0, nullptr, 7}, {9, -2, nullptr, 0}, {4, -1, nullptr, 5}, {}};
    lst_db_build_layout(s, groups, nullptr, true);
    set_var(qz4::dd_bempf, qz4::bempf::bnr, "0000001234");
    set_var(qz4::dd_bempf, qz4::bempf::geb_dat, "20240315");
    set_var(qz4::dd_bempf, qz4::bempf::name_s, "M\x81ller-L\x81" "denscheid");
    EXPECT_EQ(lst_db_cell_text(s, s.columns[0]), "   1234");
    EXPECT_EQ(lst_db_row_text(s), "   1234 15.03.2024 Mülle "_cp850);
}

TEST_F(BrowseText, SearchKeysOfANumberAndOfAName)
{
    // BEMPF key 0: the number (10) and the family code (3); key 1: name and
    // first name, 35 characters each.
    browse_state s;
    s.file = qz4::dd_bempf;
    s.key = 0;
    lst_db_search_setup(s, "12", "N,2,10,A,12,3;A,35,35,A,70,35;");
    EXPECT_EQ(s.search_kind, 1);
    EXPECT_EQ(s.segment_length, 10);
    for (int k : {'1', '2'})
        lst_db_search_type(s, k);
    EXPECT_EQ(lst_db_search_shown(s), "0000000012");
    // The digits stand at the end of the number, the family code stays blank.
    EXPECT_EQ(lst_db_search_key(s), "0000000012   ");
    EXPECT_EQ(lst_db_search_type(s, 8), -1);
    EXPECT_EQ(lst_db_search_key(s), "0000000001   ");

    browse_state n;
    n.file = qz4::dd_bempf;
    n.key = 1;
    lst_db_search_setup(n, "12", "N,2,10,A,12,3;A,35,35,A,70,35;");
    EXPECT_EQ(n.search_kind, 2);
    for (int k : {int('m'), 0x81, int('l')})
        lst_db_search_type(n, k);
    std::string expected = "M\x9AL";
    key_collate_n(expected.data(), 3, 1);
    expected.resize(70, ' ');
    EXPECT_EQ(lst_db_search_key(n), expected);
    EXPECT_TRUE(lst_db_search_moves(n, lst_db_search_key(n), -1));
}

} // namespace
