// Replaying recorder files: into real PDF files (read back by poppler),
// page ranges, landscape pages, the results 7600 to 7604, and files that
// break the rules read safely.
#include "tests/print/print_fixture.h"

#include "print/printer/rec_reader.h"
#include "print/printer/rec_replay.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pdf_tools.h"

namespace print_test {
namespace {

using namespace wolm;
using namespace test_support;
using test_support::write_file_bytes;

// Replays recorder files built in memory and checks what the replay puts out. The page and
// document helpers write the @ records, write_file_bytes stores them, and a dialog answer is
// queued before __rec_replay runs, since the replay takes it during the call. The fixture selects
// the real PDF device, whose output is read back as page count, sizes and text. The tests that
// look at single drawing calls switch to the fake device first and search its log instead.
std::string page(int n, int orientation)
{
    // Only 2 gives a landscape page; other values give portrait.
    const bool landscape = orientation == 2;
    // The length field of the @T record is fixed at 7, which fits "Seite " and one digit, so n has
    // to stay between 1 and 9.
    return std::string(landscape ? "@N 16817 11885  2 0 \r\n" : "@N 11885 16817  1 0 \r\n") +
        "@F 0 192 240 0 0 F Courier New\r\n"
        "@C 0 0 0  255 255 255\r\n"
        "@G 144.00000 240 0 20 \r\n"
        "@T 1440 1440 0 1008 7 Seite " +
        std::to_string(n) + "\r\n";
}

// An @S record opens a document and each page adds its @N, so joining two of these texts gives a
// file with two documents. first_number lets the page numbers run on across them, so that a text
// found in the PDF names its page in the whole file.
std::string document(const std::vector<int>& orientations, int first_number = 1)
{
    std::string text = "@S 0 0  1440 1440  -1\r\n";
    for (std::size_t k = 0; k < orientations.size(); ++k)
        text += page(first_number + static_cast<int>(k), orientations[k]);
    return text;
}

// Answers the print dialog with a chosen PDF path. Left at 0 and 0, the range limits nothing and
// every page is printed.
plat::test::dialog_answer pdf_answer(const std::string& path, int first = 0, int last = 0)
{
    plat::test::dialog_answer a;
    a.kind = plat::test::dialog_kind::print;
    a.choose = true;
    a.paths = {path};
    a.first_page = first;
    a.last_page = last;
    return a;
}

class ReplayTest : public PrintTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, so the device factory chosen below is the one that stays
        // in force.
        PrintTest::SetUp();
        wolm::prn_device_factory = prn_make_device;  // real PDF files
        plat::test::script_dialogs(true);
    }
};

TEST_F(ReplayTest, ChosenPagesOfOneDocumentBecomeAPdf)
{
    const std::string file = dir.file("druck.dat");
    // Page 6 belongs to a second document and must show up neither in the dialog's range nor in
    // the PDF.
    write_file_bytes(file, document({1, 1, 1, 1, 1}, 1) + document({1}, 6));
    const std::string pdf = dir.file("Seiten.pdf");
    plat::test::queue_dialog_answer(pdf_answer(pdf, 2, 3));
    // Documents are counted from 0 here but from 1 in the title: first and last document 0 gives
    // "Dokument 1 drucken". The fourth argument asks for that title; with 0 it stays empty.
    EXPECT_EQ(__rec_replay(file, 0, 0, 1, 1), 0);
    const std::vector<plat::test::dialog_record>& asked = plat::test::dialog_records();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Dokument 1 drucken");
    EXPECT_EQ(asked[0].first_page, 1);
    // The range covers the chosen document alone, 1 to 5, not the six pages of the file.
    EXPECT_EQ(asked[0].last_page, 5);
    EXPECT_TRUE(asked[0].orientation_fixed);
    // Pages 2 to 3, both included.
    EXPECT_EQ(pdf_pages(pdf), 2);
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("Seite 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Seite 3"), std::string::npos) << text;
    for (const char* absent : {"Seite 1", "Seite 4", "Seite 5", "Seite 6"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The replay must leave neither its own flag nor an open LPRINT job behind, or later printing
    // would start from a wrong state.
    EXPECT_EQ(replay_active, 0);
    EXPECT_EQ(lprint_handle, -1);
}

TEST_F(ReplayTest, ALandscapePageBetweenPortraitPages)
{
    const std::string file = dir.file("druck.dat");
    write_file_bytes(file, document({1, 2, 1}));
    const std::string pdf = dir.file("quer.pdf");
    plat::test::queue_dialog_answer(pdf_answer(pdf));
    // Neither 1 nor 2, the orientations of the replayed pages, so a value left over from either
    // page would show in the last check.
    print_settings.print_orientation = 0;
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), 0);
    EXPECT_EQ(plat::test::dialog_records().at(0).title, "");
    const std::string info = pdf_info(pdf);
    // A4 in points; on page 2 width and height change places, and page 3 shows that the turn does
    // not last.
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    3 size:  595 x 842"), std::string::npos) << info;
    EXPECT_EQ(print_settings.print_orientation, 0) << "the settings are put back";
}

