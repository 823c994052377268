// The printer drawing context on the PDF writer: text stays text, pages
// take their own orientation, fonts measure in twips, and the faces of the
// other desktop find their stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "plat/print_device.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PrintDevice, APdfKeepsItsTextAndItsPageOrientations)
{
    test_support::TempDir dir;
    const std::string pdf = dir.file("seiten.pdf");
    auto dc = plat::open_print_pdf(pdf, {});
    ASSERT_NE(dc, nullptr);
    const plat::print_caps portrait = dc->caps();
    // One unit is a twip, a twentieth of a point, so coordinates of 1440 lie one inch from the
    // edge.
    EXPECT_EQ(portrait.dpi_x, 1440);
    EXPECT_GT(portrait.pixels_y, portrait.pixels_x);
    // A width of 210 mm gives about 11906 units; the tolerance of 60 is roughly one millimetre.
    EXPECT_NEAR(portrait.pixels_x, portrait.size_mm_x * 1440 / 25.4, 60);
    ASSERT_TRUE(dc->start_doc("Test"));
    ASSERT_TRUE(dc->start_page());
    // The literal is split after \xDF because the following "e" would otherwise be read as a
    // further hex digit.
    dc->text_out(1440, 1440, "Gr\xFC\xDF" "e \x80 5");  // Windows code page
    dc->end_page();
    // The setup is changed between two pages and applies from the next one; the finished first
    // page stays upright, as the page sizes below confirm.
    dc->set_page_setup({2, 0});
    EXPECT_GT(dc->caps().pixels_x, dc->caps().pixels_y);
    ASSERT_TRUE(dc->start_page());
    dc->text_out(1440, 1440, "quer");
    dc->end_page();
    EXPECT_TRUE(dc->end_doc());
    const std::string text = test_support::pdf_text(pdf);
    EXPECT_NE(text.find("Grüße € 5"), std::string::npos) << text;
    EXPECT_NE(text.find("quer"), std::string::npos) << text;
    const std::string info = test_support::pdf_info(pdf);
    // Sizes are in points: A4 is 595 by 842, and the landscape page has them exchanged.
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  842 x 595"), std::string::npos) << info;
}

// Ending a document without pages succeeds, yet no file may appear.
TEST(PrintDevice, ADocumentWithoutPagesWritesNothing)
{
    test_support::TempDir dir;
    auto dc = plat::open_print_pdf(dir.file("leer.pdf"), {});
    ASSERT_TRUE(dc->start_doc("Test"));
    EXPECT_TRUE(dc->end_doc());
    EXPECT_FALSE(std::filesystem::exists(dir.file("leer.pdf")));
    auto nowhere = plat::open_print_pdf(dir.file("fehlt/x.pdf"), {});
    // A missing folder is not reported by start_doc but by start_page, and drawing after that
    // fails too.
    ASSERT_TRUE(nowhere->start_doc("Test"));
    EXPECT_FALSE(nowhere->start_page());
    EXPECT_FALSE(nowhere->text_out(0, 0, "x"));
}

// The PDF print file: the user's only, and never written through a link
// planted at its name (what the link points at keeps its bytes).
TEST(PrintDevice, APdfIsTheUsersOnlyAndNeverWrittenThroughALink)
{
    test_support::TempDir dir;
    namespace fs = std::filesystem;
    test_support::write_file_bytes(dir.file("outside.txt"), "not the program's");
    fs::create_symlink(dir.file("outside.txt"), dir.file("Druck.pdf"));
    // With this mask a plainly created file would be readable by everyone, so the owner-only check
    // below cannot pass by the tester's own settings. The mask belongs to the whole process and is
    // put back afterwards.
    const mode_t kept = ::umask(022);
    auto dc = plat::open_print_pdf(dir.file("Druck.pdf"), {});
    ASSERT_TRUE(dc->start_doc("Test"));
    ASSERT_TRUE(dc->start_page());
    dc->text_out(1440, 1440, "Antrag");
    dc->end_page();
    EXPECT_TRUE(dc->end_doc());
    ::umask(kept);
    EXPECT_EQ(test_support::read_file_bytes(dir.file("outside.txt")), "not the program's");
    // The link itself has been replaced by a regular file.
    EXPECT_FALSE(fs::is_symlink(dir.file("Druck.pdf")));
    EXPECT_EQ(fs::status(dir.file("Druck.pdf")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(test_support::pdf_text(dir.file("Druck.pdf")).find("Antrag"), std::string::npos);
    // Nothing else is left beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        files += e.path().filename() != "outside.txt" ? 1 : 0;
    // Only the PDF may be counted; a temporary file left behind would make it two.
    EXPECT_EQ(files, 1);
}

TEST(PrintDevice, FontsMeasureInTwipsAndFindTheirStandIns)
{
    test_support::TempDir dir;
    auto dc = plat::open_print_pdf(dir.file("f.pdf"), {});
    const plat::print_font_metrics standard = dc->metrics();
    EXPECT_TRUE(standard.fixed_pitch);
    // 12 points of 20 twips each make 240, measured on the font in force before any is selected.
    EXPECT_EQ(standard.height - standard.internal_leading, 240) << "12 points";
    plat::print_font_request r;
    r.face = "Courier New";
    r.height = 240;
    // 144 twips are a tenth of an inch, the pitch of ten characters per inch; the check below
    // takes the mean over ten letters.
    r.width = 144;
    dc->select_font(dc->create_font(r));
    const plat::print_font_metrics m = dc->metrics();
    EXPECT_LE(m.height, 240);
    EXPECT_GE(m.height, 230);
    EXPECT_NEAR(dc->text_width("MMMMMWWWWW") / 10.0, 144, 3);
    // A name in other letter case and with its last letter cut off still has to find a serif face;
    // which of the two depends on the installed fonts.
    r.face = "times New Roma";
    r.width = 0;
    r.weight = 700;
    dc->select_font(dc->create_font(r));
    const std::string face = dc->face();
    EXPECT_TRUE(face == "Liberation Serif" || face == "DejaVu Serif") << face;
    EXPECT_FALSE(dc->metrics().fixed_pitch);
    r.face = "Keine Schrift dieses Namens";
    // An unknown face gives 0 instead of a substitute.
    EXPECT_EQ(dc->create_font(r), 0);
}

} // namespace
