// Field descriptors: the column table read from descriptors as the masks
// declare them, the edge readings of blanks, and the caption beside the text.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mask/field_desc.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

// A writable copy of a descriptor literal, as a builder holds it.
struct desc_text {
    // The range runs one past strlen so that the terminator is copied too. d.text points into this
    // object's own buffer, so a copied desc_text would still point at the buffer of the original.
    explicit desc_text(const char* s) : buffer(s, s + std::strlen(s) + 1) { d.text = buffer.data(); }
    std::vector<char> buffer;
    field_desc d;
};

std::string fixture(const char* name)
{
    return test_support::tests_dir() + "/mask/fixtures/" + name;
}

} // namespace

TEST(FieldDesc, ReadsEveryColumnOfDeclaredFields)
{
    struct row {
        const char* text;
        int row, column, width, decimals;
        char kind, colour;
        bool enabled;
        char case_mode;
        const char* allowed;
        bool auto_leave;
        int entry, exit;
        char type;
        int file, key, style;
        const char* picture;
    };
    // Columns count from 0. In the first row "08" at 0 gives row 8, "001" at 4 width 1, 'D' at 11
    // the kind, "091" at 29 the entry routine, "08" at 36 the file and "015" at 52 column 15; the
    // picture starts at 55. Two blanks at 38 give style -1, while the fifth row has "0 " there and
    // gives 0.
    const row rows[] = {
        {"081500100 NDDJIGJAG        0J091000A08              015&", 8, 15, 1, 0, 'D', 'D', true, 'G', "AG", true,
         91, 0, 'A', 8, 0, -1, "&"},
        {"101700500NNDDJI            0J046000N03              017$$$$#", 10, 17, 5, 0, 'D', 'D', true, ' ', "", true,
         46, 0, 'N', 3, 0, -1, "$$$$#"},
        {"111700800NNDDJI            0J042000D03              017^^.^^.^^^^", 11, 17, 8, 0, 'D', 'D', true, ' ', "",
         true, 42, 0, 'D', 3, 0, -1, "^^.^^.^^^^"},
        {"040500100 NCNJIAJ           N000007A00              005&", 4, 5, 1, 0, 'C', 'N', true, 'A', "", false, 0, 7,
         'A', 0, 0, -1, "&"},
        {"010100900 NHDNIAJ           N000000A000             001&&&&&&&&&", 1, 1, 9, 0, 'H', 'D', false, 'A', "",
         false, 0, 0, 'A', 0, 0, 0, "&&&&&&&&&"},
        {"020300500 NDDNIAJ          0N000000A2411            003&&&&&", 2, 3, 5, 0, 'D', 'D', false, 'A', "", false, 0,
         0, 'A', 24, 0, 11, "&&&&&"},
        {"020200700 NBDJIAJ           N315316A00              002&&&&&&&", 2, 2, 7, 0, 'B', 'D', true, 'A', "", false,
         315, 316, 'A', 0, 0, -1, "&&&&&&&"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        desc_text t(r.text);
        field_info f;
        ASSERT_EQ(fld_desc_read(t.d, f), 1);
        EXPECT_EQ(f.row, r.row);
        EXPECT_EQ(f.column, r.column);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.decimals, r.decimals);
        EXPECT_EQ(f.kind, r.kind);
        EXPECT_EQ(f.colour, r.colour);
        EXPECT_EQ(f.enabled, r.enabled);
        EXPECT_EQ(f.case_mode, r.case_mode);
        EXPECT_STREQ(f.allowed, r.allowed);
        EXPECT_EQ(f.auto_leave, r.auto_leave);
        EXPECT_EQ(f.entry_routine, r.entry);
        EXPECT_EQ(f.exit_routine, r.exit);
        EXPECT_EQ(f.data_type, r.type);
        EXPECT_EQ(f.file_number, r.file);
        EXPECT_EQ(f.key_number, r.key);
        EXPECT_EQ(f.text_style, r.style);
        EXPECT_STREQ(f.picture, r.picture);
    }
}

TEST(FieldDesc, ColumnTwoFormAgreesWithThreeDigitColumnInEveryDeclaredDescriptor)
{
    std::ifstream in(fixture("mask_descriptors.txt"));
    ASSERT_TRUE(in.good());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        desc_text t(line.c_str());
        // A descriptor carries its column twice, as two digits and as three. The two can agree
        // only up to column 99, so a declared field further right would fail here.
        EXPECT_EQ(fld_desc_num(t.d, fd_column2, 2), fld_desc_num(t.d, fd_column, 3)) << line;
        ++count;
    }
    // The loop passes without comparing anything when the file yields no lines, so a lower bound
    // on the count catches an empty or cut-off fixture.
    EXPECT_GT(count, 250);
}

