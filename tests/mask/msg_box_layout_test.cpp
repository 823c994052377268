// The message dialog's geometry: lines, wrapping, window size, button rows
// and places, and the button descriptor and option texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mask/field_desc.h"
#include "mask/msg_box_layout.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

namespace {

using namespace wolm;

// One cell per character: widths are character counts.
double one_per_char(std::string_view text, int, double) { return static_cast<double>(text.size()); }

// Baseline request that the tests alter one property at a time. As one_per_char ignores font and
// zoom, a text's width is its length, and the expected numbers can be worked out by hand for a
// screen of 80 by 25.
msg_box_request standard(std::string_view text, int buttons)
{
    msg_box_request q;
    q.text = text;
    q.separator = ';';
    q.button_count = buttons;
    q.font_class = 2;
    q.zoom = 1.1;
    q.button_height = 1.5;
    q.button_width = 12;
    q.screen_cols = 80;
    q.screen_rows = 25;
    q.measure = one_per_char;
    return q;
}

// Copies the views into strings so that the result can be compared with the expected vector.
std::vector<std::string> as_strings(const std::vector<std::string_view>& v)
{
    return std::vector<std::string>(v.begin(), v.end());
}

TEST(MsgBoxLines, EndsAtSeparatorAndCarriageReturn)
{
    struct line_case {
        std::string text;
        char separator;
        std::vector<std::string> lines;
    };
    // The cases fix three rules: "\r\n" counts as one line end while a lone "\n" stays in the
    // text; an empty text still gives one line, and a separator at the end adds an empty one; with
    // '\xFF' as separator, ';' is ordinary text.
    const line_case cases[] = {
        {"Daten wurden ge\x84ndert.;Sollen die ge\x84nderten Daten gespeichert werden ?", ';',
         {"Daten wurden ge\x84ndert.", "Sollen die ge\x84nderten Daten gespeichert werden ?"}},
        {"eins\r\nzwei\rdrei", ';', {"eins", "zwei", "drei"}},
        {"", ';', {""}},
        {"Satz; mit Semikolon\xFF", '\xFF', {"Satz; mit Semikolon", ""}},
        {"a\nb", ';', {"a\nb"}},
    };
    for (const line_case& c : cases)
        EXPECT_EQ(as_strings(msg_box_lines(c.text, c.separator)), c.lines) << c.text;
}

TEST(MsgBoxWrap, PiecesBreakAtTheLastFittingBreakCharacter)
{
    struct wrap_case {
        std::string text;
        int max_width;
        msg_piece_kind kind;
        std::string piece, rest;
    };
    // In the second case "aa bb cc" takes 8 cells and adding " dd" would make 11, over the limit
    // of 10, so the break falls at the blank after "cc". Without a usable break character the
    // piece is cut at exactly 10.
    const wrap_case cases[] = {
        {"kurz", 10, msg_piece_kind::whole, "kurz", ""},
        {"aa bb cc dd ee", 10, msg_piece_kind::broken, "aa bb cc", "dd ee"},  // blank dropped
        {"aaaa,bbbbbbbb", 10, msg_piece_kind::broken, "aaaa,", "bbbbbbbb"},    // comma kept
        {"aaaa.bbbbbbbb", 10, msg_piece_kind::broken, "aaaa.", "bbbbbbbb"},
        {"aaaa-bbbbbbbb", 10, msg_piece_kind::broken, "aaaa-", "bbbbbbbb"},
        {"aaaa;bbbbbbbb", 10, msg_piece_kind::broken, "aaaa;", "bbbbbbbb"},
        {"abcdefghijklmno", 10, msg_piece_kind::cut, "abcdefghij", "klmno"},
        {"abcdefghij-klmno", 10, msg_piece_kind::cut, "abcdefghij", "-klmno"},  // "abcdefghij-" is too wide
    };
    for (const wrap_case& c : cases) {
        const msg_piece p = msg_box_next_piece(c.text, c.max_width, one_per_char, 0, 1.0);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(std::string(p.text), c.piece) << c.text;
        EXPECT_EQ(std::string(p.rest), c.rest) << c.text;
    }
}

TEST(MsgBoxWrap, BreakSearchStartsAtPosition400)
{
    // A blank beyond position 400 is not a break position even when the
    // piece before it would fit.
    const std::string far_blank = std::string(420, 'a') + " " + std::string(29, 'b');
    // Both texts are 450 characters long, so neither fits whole into 430. Here the blank sits at
    // index 420, where a 420-cell piece would fit, yet the text is cut at 430. In the second text
    // the blank at index 400 is still found.
    const msg_piece p1 = msg_box_next_piece(far_blank, 430, one_per_char, 0, 1.0);
    EXPECT_EQ(p1.kind, msg_piece_kind::cut);
    EXPECT_EQ(p1.text.size(), 430u);
    const std::string near_blank = std::string(400, 'a') + " " + std::string(49, 'b');
    const msg_piece p2 = msg_box_next_piece(near_blank, 430, one_per_char, 0, 1.0);
    EXPECT_EQ(p2.kind, msg_piece_kind::broken);
    EXPECT_EQ(p2.text.size(), 400u);
}

TEST(MsgBoxLayout, OneShortLineMakesAFiveRowWindow)
{
    // The _cp850 literal turns the umlaut into one byte. In UTF-8 it would take two, and the text
    // would measure 37 instead of 36.
    const msg_box_layout l = msg_box_compute(standard("Soll der Datensatz gelöscht werden ?"_cp850, 2));
    ASSERT_EQ(l.result, 0);
    // Four of the 80 screen columns are kept free of text.
    EXPECT_EQ(l.max_width, 76);
    // The count starts at 1, so one piece gives 2. The height is three more than this, and the
    // last button row is one above the height: 2, 5 and 4 here.
    EXPECT_EQ(l.text_lines, 2);
    EXPECT_EQ(l.last_text_row, 2);
    EXPECT_EQ(l.height, 5);
    EXPECT_EQ(l.width, 38);  // the text (36 cells) + 2; the button row alone needs 31
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].row, 4);
    EXPECT_EQ(l.buttons[1].row, 4);
    // Neighbouring buttons start 15 columns apart, the button width of 12 plus a gap of 3.
    EXPECT_EQ(l.buttons[0].column, 6);
    EXPECT_EQ(l.buttons[1].column, 21);
}

