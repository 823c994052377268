// Run-time descriptors converted into field descriptors: every check with
// its code, the columns of converted fields, lower-case flags, the shortest
// descriptor and the date pictures.
#include <gtest/gtest.h>

#include <string>

#include "mask/field_desc.h"
#include "mask/rt_mask_desc.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

namespace {

using namespace wolm;

// A plain window of 10 rows and 40 columns on level 1.
class RtDesc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Level 1's size is what the row and column checks measure against, so the descriptors
        // below count on 10 and 40: row 11 and column 41 are the first ones refused.
        current_level = 1;
        levels[1].rows = 10;
        levels[1].cols = 40;
        levels[1].window_type = 0;
    }
    void TearDown() override { current_level = 0; }

    // The str_obj structs point into the local copies dc and vc, so they are good for the duration
    // of the call and no longer. The converted field stays behind in the global
    // runtime_desc_buffer, which a later conversion overwrites; read it before parsing again.
    static int parse(const std::string& d, int form, const std::string& var = "", int entry = 0, int exit = 0)
    {
        std::string dc = d, vc = var;
        str_obj desc{static_cast<int32_t>(dc.size()), static_cast<int32_t>(dc.size()), dc.data()};
        str_obj v{static_cast<int32_t>(vc.size()), static_cast<int32_t>(vc.size()), vc.data()};
        return __msk_parse_runtime_desc(&desc, form, 0, &v, ",", entry, exit);
    }
};

// Columns 0-15 followed by 20 blank area columns and the picture.
std::string rt(const std::string& head, const std::string& picture)
{
    // The head must be exactly 16 characters, so that with the 20 blanks the picture starts at
    // column 36. One character more or less would shift the picture and change what is tested.
    return head + std::string(20, ' ') + picture;
}

TEST_F(RtDesc, EachCheckGivesItsCode)
{
    struct row {
        const char* what;
        std::string desc;
        int form;
        std::string var;
        int code;
    };
    const std::string ten(10, '&');
    // After the first row, each descriptor spoils one thing and keeps the rest valid, so the code
    // can be traced to a single check. Where the decimals differ, the head says 01 while ###,##
    // has two places, and the variable has five characters for the five # so that its length is
    // not at fault. The first row is 35 blanks, one short of head and blank area together.
    const std::vector<row> rows = {
        {"35 characters", std::string(35, ' '), 3, "", rt_bad_descriptor},
        {"lower-case kind", rt("b050700NNNJIAN N", ten), 3, "", rt_bad_kind},
        {"unknown kind", rt("X050700NNNJIAN N", ten), 3, "", rt_bad_kind},
        {"row 11 of 10", rt("B110700NNNJIAN N", ten), 3, "", rt_bad_row},
        {"column 41 of 40", rt("B054100NNNJIAN N", ten), 3, "", rt_bad_column},
        {"form 1, variable of 9 for 10", rt("E050700NNNJIAN N", ten), 1, "123456789", rt_bad_length},
        {"decimals above width", rt("E050705NNNJIAN N", "###"), 4, "", rt_decimals_too_many},
        {"form 2, decimals differ", rt("E050701NNNJIAN N", "###,##"), 2, "12345", rt_decimals_differ},
        {"decimal character twice", rt("E050702NNNJIAN N", "#,#,##"), 4, "", rt_decimal_twice},
        {"negatives X", rt("E050702XNNJIAN N", "###,##"), 4, "", rt_bad_negative},
        {"column 8 X", rt("B0507000XNJIAN N", ten), 3, "", rt_bad_blink},
        {"colour class X", rt("B050700NNXJIAN N", ten), 3, "", rt_bad_colour},
        {"enabled X", rt("B050700NNNXIAN N", ten), 3, "", rt_bad_enabled},
        {"column 11 X", rt("B050700NNNJXAN N", ten), 3, "", rt_bad_io_mark},
        {"case X", rt("B050700NNNJIXN N", ten), 3, "", rt_bad_case},
        {"any character X", rt("B050700NNNJIAX N", ten), 3, "", rt_bad_char_class},
        {"key digit X", rt("B050700NNNJIANXN", ten), 3, "", rt_bad_key_digit},
        {"leave when full X", rt("B050700NNNJIAN X", ten), 3, "", rt_bad_auto_leave},
        {"date picture with slashes", rt("E050700NNNJIAN N", "^^/^^/^^^^"), 4, "", rt_bad_descriptor},
        {"date digits in a text picture", rt("E050700NNNJIAN N", "&&^"), 3, "", rt_bad_descriptor},
    };
    for (const row& r : rows)
        EXPECT_EQ(r.code, parse(r.desc, r.form, r.var)) << r.what;
}

