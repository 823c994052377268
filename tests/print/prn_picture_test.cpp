// Pictures on paper: printed at a raster position into a real PDF file,
// recorded as "@P" with their own size at the printer's resolution, and
// replayed stretched to their recorded size on a printer of another
// resolution.
#include "tests/print/print_fixture.h"

#include "plat/icon_file.h"
#include "print/printer/prn_picture.h"
#include "print/printer/prn_raster.h"
#include "print/printer/rec_replay.h"
#include "tests/support/pdf_tools.h"
#include "win/gobj_picture.h"
#include "win/img_cache.h"
#include "win/img_dib.h"

namespace print_test {
namespace {

using namespace wolm;

// A printer of 300 dots per inch.
class device_300 : public fake_device {
public:
    using fake_device::fake_device;
    // Changes the resolution alone; the rest of the fake's capabilities stay. At 300 dots per inch
    // a pixel is 1440 / 300 = 4.8 twips.
    plat::print_caps caps() const override
    {
        plat::print_caps c = fake_device::caps();
        c.dpi_x = c.dpi_y = 300;
        return c;
    }
};

// Has the signature prn_device_factory expects; the printer is ignored, and the page set-up goes
// to the device.
std::unique_ptr<plat::PrintDevice> make_300(const printer_info&, const plat::print_page_setup& s)
{
    return std::make_unique<device_300>(s);
}

// Gives each test a red bitmap of 40 x 20 pixels in a file. The picture cache is emptied before
// and after, so a picture loaded by one test is not served to another.
class PictureOnPaper : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        __img_cache_purge(nullptr);
        plat::pixel_image p;
        p.resize(40, 20, plat::make_rgb(220, 0, 0));
        dib_block dib = __img_bitmap_to_dib(p);
        picture = dir.file("stempel.bmp");
        // A fatal failure here keeps the test body from running without its picture.
        ASSERT_EQ(__img_save_dib(&dib, picture), 0);
    }
    void TearDown() override
    {
        __img_cache_purge(nullptr);
        PrintTest::TearDown();
    }
    std::string picture;
};

TEST_F(PictureOnPaper, PrintedIntoAPdfAtItsPlaceAndSize)
{
    wolm::prn_device_factory = prn_make_device;
    const std::string pdf = dir.file("bild.pdf");
    printer_name = pdf;
    // Ten cells by four lines of the page's raster.
    EXPECT_EQ(__lprint_picture(3, 5, 4, 10, 1, picture), 0);
    plat::pixel_image blue;
    blue.resize(8, 8, plat::make_rgb(0, 0, 220));
    dib_block dib = __img_bitmap_to_dib(blue);
    ASSERT_EQ(__img_save_dib(&dib, dir.file("blau.bmp")), 0);
    EXPECT_EQ(__lprint_picture(8, 25, 2, 2, 1, dir.file("blau.bmp")), 0);  // 20 cells right, 5 lines down
    // A file that cannot be loaded is reported by the return value, and the document still has its
    // one page.
    EXPECT_EQ(__lprint_picture(9, 5, 1, 1, 1, dir.file("fehlt.bmp")), gobj_picture_not_loaded);
    const prn_job& job = lprint();
    // Taken before the close, which removes the job that the reference points to.
    const double cell = prn_raster_cell_width(job), line = prn_raster_line_height(job);
    // The PDF has to be finished before the tools below read it.
    prn_close_lprint();
    ASSERT_EQ(test_support::pdf_pages(pdf), 1);
    const std::string list = test_support::run_tool({"pdfimages", "-list", pdf});
    // The picture is embedded with its own 40 x 20 pixels; the stretching is left to its placement
    // on the page.
    EXPECT_NE(list.find("   40    20 "), std::string::npos) << list;
    test_support::pdf_page_png(pdf, 1, 72, dir.file("seite"));
    plat::pixel_image page;
    ASSERT_TRUE(plat::load_picture_file(dir.file("seite.png"), page, 0));
    // The edges start at the opposite extremes so that the first red pixel replaces them all;
    // right stays -1 if none is found.
    int left = page.width, top = page.height, right = -1, bottom = -1, blue_left = -1, blue_top = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const plat::colour c = page.at(x, y);
            // The limits leave room for edge pixels mixed with the white paper, while pure red
            // (220) and blue (220) still pass.
            if (plat::red_of(c) > 180 && plat::green_of(c) < 60) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
            // The scan goes row by row, so the first blue pixel is the top left corner of the blue
            // square.
            if (blue_left < 0 && plat::blue_of(c) > 180 && plat::red_of(c) < 60) {
                blue_left = x;
                blue_top = y;
            }
        }
    ASSERT_GE(right, 0) << "no picture on the page";
    // 20 twips are a point, a pixel at 72 dots per inch.
    EXPECT_NEAR(right - left + 1, 10 * cell / 20, 2);
    EXPECT_NEAR(bottom - top + 1, 4 * line / 20, 2);
    // Columns 25 and 5 are 20 cells apart. With cells of 144 twips that would be 2880 twips, or
    // 144 pixels.
    EXPECT_NEAR(blue_left - left, 20 * cell / 20, 2);
    EXPECT_NEAR(blue_top - top, 5 * line / 20, 2);
}