TEST(MsgBoxLayout, ButtonCountsAndRows)
{
    struct row_case {
        int buttons;
        int screen_cols;
        int result, first_row, second_row, width, height;
    };
    // A row of n buttons needs 12n + 3(n - 1) + 4 columns: 16 for one, 61 for four, 121 for eight.
    // Eight therefore fit into 130 columns but are split four and four on 80, and the second row
    // adds two to the height. Nine are refused even on 200 columns, where their 136 would fit.
    const row_case cases[] = {
        {9, 200, msg_box_too_many, 0, 0, 0, 0},
        {8, 130, 0, 8, 0, 121, 5},
        {8, 80, 0, 4, 4, 61, 7},
        {7, 80, 0, 4, 3, 61, 7},
        {1, 80, 0, 1, 0, 16, 5},
        {2, 80, 0, 2, 0, 32, 5},  // 31 made even with the button width
    };
    for (const row_case& c : cases) {
        msg_box_request q = standard("Text", c.buttons);
        q.screen_cols = c.screen_cols;
        const msg_box_layout l = msg_box_compute(q);
        EXPECT_EQ(l.result, c.result) << c.buttons << " on " << c.screen_cols;
        // A refused request is checked by its result alone; the zeros in its row are not compared.
        if (c.result != 0)
            continue;
        EXPECT_EQ(l.first_row, c.first_row) << c.buttons;
        EXPECT_EQ(l.second_row, c.second_row) << c.buttons;
        EXPECT_EQ(l.width, c.width) << c.buttons;
        EXPECT_EQ(l.height, c.height) << c.buttons;
    }
}

TEST(MsgBoxLayout, SevenButtonsSplitFourAndThreeShiftedByHalfAButton)
{
    const msg_box_layout l = msg_box_compute(standard("Text", 7));
    ASSERT_EQ(l.result, 0);
    const int rows[] = {4, 4, 4, 4, 6, 6, 6};
    // The second row starts 7 columns after the first, half of the 15-column step rounded down: 3
    // + 7 = 10.
    const int columns[] = {3, 18, 33, 48, 10, 25, 40};
    ASSERT_EQ(l.buttons.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(l.buttons[i].row, rows[i]) << i;
        EXPECT_EQ(l.buttons[i].column, columns[i]) << i;
    }
    // The second row is centred under the first (within half a column).
    const double first_centre = (columns[0] + columns[3] + 12 - 1) / 2.0;
    // The first row covers columns 3 to 59 with its centre at 31, the second 10 to 51 with its
    // centre at 30.5. The rounding accounts for the half column allowed below.
    const double second_centre = (columns[4] + columns[6] + 12 - 1) / 2.0;
    EXPECT_LE(std::abs(first_centre - second_centre), 0.5);
}