TEST_F(ReplayTest, AllDocumentsGoIntoOneOutput)
{
    const std::string file = dir.file("druck.dat");
    // Three documents of 2, 1 and 1 pages, numbered 1 to 4 throughout.
    write_file_bytes(file, document({1, 1}, 1) + document({1}, 3) + document({1}, 4));
    const std::string pdf = dir.file("alle.pdf");
    // One answer serves all three documents.
    plat::test::queue_dialog_answer(pdf_answer(pdf));
    EXPECT_EQ(__rec_replay(file, 0, 2, 1, 1), 0);
    EXPECT_EQ(plat::test::dialog_records().at(0).title, "Alle Dokumente drucken");
    // With several documents no page range is offered: last_page is 0 although four pages follow.
    EXPECT_EQ(plat::test::dialog_records().at(0).last_page, 0);
    EXPECT_EQ(pdf_pages(pdf), 4);
    const std::string text = pdf_text(pdf);
    for (const char* present : {"Seite 1", "Seite 2", "Seite 3", "Seite 4"})
        EXPECT_NE(text.find(present), std::string::npos) << present;
}

TEST_F(ReplayTest, FailuresHaveTheirResults)
{
    const std::string file = dir.file("druck.dat");
    // The file starts with a text record before any @S. It belongs to no document, and the count
    // below still finds one page.
    write_file_bytes(file, "@T 0 0 0 10 1 x\r\n" + document({1}));
    // Starts at a value no count can have, so the later 1 must have been written by the call.
    int pages = -1;
    EXPECT_EQ(__rec_count_pages(dir.file("fehlt.dat"), 0, pages), rec_file_missing);
    EXPECT_EQ(__rec_replay(dir.file("fehlt.dat"), 0, 0, 0, 1), rec_file_missing);
    EXPECT_EQ(__rec_count_pages(file, 0, pages), 0);
    EXPECT_EQ(pages, 1);
    // Index 1 lies just past the only document, which has index 0.
    EXPECT_EQ(__rec_replay(file, 1, 1, 0, 1), rec_no_document);
    // The failures so far were found before the user was asked anything.
    EXPECT_TRUE(plat::test::dialog_records().empty());
    // choose is not set, so this answer cancels the dialog.
    plat::test::dialog_answer cancel;
    cancel.kind = plat::test::dialog_kind::print;
    plat::test::queue_dialog_answer(cancel);
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), rec_dialog_cancelled);
    // Without the open flag the LPRINT job must exist: a printer layer
    // that cannot open it leaves no job.
    ch_set_printer(nullptr);
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 0), rec_no_job);
    EXPECT_EQ(replay_active, 0);
    EXPECT_EQ(print_settings.print_via_windows, 1);
}