TEST(FieldDesc, StyleColumnsBlankAreDefaultAnythingElseIsANumber)
{
    // Columns 38-39: two blanks select the default style; "0 " is style 0.
    const char* base = "021100500 NDDNIAJ          0N000000A00              011&&&&&";
    // One blank does not select the default: "0 " reads as 0 and " 3" as 3, so a blank beside a
    // digit is passed over and only the pair of blanks gives -1.
    struct row {
        const char* style;
        int expected;
    } rows[] = {{"  ", -1}, {"0 ", 0}, {"11", 11}, {"07", 7}, {" 3", 3}};
    for (const row& r : rows) {
        std::string s = base;
        s[38] = r.style[0];
        s[39] = r.style[1];
        desc_text t(s.c_str());
        field_info f;
        ASSERT_EQ(fld_desc_read(t.d, f), 1);
        EXPECT_EQ(f.text_style, r.expected) << "'" << r.style << "'";
    }
}

TEST(FieldDesc, AllowedCharactersJoinBothListsAndDropOnlyTrailingBlanks)
{
    std::string s = "081500100 NDDJIGJ          0J091000A08              015&";
    // The two lists act as one run of twenty characters that is cut only at its end. "AB" with
    // eight blanks and then "C" gives eleven characters, while the same eight blanks are dropped
    // when the second list is empty.
    struct row {
        const char* first;   // columns 17-26
        const char* second;  // columns 42-51
        const char* expected;
    } rows[] = {
        {"AG        ", "          ", "AG"},
        {"A G       ", "          ", "A G"},           // an inner blank is allowed
        {"0123456789", "AB        ", "0123456789AB"},
        {"AB        ", "C         ", "AB        C"},  // blanks before later characters stay
        {"          ", "          ", ""},
    };
    for (const row& r : rows) {
        // Exactly ten bytes are copied and no terminator, so each literal above must be ten
        // characters long; a shorter one would put its zero byte into the descriptor and end the
        // text early.
        std::memcpy(&s[17], r.first, 10);
        std::memcpy(&s[42], r.second, 10);
        desc_text t(s.c_str());
        field_info f;
        ASSERT_EQ(fld_desc_read(t.d, f), 1);
        EXPECT_STREQ(f.allowed, r.expected);
    }
}

TEST(FieldDesc, ShortOrMissingTextIsRefusedAndReadsSafely)
{
    field_desc none;
    field_info f;
    EXPECT_EQ(fld_desc_read(none, f), 0);
    EXPECT_EQ(fld_desc_num(none, fd_row, 2), 0);
    EXPECT_EQ(fld_desc_char(none, fd_kind), ' ');
    EXPECT_EQ(__fld_is_control(nullptr), 0);
    EXPECT_EQ(__fld_is_control(&none), 0);
    // Seven characters end right after the width digits at 4 to 6. The width therefore still reads
    // as 1, while the column at 52 lies beyond the terminator and must give 0 instead of whatever
    // follows the buffer.
    desc_text shortened("0815001");
    EXPECT_EQ(fld_desc_read(shortened.d, f), 0);
    EXPECT_EQ(fld_desc_num(shortened.d, fd_width, 3), 1);
    EXPECT_EQ(fld_desc_num(shortened.d, fd_column, 3), 0);
}

TEST(FieldDesc, ControlKindsAndCaptionBesideTheText)
{
    std::string s = "040500100 NCNJIAJ           N000007A00              005&Bemerkung";
    for (char k : std::string("DMHSX")) {
        s[11] = k;
        desc_text t(s.c_str());
        EXPECT_EQ(__fld_is_control(&t.d), 0) << k;
    }
    for (char k : std::string("BPCORLIET")) {
        s[11] = k;
        desc_text t(s.c_str());
        EXPECT_EQ(__fld_is_control(&t.d), 1) << k;
    }
    s[11] = 'C';
    desc_text t(s.c_str());
    EXPECT_STREQ(fld_caption(t.d), "Bemerkung");
    char caption_text[] = "&Privat";
    // A caption object takes precedence over the text behind the picture, and its ampersand comes
    // back unchanged.
    str_obj caption{7, 7, caption_text};
    t.d.caption = &caption;
    EXPECT_STREQ(fld_caption(t.d), "&Privat");
    // With nothing behind the picture the result is an empty string and not null, which
    // EXPECT_STREQ tells apart.
    desc_text bare("040500100 NCNJIAJ           N000007A00              005&");
    EXPECT_STREQ(fld_caption(bare.d), "");
}