TEST(MsgBoxLayout, TwoButtonsSplitIntoOnePerRowAreBothCentred)
{
    msg_box_request q = standard("", 2);
    q.button_width = 37;  // one row would take 81 columns
    const msg_box_layout l = msg_box_compute(q);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.first_row, 1);
    EXPECT_EQ(l.second_row, 1);
    // Equal columns show that the shift by half a step is left out when both rows hold the same
    // number of buttons.
    EXPECT_EQ(l.buttons[0].column, l.buttons[1].column);
    EXPECT_LT(l.buttons[0].row, l.buttons[1].row);
}

TEST(MsgBoxLayout, TooWideEvenInTwoRows)
{
    msg_box_request q = standard("Text", 3);
    // Any split of three buttons into two rows leaves at least two in one row, which needs 2 * 40
    // + 3 + 4 = 87 columns, more than the screen's 80.
    q.button_width = 40;
    EXPECT_EQ(msg_box_compute(q).result, msg_box_too_wide);
}

TEST(MsgBoxLayout, LongLinesWrapIntoMoreRows)
{
    // 100 characters of five-letter words: 76 fit on the first row.
    std::string text;
    while (text.size() < 100)
        text += "wort ";
    // Twenty words of five characters make exactly 100, so the text ends in a blank.
    text.resize(100);
    const msg_box_layout l = msg_box_compute(standard(text, 2));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.text_lines, 3);     // 1 + two pieces
    // Fifteen words without their last blank take 74 cells and a sixteenth would make 79, over 76.
    // The remaining 25 characters form the second piece.
    EXPECT_EQ(l.widest, 74);        // "wort wort ... wort" up to the last fitting blank
    EXPECT_EQ(l.height, 6);
    // A word longer than a line counts the rows it is cut into, and what
    // follows it on its line the rows that takes.
    const msg_box_layout cut = msg_box_compute(standard(std::string(160, 'x'), 1));
    ASSERT_EQ(cut.result, 0);
    EXPECT_EQ(cut.text_lines, 4);   // 1 + pieces of 76, 76 and 8
    EXPECT_EQ(cut.widest, 76);
    const msg_box_layout followed = msg_box_compute(standard(std::string(100, 'x') + " " + std::string(70, 'y'), 1));
    ASSERT_EQ(followed.result, 0);
    // After the cut at 76, the remaining 24 + 1 + 70 = 95 characters are still too wide, so that
    // rest breaks at its blank.
    EXPECT_EQ(followed.text_lines, 4);  // 1 + 76 x, then 24 x, then the 70 y
}

TEST(MsgBoxLayout, PictureAtTheLeftTakesItsColumns)
{
    msg_box_request q = standard("Fehler", 1);
    q.has_picture = true;
    q.picture_loaded = true;
    q.picture_width = 32;
    q.picture_height = 32;
    q.cell_width = 8;
    q.cell_height = 16;
    msg_box_layout l = msg_box_compute(q);
    ASSERT_EQ(l.result, 0);
    // The picture is 32 / 8 = 4 cells wide and takes two columns more than that. These 6 come off
    // the usual 76, leaving 70 for the text.
    EXPECT_EQ(l.pic_cols, 6);
    EXPECT_DOUBLE_EQ(l.pic_exact, 4.0);
    EXPECT_EQ(l.max_width, 70);
    EXPECT_EQ(l.width, 16);  // the button row is wider than picture and text
    // The one piece of text would give 2, so here the picture's height decides.
    EXPECT_EQ(l.text_lines, 3);  // as tall as the picture
    // A picture that cannot be read still reserves five columns.
    q.picture_loaded = false;
    // Only the load flag changes, so the picture size still in the request must not count: 76 - 5
    // = 71.
    l = msg_box_compute(q);
    EXPECT_EQ(l.pic_cols, 5);
    EXPECT_EQ(l.max_width, 71);
}

