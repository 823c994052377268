// Text, line graphics and rectangles on the pages of the LPRINT job, with
// a device of fixed metrics: 240 twips lines of 144 twips characters, an
// A4 page of 11885 x 16817 printable twips (82 columns, 70 rows).
#include "tests/print/print_fixture.h"

#include "print/printer/prn_entry.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_text.h"

namespace print_test {
namespace {

using namespace wolm;

// Sends bytes to the LPRINT job and compares what reaches the device, or the recorder's file, with
// positions worked out by hand. A test first calls lprint, which opens the job and sets the handle
// that out writes to; settings changed afterwards apply to later output. The fake device logs each
// call as a line of text, in twips, with x before y. The cursor and rectangle calls take the line
// before the column, counted from 1. Recorded output is read after prn_close_lprint.
int out(const std::string& text)
{
    return __win_outpri(lprint_handle, text.data(), static_cast<int>(text.size()));
}

using log_t = std::vector<std::string>;

TEST_F(PrintTest, LineFeedsAndFormFeedsMoveTheOutput)
{
    prn_job& job = lprint();
    // A line feed also goes back to the left margin, so CD starts at 0 and not behind AB.
    EXPECT_EQ(out("AB\nCD\fEF"), 1);
    fake_device& d = device(job);
    EXPECT_EQ(d.entries("text"), (log_t{"text 0 0 AB", "text 0 240 CD", "text 0 0 EF"}));
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(d.entries("endpage").size(), 1u);
    // The form feed ends the page; the next page waits for output.
    out("\f");
    EXPECT_EQ(d.pages, 2);
    out("G");
    EXPECT_EQ(d.pages, 3);
}

TEST_F(PrintTest, AFormFeedAfterTheReportsFormFeedMakesNoEmptyPage)
{
    prn_job& job = lprint();
    out("Seite 1");
    EXPECT_EQ(__rep_chr12(), 1);
    // The report has already ended the page, so the leading form feed is swallowed; otherwise
    // there would be three pages.
    out("\fSeite 2");
    EXPECT_EQ(device(job).pages, 2);
    EXPECT_EQ(device(job).entries("text").back(), "text 0 0 Seite 2");
}

TEST_F(PrintTest, RightAlignedTextEndsAtTheCellsRightEdge)
{
    prn_job& job = lprint();
    print_settings.print_right_align = 1;
    EXPECT_EQ(__gr_set_gridcursor(2, 5), 1);  // applied at the page start
    out("42");
    // Cell 5 ends at 5 x 144 = 720; the text is 288 wide.
    EXPECT_EQ(device(job).entries("text"), (log_t{"text 432 240 42"}));
}

TEST_F(PrintTest, TextWrapsCharacterExactlyOrIsDropped)
{
    prn_job& job = lprint();
    const std::string line(85, 'x');
    print_settings.print_no_wrap = 0;
    EXPECT_EQ(out(line), 1);
    // 11885 / 144 gives 82 whole characters; the other three go to the next line, and the result
    // is still 1.
    EXPECT_EQ(device(job).entries("text"), (log_t{"text 0 0 " + std::string(82, 'x'), "text 0 240 xxx"}));
    print_settings.print_no_wrap = 1;
    out("\n");
    // Dropping characters gives 0. The three too many are not printed anywhere, hence just one new
    // entry in the log.
    EXPECT_EQ(out(line), 0);
    EXPECT_EQ(device(job).entries("text").back(), "text 0 480 " + std::string(82, 'x'));
    EXPECT_EQ(device(job).entries("text").size(), 3u);
}

TEST_F(PrintTest, ACharacterWiderThanThePageEndsTheOutput)
{
    prn_job& job = lprint();
    print_settings.print_no_wrap = 0;
    print_settings.print_char_width = 20000;
    // Such a character fits on no line, so wrapping could go on without end; the output stops and
    // returns 0.
    EXPECT_EQ(out("WW"), 0);
    EXPECT_TRUE(device(job).entries("text").empty());
    print_settings.print_char_width = 0;
    print_settings.print_line_height = 0;
    // Line-drawing cells wider than the page end as well.
    raster_columns = 0;
    // Unlike the text above, this case returns 1.
    EXPECT_EQ(out("\xC4"), 1);
}

TEST_F(PrintTest, LineDrawingCharactersAreStrokesUnlessInAnsiMode)
{
    prn_job& job = lprint();
    out("\xB3\xC4");
    fake_device& d = device(job);
    // The strokes run through the middle of their cells: x = 72 in the first cell, y = 120 across
    // the second, from 144 to 288.
    EXPECT_EQ(d.entries("line"), (log_t{"line 72 0 72 240", "line 144 120 288 120"}));
    EXPECT_EQ(d.pen_width, 20);
    EXPECT_TRUE(d.entries("text").empty());
    print_settings.ansi_mode = 1;
    out("\n\xB3\xC4");
    EXPECT_EQ(d.entries("text"), (log_t{"text 0 240 \xB3\xC4"}));
    // A symbol face prints every byte as it stands.
    print_settings.ansi_mode = 0;
    print_settings.print_font_face = "Symbol";
    out("\n\xB3\x84");
    // 0x84 stays as it is here, while an ordinary face would get 0xE4.
    EXPECT_EQ(d.entries("text").back(), "text 0 480 \xB3\x84");
    EXPECT_EQ(d.entries("line").size(), 2u);
}

TEST_F(PrintTest, TextIsConvertedToTheWindowsCodePage)
{
    prn_job& job = lprint();
    out("\x84\x94\x81\xE1\x80");  // äöüß€ in code page 850
    // Four bytes change their codes; 0x80 stays, being the euro sign in Windows-1252 too.
    EXPECT_EQ(device(job).entries("text"), (log_t{"text 0 0 \xE4\xF6\xFC\xDF\x80"}));
}

TEST_F(PrintTest, OutsideTheRasterNothingPrints)
{
    prn_job& job = lprint();
    out("A");
    EXPECT_EQ(__gr_set_gridcursor(71, 1), -1);
    out("B\nC");
    // A valid position turns printing on again, at x = 1 x 144 and y = 2 x 240.
    EXPECT_EQ(__gr_set_gridcursor(3, 2), 1);
    out("D");
    EXPECT_EQ(device(job).entries("text"), (log_t{"text 0 0 A", "text 144 480 D"}));
}

TEST_F(PrintTest, LineGraphicsRecordsSplitAtTheMarginAndThePageBottom)
{
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    print_settings.print_no_wrap = 0;
    lprint();
    // The last line starts at 69 x 240 = 16560 and column 81 at 80 x 144 = 11520, which leaves
    // room for two cells of four. The rest wraps below the last line and so onto a new page.
    __gr_set_gridcursor(70, 81);
    out("\xC4\xC4\xC4\xC4");
    prn_close_lprint();
    const std::string text = read_file_bytes(dir.file("druck.dat"));
    const std::size_t first = text.find("@D 11520 16560 2 \xC4\xC4\r\n");
    // Searched from the first record on, so that only a page begun after it counts.
    const std::size_t page = text.find("@N", first);
    const std::size_t second = text.find("@D 0 0 2 \xC4\xC4\r\n");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(page, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_LT(page, second);

    // With print_no_wrap the cells beyond the margin are dropped.
    print_settings.print_no_wrap = 1;
    lprint();
    __gr_set_gridcursor(1, 81);
    // A different character from the first part, so a record left from there cannot match.
    out("\xCD\xCD\xCD");
    prn_close_lprint();
    const std::string again = read_file_bytes(dir.file("druck.dat"));
    EXPECT_NE(again.find("@D 11520 0 2 \xCD\xCD\r\n"), std::string::npos);
    EXPECT_EQ(again.find("\xCD\xCD\xCD"), std::string::npos);
}

TEST_F(PrintTest, FilledRectanglesInEveryUnit)
{
    prn_job& job = lprint();
    // The call still reports success.
    EXPECT_EQ(__gr_lpfillrect(1, 100, 200, 300, 400, 255, 255, 255), 1);
    EXPECT_TRUE(device(job).entries("fill").empty()) << "white fills nothing";
    __gr_lpfillrect(1, 100, 200, 300, 400, 255, 0, 0);
    __gr_lpfillrect(2, 10, 20, 1, 2, 0, 0, 255);
    __gr_lpfillrect(3, 10, 20, 1, 2, 0, 0, 255);
    __gr_lpfillrect(0, 2, 3, 1, 2, 0, 0, 255);
    // Unit 1 is twips, 2 points of 20 twips, 3 millimetres and 0 raster cells. 20 mm are 20 x 1440
    // / 25.4 = 1133.86, cut to 1133; column 3 starts at 2 x 144 = 288. The colour has red in the
    // high byte: 255 x 65536 = 16711680.
    EXPECT_EQ(device(job).entries("fill"),
              (log_t{"fill 200 100 400 300 16711680", "fill 400 200 40 20 255", "fill 1133 566 113 56 255",
                     "fill 288 240 288 240 255"}));
}

TEST_F(PrintTest, PageSizesInEveryUnit)
{
    lprint();
    EXPECT_EQ(__win_pageheight(1), 16817);
    EXPECT_EQ(__win_pageheight(2), 840);
    // Millimetres are unit 4 here but 3 for rectangles. 16817 twips are 296.6 mm, cut to 296.
    EXPECT_EQ(__win_pageheight(4), 296);
    EXPECT_EQ(__win_pageheight(7), 70);
    EXPECT_EQ(__win_pagewidth(1), 11885);
    EXPECT_EQ(__win_pagewidth(9), 82);
    // This is the width of the whole A4 sheet, 11905 twips, not the printable 11885.
    EXPECT_EQ(__win_pagewidth(3), 210 * 1440 * 10 / 254);
    // Three characters of 144 twips make 432 twips, or 21.6 points; the points are not rounded.
    EXPECT_DOUBLE_EQ(__gr_lplen(1, "abc", 0, 240, 144), 432.0);
    EXPECT_DOUBLE_EQ(__gr_lplen(2, "abc", 0, 240, 144), 21.6);
    print_settings.print_via_windows = 0;
    // Without the driver there is no page to measure: the sizes give -1, the length and the page
    // end give 0.
    EXPECT_EQ(__win_pageheight(1), -1);
    EXPECT_EQ(__gr_lplen(1, "abc", 0, 240, 144), 0.0);
    EXPECT_EQ(__rep_chr12(), 0);
}

TEST_F(PrintTest, OrientationChangesTakeEffectAtTheNextPage)
{
    prn_job& job = lprint();
    // The form feed ends the page before the setting changes, so the new orientation is applied
    // when "quer" starts the next one.
    out("hoch\f");
    print_settings.print_orientation = 2;
    out("quer");
    EXPECT_EQ(device(job).entries("setup"), (log_t{"setup 2 0"}));
    EXPECT_EQ(job.page_width, 16817);
    // A printer that reports no paper bins keeps its page set-up.
    __prn_set_printer("@Etiketten");
    print_settings.print_orientation = 0;
    prn_job& labels = lprint();
    out("a\f");
    print_settings.print_orientation = 2;
    out("b");
    EXPECT_TRUE(device(labels).entries("setup").empty());
}

} // namespace
} // namespace print_test