TEST_F(RtDesc, ChecksFollowTheColumnOrder)
{
    // A bad row is found before a bad kind, a bad kind before a bad flag.
    EXPECT_EQ(rt_bad_row, parse(rt("x990700XXXXXXXXX", "&"), 3));
    // The flags are as bad as before, but row 05 fits the window, so the lower-case kind is now
    // the first thing reported.
    EXPECT_EQ(rt_bad_kind, parse(rt("x050700XXXXXXXXX", "&"), 3));
    EXPECT_EQ(rt_bad_blink, parse(rt("E050700XXXXXXXXX", "&"), 3)) << "column 7 is not read in form 3";
}

TEST_F(RtDesc, ConvertsATextFieldColumnByColumn)
{
    ASSERT_EQ(0, parse(rt("E041400NNNJIAJ N", std::string(30, '&')), 3, "", 0, 7));
    // The result starts with row 04, column 14 and width 030. The width is counted from the 30
    // characters of the picture; the head has no column for it. Kind E becomes H in form 3, and
    // entry 0 with exit 7 becomes 000007, followed by the data type A.
    const std::string want = "041403000 NHNJIAJ" + std::string(11, ' ') + "N000007A00" + std::string(14, ' ') +
                             "014" + std::string(30, '&');
    EXPECT_EQ(want, runtime_desc_buffer);
    // Reading the result back shows that the converter and fld_desc_read agree on the positions.
    // The descriptor points straight into the buffer, so another parse would change it.
    field_desc d{runtime_desc_buffer.data(), nullptr};
    field_info info;
    ASSERT_EQ(1, fld_desc_read(d, info));
    EXPECT_EQ(4, info.row);
    EXPECT_EQ(14, info.column);
    EXPECT_EQ(30, info.width);
    EXPECT_EQ(field_kind_variable, info.kind);
    EXPECT_EQ(7, info.exit_routine);
}

TEST_F(RtDesc, FormsDecideKindTypeAndWhatIsCopied)
{
    struct row {
        int form;
        std::string desc;
        std::string var;
        char kind, type, negative, case_mode;
        int width, decimals;
        char key_units;
        char allowed;
    };
    // Forms 1 and 2 are given a variable and yield kind D, forms 3 and 4 yield H. The width counts
    // digit places: $.$$#,## has six $ and # characters, two of them behind the comma, which gives
    // 6 and 2. In the same way ^^.^^.^^^^ gives 8, and its type is D.
    const std::vector<row> rows = {
        {1, rt("E050700NNNJIGJ5N", "&&&") , "abc", 'D', 'A', ' ', 'G', 3, 0, ' ', ' '},
        {3, rt("E050700NNNJIGJ5N", "&&&"), "", 'H', 'A', ' ', 'G', 3, 0, '5', ' '},
        {2, rt("E050702JNNJIGJ N", "$.$$#,##"), "123456", 'D', 'N', 'J', ' ', 6, 2, ' ', ' '},
        {4, rt("E050702NNNJIGJ5N", "$.$$#,##"), "", 'H', 'N', 'N', ' ', 6, 2, '5', ' '},
        {4, rt("E050700NNNJIGJ N", "^^.^^.^^^^"), "", 'H', 'D', 'N', ' ', 8, 0, ' ', ' '},
        {3, "E050700NNNJIAJ NAB" + std::string(18, ' ') + "&&", "", 'H', 'A', ' ', 'A', 2, 0, ' ', 'A'},
        {4, "E050700NNNJIAJ NAB" + std::string(18, ' ') + "##", "", 'H', 'N', 'N', ' ', 2, 0, ' ', ' '},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.desc);
        // Stops at a failed parse, because the checks below would otherwise read whatever the
        // buffer happens to hold.
        ASSERT_EQ(0, parse(r.desc, r.form, r.var));
        const std::string& out = runtime_desc_buffer;
        EXPECT_EQ(r.kind, out[fd_kind]);
        EXPECT_EQ(r.type, out[fd_type]);
        EXPECT_EQ(r.negative, out[fd_negative]);
        // Text fields keep the case letter of the head; numeric and date fields get a blank
        // although the head says G or A.
        EXPECT_EQ(r.case_mode, out[fd_case]);
        EXPECT_EQ(r.width, std::stoi(out.substr(fd_width, 3)));
        EXPECT_EQ(r.decimals, std::stoi(out.substr(fd_decimals, 2)));
        // The key digit 5 is dropped in form 1 and kept in forms 3 and 4.
        EXPECT_EQ(r.key_units, out[fd_key_units]);
        // The last two descriptors carry AB in columns 16 and 17. The text form copies it, the
        // numeric form leaves the place blank.
        EXPECT_EQ(r.allowed, out[fd_allowed1]);
    }
}