TEST(MsgBoxLayout, PictureAboveMovesTheTextDown)
{
    msg_box_request q = standard("Fehler", 1);
    q.has_picture = true;
    q.picture_above = true;
    q.picture_loaded = true;
    q.picture_width = 32;
    q.picture_height = 64;
    q.cell_width = 8;
    q.cell_height = 16;
    const msg_box_layout l = msg_box_compute(q);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.max_width, 76);   // the text has the whole width
    // Integer division gives 64 / 17 = 3, hence 4 picture rows. With the starting 1 and the line
    // of text that makes 6.
    EXPECT_EQ(l.text_lines, 6);   // picture rows 64 / 17 + 1, then the line
    EXPECT_EQ(l.height, 9);
    EXPECT_EQ(l.buttons[0].row, 8);
}

TEST(MsgBoxLayout, ErrorBoxFormAddsAnEmptyLine)
{
    // The '\xFF' at the end closes the first line and leaves an empty second one, so the count is
    // 1 + 2 = 3. The ';' does not split the text because the separator is replaced below.
    msg_box_request q = standard("Satz; mit Semikolon\xFF", 1);
    q.separator = '\xFF';
    q.zoom = 1.01;
    q.has_picture = true;  // not readable: five columns
    const msg_box_layout l = msg_box_compute(q);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.text_lines, 3);
    EXPECT_EQ(l.height, 6);
    EXPECT_EQ(l.buttons[0].row, 5);
}

TEST(MsgBoxOptions, StyleEntriesAndHeights)
{
    struct option_case {
        std::string style;
        double height;
        std::string text;
    };
    // Styles outside the known digits fall back to 00, and a leading '@' is dropped so that the
    // rest serves as the name. The height is cut to three decimals, not rounded: 1.23456 becomes
    // 1.234, not 1.235. Heights of 0.4 and 10.0 are not accepted and become 1.
    const option_case cases[] = {
        {"1", 1.5, "WOLM_TYPE_01;1.5;;;J;J;L;A;"},
        {"5", 2.0, "WOLM_TYPE_05;2;;;J;J;L;A;"},
        {"7", 1.5, "WOLM_TYPE_00;1.5;;;J;J;L;A;"},
        {"x", 1.5, "WOLM_TYPE_00;1.5;;;J;J;L;A;"},
        {"", 1.5, "WOLM_TYPE_00;1.5;;;J;J;L;A;"},
        {"@ok.ico", 1.5, "ok.ico;1.5;;;J;J;L;A;"},
        {"2", 1.23456, "WOLM_TYPE_02;1.234;;;J;J;L;A;"},
        {"0", 0.4, "WOLM_TYPE_00;1;;;J;J;L;A;"},
        {"0", 10.0, "WOLM_TYPE_00;1;;;J;J;L;A;"},
    };
    for (const option_case& c : cases)
        EXPECT_EQ(msg_box_option_text(c.style, c.height), c.text) << c.style << " " << c.height;
}

TEST(MsgBoxOptions, ButtonDescriptorReadsAsAPushbutton)
{
    // field_desc holds a plain pointer into this string, so the string has to be writable and must
    // outlive d.
    std::string text = msg_box_button_desc(4, 18, 12);
    // The picture takes one '&' per cell of width, here 12, and the other 55 characters do not
    // depend on it.
    EXPECT_EQ(text.size(), 67u);
    field_desc d;
    d.text = text.data();
    field_info f;
    ASSERT_EQ(fld_desc_read(d, f), 1);
    EXPECT_EQ(f.row, 4);
    EXPECT_EQ(f.column, 18);
    EXPECT_EQ(f.width, 12);
    EXPECT_EQ(f.kind, field_kind_button);
    EXPECT_EQ(f.colour, 'M');
    EXPECT_TRUE(f.enabled);
    EXPECT_EQ(f.entry_routine, 0);
    EXPECT_EQ(f.exit_routine, 1);
    EXPECT_EQ(f.data_type, 'A');
    EXPECT_EQ(std::string(f.picture), std::string(12, '&'));
    // The column also stands as two digits straight after the two-digit row; this checks those
    // characters themselves, apart from the value fld_desc_read returned.
    EXPECT_EQ(text.substr(2, 2), "18");
}

TEST(MsgBoxOptions, CaptionPieces)
{
    EXPECT_EQ(msg_box_piece("&Ja;&Nein;&Abbrechen", ';', 0), "&Ja");
    EXPECT_EQ(msg_box_piece("&Ja;&Nein;&Abbrechen", ';', 2), "&Abbrechen");
    // Pieces count from 0, so index 2 lies past the end of a two-piece text and gives an empty
    // string instead of an error.
    EXPECT_EQ(msg_box_piece("1;2", ';', 2), "");
}

} // namespace
