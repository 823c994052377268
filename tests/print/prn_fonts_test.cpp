// Printer fonts: styles, rotation, fitting to the wanted line height and
// character width, and the cache of 20 fonts.
#include "tests/print/print_fixture.h"

#include "print/printer/prn_raster.h"

namespace print_test {
namespace {

using namespace wolm;

// Checks what the font selection asks of the printer device and what it gets back. Most tests open
// a job on a fake device, select a font and read the device's record through selected_request,
// which relies on job.dc being a fake_device and throws if the selected font is no longer held.
// The test on the real printer device reads the metrics from job.dc instead. The fake's static
// settings and its counter of fonts made drive the fitting and cache tests.
const plat::print_font_request& selected_request(prn_job& job)
{
    const auto& d = static_cast<const fake_device&>(*job.dc);
    return d.fonts.at(d.selected).request;
}

TEST_F(PrintTest, StylesAndRotationShapeTheFont)
{
    prn_job& job = open_job();
    struct row {
        int style, weight;
        bool italic, underline;
    };
    // Styles 0 to 7 combine 1 for bold, 2 for italic and 4 for underline, so 5 is bold and
    // underlined. Outside that range the font is plain: 9 has the bold bit set and still gets
    // weight 400.
    const row rows[] = {{0, 400, false, false}, {1, 700, false, false}, {2, 400, true, false},
                        {3, 700, true, false},  {5, 700, false, true},  {6, 400, true, true},
                        {7, 700, true, true},   {9, 400, false, false}, {-1, 400, false, false}};
    for (const row& r : rows) {
        __prn_select_font(job, "Arial", r.style, 240, 0, 0, 0);
        const plat::print_font_request& q = selected_request(job);
        EXPECT_EQ(q.weight, r.weight) << r.style;
        EXPECT_EQ(q.italic, r.italic) << r.style;
        EXPECT_EQ(q.underline, r.underline) << r.style;
    }
    // Trailing blanks of the face are cut, and 90 degrees become -900, as escapement counts tenths
    // of a degree the other way round.
    __prn_select_font(job, "Arial   ", 0, 240, 0, 0, 90);
    EXPECT_EQ(selected_request(job).escapement, -900);
    EXPECT_EQ(selected_request(job).face, "Arial");
    // Replays ask for the recorded character height.
    __prn_select_font(job, "Arial", 0, -192, 0, 0, 0);
    EXPECT_EQ(selected_request(job).height, -192);
    EXPECT_EQ(device(job).metrics().height, 240);
}

TEST_F(PrintTest, FittingFindsTheLargestFontWithinTheWantedSize)
{
    prn_job& job = open_job();
    fake_device::extra_height = 7;  // fonts come out 7 twips higher and 5 wider than asked
    fake_device::extra_width = 5;
    __prn_select_font(job, "Courier New", 0, 240, 144, 1, 0);
    // Asking for 232 gives a height of 239, asking for a width of 138 gives 143: the search ends
    // just below the wanted 240 and 144.
    const plat::print_font_metrics m = device(job).metrics();
    EXPECT_EQ(m.height + m.external_leading, 239);
    EXPECT_EQ(__prn_char_width(job), 143.0);

    // A font that cannot fit moves at most 50 twips from where it started.
    fake_device::extra_height = 80;
    fake_device::extra_width = 0;
    const int before = fake_device::made;
    __prn_select_font(job, "Courier New", 1, 240, 0, 1, 0);
    EXPECT_LE(fake_device::made - before, 28);
    // Fitting would need a request of 160, as 160 + 80 = 240. The search gives up long before, so
    // the font stays too high.
    EXPECT_GE(selected_request(job).height, 240 - 52);
    EXPECT_GT(device(job).metrics().height, 240);
}

TEST_F(PrintTest, FittingOnTheRealPrinterStaysWithinTheWantedSize)
{
    // The factory has to be set before the job opens, since the job gets its device then.
    prn_device_factory = prn_make_device;
    prn_job& job = open_job();
    __prn_select_font(job, "Courier New", 0, 240, 144, 1, 0);
    const plat::print_font_metrics m = job.dc->metrics();
    EXPECT_LE(m.height + m.external_leading, 240);
    // The lower bounds catch a search that meets the limits merely by shrinking the font too far.
    EXPECT_GE(m.height + m.external_leading, 220);
    EXPECT_LE(__prn_char_width(job), 144.0);
    EXPECT_GE(__prn_char_width(job), 130.0);
    EXPECT_EQ(__prn_pitch(job), 'F');
}

TEST_F(PrintTest, TheCacheKeepsTwentyFontsUntilAJobCloses)
{
    prn_job& job = open_job();
    for (int k = 1; k <= prn_font_cache_limit; ++k) {
        // The heights run from 110 to 300, each a different font, so that no selection finds an
        // earlier one.
        __prn_select_font(job, "Arial", 0, 100 + 10 * k, 0, 0, 0);
        EXPECT_EQ(job.font_cached, 1) << k;
    }
    EXPECT_EQ(prn_font_cache_count(), prn_font_cache_limit);
    __prn_select_font(job, "Arial", 0, 500, 0, 0, 0);
    EXPECT_EQ(job.font_cached, 0) << "the 21st font is made but not cached";
    // Counted while the uncached font of height 500 is still selected; the next selection drops
    // it.
    const std::size_t fonts = device(job).fonts.size();
    __prn_select_font(job, "Arial", 0, 110, 0, 0, 0);  // from the cache; the 21st goes
    EXPECT_EQ(job.font_cached, 1);
    EXPECT_EQ(device(job).fonts.size(), fonts - 1);
    const int made = fake_device::made;
    __prn_select_font(job, "Arial", 0, 120, 0, 0, 0);
    EXPECT_EQ(fake_device::made, made) << "a cached font is not made again";

    // Any job's close empties the cache; the job's font is made again.
    prn_job& other = open_job();
    __win_endpri(other.handle);
    EXPECT_EQ(prn_font_cache_count(), 0);
    EXPECT_EQ(device(job).fonts.size(), 1u) << "only the device's own font is left";
    __prn_select_font(job, "Arial", 0, 120, 0, 0, 0);
    EXPECT_EQ(fake_device::made, made + 1);
    EXPECT_EQ(selected_request(job).height, 120);
}

TEST_F(PrintTest, TheRasterFollowsThePrintFont)
{
    prn_job& job = open_job();
    print_settings.print_line_height = 300;
    print_settings.print_char_width = 120;
    raster_computed = 0;
    raster_fixed = 1;
    __prn_compute_raster(job);
    // 11885 / 120 gives 99 columns with 5 twips left over, 16817 / 300 gives 56 rows with 17 left
    // over.
    EXPECT_EQ(raster_columns, 11885 / 120);
    EXPECT_EQ(raster_rows, 16817 / 300);
    EXPECT_EQ(raster_rest_x, 11885 - 99 * 120);
    EXPECT_EQ(raster_rest_y, 16817 - 56 * 300);
    EXPECT_EQ(__prn_pitch(job), 'F');
}

} // namespace
} // namespace print_test