TEST_F(ReplayTest, BrokenRecordsAreReadSafely)
{
    wolm::prn_device_factory = make_fake;
    const std::string file = dir.file("kaputt.dat");
    // A point and its separator take four bytes, so 1500 points make 5999 bytes, far more than the
    // 2047 a line may hold.
    std::string points;
    for (int k = 0; k < 1500; ++k)
        points += (k ? ";" : "") + std::to_string(k % 10) + "," + std::to_string(k % 7);
    write_file_bytes(file, "@S 100 200  1440 1440  -1\n@N 11885 16817  1 0 \n"
                           "@T 10 20 0 99 500 kurz\n"                    // a length past the line
                           "@T 10 40 1 300 3  ab\r\n"                    // right-aligned, text beginning with a blank
                           "@T 10 60 0 99" + std::string(3000, ' ') + "\n"  // a line past 2047 bytes
                           "@T 10 80 0 99 4 nach\r"                     // CR alone ends a line
                           "@Y 1 0 0 0 1 20 1500 5 5 1.0 1.0 " + points + "\n"
                           "@L 0 0 100 0 255 0 0\n"                     // a missing field reads as 0
                           "@I 50 50 0 1 20 0 0 0\n"
                           "@R 0 0  10 10  255 255 255 \n"
                           "@Q unknown letter\n"
                           "plain text line\n");
    plat::test::queue_dialog_answer(pdf_answer(dir.file("x.pdf")));
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), 0);
    const std::vector<std::string>& log = fake_device::last_log;
    // Looks for a whole log entry, so coordinates and text must match exactly.
    auto has = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) != log.end(); };
    // The @S record moves the origin to 100, 200: 10 + 100 = 110 and 20 + 200 = 220. The announced
    // length of 500 is cut to the four characters present.
    EXPECT_TRUE(has("text 110 220 kurz"));
    // Right-aligned, x is the right edge: 10 + 100 - 300 = -190. The blank before "ab" belongs to
    // the text.
    EXPECT_TRUE(has("text -190 240  ab"));
    EXPECT_TRUE(has("text 110 280 nach"));
    // The line holds about 500 points of the 1500 announced; they are drawn.
    int polygon_points = 0;
    // Takes the point count that follows the word in the entry. Without a polygon it stays 0 and
    // fails the lower bound.
    for (const std::string& e : log)
        if (e.rfind("polygon ", 0) == 0)
            polygon_points = std::stoi(e.substr(8));
    EXPECT_GT(polygon_points, 450);
    EXPECT_LE(polygon_points, 1024);
    EXPECT_TRUE(has("line 100 200 200 200"));
    EXPECT_TRUE(has("ellipse 150 250 1 1")) << "radius 0: a dot";
    // The file's only rectangle is white and must leave no fill in the log.
    for (const std::string& e : log)
        EXPECT_EQ(e.rfind("fill", 0), std::string::npos) << e;
}

// Numbers no recording holds (a font turned by 333333333 degrees, a
// coordinate of twenty digits) read as the largest a record may hold, so
// nothing computed from them overflows; the page is still drawn.
TEST_F(ReplayTest, NumbersBeyondAnyPageReadAsTheirBound)
{
    // This is 2^24 - 1, so even 128 such values add up within a 32-bit int.
    EXPECT_EQ(rec_number_limit, 16777215);
    // Each call takes the next field. Twenty digits overflow 64 bits too, and the plain 12 and -7
    // show that an overlong number is consumed whole and the next field still reads right.
    rec_fields f("@F 333333333 -99999999999999999999 12 99999999999999999999.5 -7");
    EXPECT_EQ(f.number(), rec_number_limit);
    EXPECT_EQ(f.number(), -rec_number_limit);
    EXPECT_EQ(f.number(), 12);
    EXPECT_EQ(f.decimal(), static_cast<double>(rec_number_limit));
    EXPECT_EQ(f.number(), -7);
    // A polygon's point in cells of a size beyond any page.
    const rec_polygon p = rec_read_polygon("@Y 4 255 0 0 1 20 1 0 0 99999999999999 2 99999999999999,-5e9");
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0], std::make_pair(-static_cast<int>(rec_number_limit), static_cast<int>(rec_number_limit)));

    wolm::prn_device_factory = make_fake;
    const std::string file = dir.file("riesig.dat");
    write_file_bytes(file, "@S 0 0  1440 1440  -1\n@N 11885 16817  1 0 \n"
                           "@F 0 240 288 333 333333333 F Courier New\n"
                           "@T 99999999999999999999 99999999999 0 99 4 weit\n"
                           "@T 10 20 0 99 4 nahe\n");
    plat::test::queue_dialog_answer(pdf_answer(dir.file("x.pdf")));
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), 0);
    const std::vector<std::string>& log = fake_device::last_log;
    // The ordinary text after the oversized font and coordinates is still drawn in its place.
    EXPECT_NE(std::find(log.begin(), log.end(), "text 10 20 nahe"), log.end());
}

} // namespace
} // namespace print_test