TEST_F(PictureOnPaper, OwnSizeIsTheDevicesPixelsAndNeedsTheDriver)
{
    prn_job& job = lprint();
    EXPECT_EQ(__lprint_picture(2, 1, 0, 0, 0, picture), 0);
    EXPECT_EQ(device(job).entries("image"), (std::vector<std::string>{"image 40x20 of 40x20"}));
    // The setting is looked at on each call, so it also stops pictures for a job that is already
    // open.
    print_settings.print_via_windows = 0;
    EXPECT_EQ(__lprint_picture(2, 1, 0, 0, 0, picture), prn_not_through_driver);
    print_settings.print_via_windows = 1;
}

TEST_F(PictureOnPaper, RecordedWithItsOwnSizeAndReplayedStretchedElsewhere)
{
    wolm::prn_device_factory = make_300;
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    lprint();
    EXPECT_EQ(__lprint_picture(2, 3, 0, 0, 0, picture), 0);
    EXPECT_EQ(__lprint_picture(2, 3, 0, 0, 0, dir.file("fehlt.bmp")), gobj_picture_not_loaded);
    prn_close_lprint();
    const std::string text = read_file_bytes(dir.file("druck.dat"));
    // 40 x 20 pixels at 300 dots per inch are 192 x 96 twips.
    const std::string record = "@P 288 240 192 96 0 " + picture + "\r\n";
    EXPECT_NE(text.find(record), std::string::npos) << text;
    // A picture that failed to load must leave no record, or a replay would look for it again.
    EXPECT_EQ(text.find("fehlt"), std::string::npos);

    // The same picture recorded at 600 dots per inch, replayed at 300: stretched.
    print_settings.print_to_file = 0;
    const std::string file = dir.file("600.dat");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the replay opens it. 40 x 20 pixels at 600 dots per inch are the recorded 96 x 48 twips.
    std::ofstream(file, std::ios::binary) << "@S 0 0  600 600  -1\r\n@N 11885 16817  1 0 \r\n"
                                             "@P 1440 1440 96 48 0 "
                                          << picture << "\r\n";
    plat::test::script_dialogs(true);
    plat::test::dialog_answer a;
    a.kind = plat::test::dialog_kind::print;
    a.choose = true;
    a.paths = {dir.file("x.pdf")};
    plat::test::queue_dialog_answer(a);
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), 0);
    // The replay's job is closed by now, so the log is read from the copy kept in the fake's
    // static member.
    const std::vector<std::string>& log = fake_device::last_log;
    EXPECT_NE(std::find(log.begin(), log.end(), "image 96x48 of 40x20"), log.end());
    // Recorded at the printer's own resolution it keeps its own size.
    std::ofstream(file, std::ios::binary) << "@S 0 0  300 300  -1\r\n@N 11885 16817  1 0 \r\n"
                                             "@P 1440 1440 96 48 0 "
                                          << picture << "\r\n";
    // Each replay asks through the print dialog and uses up one scripted answer.
    plat::test::queue_dialog_answer(a);
    EXPECT_EQ(__rec_replay(file, 0, 0, 0, 1), 0);
    // With equal resolutions the recorded 96 x 48 is not used: the size comes from the pixels
    // again, 40 x 4.8 = 192 by 96.
    EXPECT_NE(std::find(fake_device::last_log.begin(), fake_device::last_log.end(), "image 192x96 of 40x20"),
              fake_device::last_log.end());
}

} // namespace
} // namespace print_test