TEST_F(RtDesc, LowerCaseFlagsAreAcceptedAndStoredUpperCase)
{
    ASSERT_EQ(0, parse(rt("C010200nnijikn n", "&Gro\xE1"), 3));
    const std::string& out = runtime_desc_buffer;
    // The empty std::string in front makes each + append a character; adding the chars directly
    // would sum their integer codes.
    EXPECT_EQ("NIJIKNN", std::string() + out[fd_blink] + out[fd_colour] + out[fd_enabled] + out[fd_io_mark] +
                             out[fd_case] + out[fd_char_class] + out[fd_auto_leave]);
    EXPECT_EQ('C', out[fd_kind]);
    EXPECT_EQ(1, std::stoi(out.substr(fd_width, 3))) << "a check box is one position wide";
    field_desc d{runtime_desc_buffer.data(), nullptr};
    EXPECT_STREQ("Groß"_cp850, fld_caption(d)) << "the caption follows the picture's first character";
    // The kind is stricter than the flags: a lower-case c is refused.
    EXPECT_EQ(rt_bad_kind, parse(rt("c010200NNNJIAK N", "&x"), 3));
}

TEST_F(RtDesc, ShortestDescriptorHasAnEmptyPicture)
{
    // Head and blank area alone make 36 characters, which is enough. With no picture to count, the
    // width comes out as 000.
    ASSERT_EQ(0, parse(rt("E050700NNNJIAJ N", ""), 3));
    EXPECT_EQ(static_cast<size_t>(fd_picture), runtime_desc_buffer.size());
    EXPECT_EQ("000", runtime_desc_buffer.substr(fd_width, 3));
}

TEST_F(RtDesc, RowsAndColumnsUpToTheWindowEdge)
{
    EXPECT_EQ(0, parse(rt("B104000NNNJIAN N", "&"), 3)) << "row 10 and column 40 of a 10 x 40 window";
    EXPECT_EQ(rt_bad_row, parse(rt("B114000NNNJIAN N", "&"), 3));
    current_level = 0;
    screen_rows = 25;
    screen_cols = 80;
    EXPECT_EQ(0, parse(rt("B258000NNNJIAN N", "&"), 3)) << "level 0 takes the screen's size";
    EXPECT_EQ(rt_bad_column, parse(rt("B258100NNNJIAN N", "&"), 3));
}

TEST_F(RtDesc, DatePicturesAndTodaysDate)
{
    for (const char* p : {"^^.^^.^^", "^^^^.^^.^^", "^^.^^.^^^^"})
        EXPECT_EQ(0, parse(rt("E050700NNNJIAN N", p), 4)) << p;
    EXPECT_EQ(rt_bad_descriptor, parse(rt("E050700NNNJIAN N", "^^.^^.^^^"), 4));
    // Kind S takes a date picture even in form 3, where an E field with ^ is refused. The head
    // asks for J as enabled and the call passes routines 5 and 6; the conversion overrides both.
    ASSERT_EQ(0, parse(rt("S050700NNNJIAN N", "^^.^^.^^^^"), 3, "", 5, 6));
    const std::string& out = runtime_desc_buffer;
    EXPECT_EQ('N', out[fd_enabled]) << "today's date is shown only";
    EXPECT_EQ("000000N", out.substr(fd_entry, 7)) << "no routines, data type N";
}

TEST_F(RtDesc, NumericFormsReadTheDecimalPositionsAfterTheDecimalCharacter)
{
    // The picture has 1 + 3 + 3 + 2 = 9 digit places, matching the nine characters of the
    // variable. 00902 is the width 009 followed by the decimals 02.
    EXPECT_EQ(0, parse(rt("E050702NNNJIAN N", "$.$$$.$$#,##"), 2, "123456789"));
    EXPECT_EQ("00902", runtime_desc_buffer.substr(fd_width, 5));
    EXPECT_EQ(rt_bad_length, parse(rt("E050702NNNJIAN N", "$.$$$.$$#,##"), 2, "12345678"));
    // The head says 01 and the picture has two places, a pair that form 2 refuses with
    // rt_decimals_differ.
    EXPECT_EQ(0, parse(rt("E050701NNNJIAN N", "###,##"), 4)) << "form 4 does not compare the decimals";
}

} // namespace
