// The "@B" chart record: written in record mode as exactly ten lines (line
// breaks in the strings as blanks), read back from a page's line list or
// from the recorder file, drawn at the zoom, and left alone when it is
// cut short; the bitmap file's name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "print/charts/chart_render.h"
#include "print/charts/chart_replay.h"
#include "runtime/channel_handles.h"
#include "tests/print/chart_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
using chart_test::fake_canvas;
using chart_test::op;

chart_spec sample()
{
    chart_spec s = chart_test::spec("B", "T;y;1", "Jan;Feb;Mar", "V;y;1;;0;0;100;4", "40;70;20");
    s.title = "Erstattungen";
    s.appearance = ";y;1";
    return s;
}

std::vector<std::string> lines_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

std::vector<std::string> record(const test_support::TempDir& dir, const chart_spec& spec)
{
    const std::string path = dir.file("chart.dat");
    const int fd = __ch_open_fd(0, path.c_str(), 'o');
    EXPECT_GE(fd, 0);
    chart_place place;
    const int outer[4] = {0, 0, 2880, 1440}, inner[4] = {144, 144, 2592, 1152};
    std::copy(outer, outer + 4, place.outer);
    std::copy(inner, inner + 4, place.inner);
    EXPECT_EQ(__chart_render(5, 1, plat::no_window, 0, nullptr, fd, "", 0, place, 100, spec), 0);
    __ch_close_fd(fd);
    return lines_of(path);
}

TEST(ChartRecord, WrittenAsTenLines)
{
    test_support::TempDir dir;
    chart_spec s = sample();
    s.separator = "";                 // written as ';'
    s.title = "Erstattungen\r\n2024";  // a line break would split the record
    const std::vector<std::string> lines = record(dir, s);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "@B 0 0 2880 1440  144 144 2592 1152  B;N");
    EXPECT_EQ(lines[1], "@B ");
    EXPECT_EQ(lines[2], "@B ;y;1");
    EXPECT_EQ(lines[3], "@B Erstattungen  2024");
    EXPECT_EQ(lines[4], "@B T;y;1");
    EXPECT_EQ(lines[7], "@B 40;70;20");
    EXPECT_EQ(lines[9], "@B ");
    for (const std::string& l : lines)
        EXPECT_EQ(l.substr(0, 3), "@B ");
    // Cells instead of rectangles: half a cell around the chart.
    const std::string path = dir.file("cells.dat");
    const int fd = __ch_open_fd(0, path.c_str(), 'o');
    chart_place place;
    place.row = 3;
    place.column = 2;
    place.height = 10;
    place.width = 40;
    place.cell_height = 240;
    place.cell_width = 144;
    EXPECT_EQ(__chart_render(7, 0, plat::no_window, 0, nullptr, fd, "", 0, place, 100, sample()), 0);
    __ch_close_fd(fd);
    EXPECT_EQ(lines_of(path)[0], "@B 72 360 5904 2640  144 480 5760 2400  B;N");
}

TEST(ChartRecord, ReplayedAtTheZoom)
{
    test_support::TempDir dir;
    const std::vector<std::string> lines = record(dir, sample());
    auto draw = [&](int zoom, fake_canvas& dc) {
        std::string first = lines[0];
        int index = 0;
        __chart_replay(1, &dc, nullptr, first, &lines, static_cast<int>(lines.size()), &index, 0, 0, 0, zoom, 1);
        EXPECT_EQ(index, 9);
    };
    fake_canvas at100, at200;
    draw(100, at100);
    draw(200, at200);
    // The background fills the outer rectangle: 2 x 1 inches at 72 dpi.
    const std::vector<op> f100 = at100.of("fill"), f200 = at200.of("fill");
    ASSERT_FALSE(f100.empty());
    EXPECT_EQ(f100[0].r.right, 144);
    EXPECT_EQ(f100[0].r.bottom, 72);
    EXPECT_EQ(f200[0].r.right, 288);
    EXPECT_EQ(f200[0].r.bottom, 144);
    // The title's font and its place below the one-pixel frame double too.
    const std::vector<op> t100 = at100.of("text"), t200 = at200.of("text");
    ASSERT_FALSE(t100.empty());
    EXPECT_EQ(t100[0].text, "Erstattungen");
    EXPECT_EQ(t200[0].font_height, 2 * t100[0].font_height);
    EXPECT_EQ(t200[0].r.top - 1, 2 * (t100[0].r.top - 1));
    // Moved by the page's top and the scroll offsets.
    fake_canvas moved;
    std::string first = lines[0];
    int index = 0;
    __chart_replay(1, &moved, nullptr, first, &lines, 10, &index, 500, 30, 100, 100, 1);
    EXPECT_EQ(moved.of("fill")[0].r.left, -30);
    EXPECT_EQ(moved.of("fill")[0].r.top, 400);
}

TEST(ChartRecord, ACutRecordDrawsNothing)
{
    test_support::TempDir dir;
    std::vector<std::string> lines = record(dir, sample());
    lines.resize(6);  // the page ends after line 6
    fake_canvas dc;
    std::string first = lines[0];
    int index = 0;
    __chart_replay(1, &dc, nullptr, first, &lines, 6, &index, 0, 0, 0, 100, 1);
    EXPECT_TRUE(dc.log.empty());
    EXPECT_EQ(index, 5);
    // A record whose letters were spoilt is refused by the checks: nothing drawn.
    std::vector<std::string> spoilt = record(dir, sample());
    spoilt[0] = "@B 0 0 2880 1440  144 144 2592 1152  B,N";
    first = spoilt[0];
    index = 0;
    __chart_replay(1, &dc, nullptr, first, &spoilt, 10, &index, 0, 0, 0, 100, 1);
    EXPECT_TRUE(dc.log.empty());
    EXPECT_EQ(index, 9);
}

TEST(ChartRecord, ReadFromTheRecorderFile)
{
    test_support::TempDir dir;
    std::vector<std::string> lines = record(dir, sample());
    const std::string path = dir.file("file.dat");
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\r\n";
        out << "@T 0 0 0 10 4 next\r\n";
    }
    rec_reader in;
    ASSERT_TRUE(in.open(path));
    std::string line;
    ASSERT_TRUE(in.next(line));
    fake_canvas dc;
    __chart_replay(0, &dc, &in, line, nullptr, 0, nullptr, 0, 0, 0, 100, 1);
    EXPECT_FALSE(dc.of("rect").empty());
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "@T 0 0 0 10 4 next");  // the replay goes on after the chart
    // Cut short by the file's end: nothing drawn.
    const std::string cut = dir.file("cut.dat");
    {
        std::ofstream out(cut, std::ios::binary);
        for (int k = 0; k < 4; ++k)
            out << lines[static_cast<std::size_t>(k)] << "\n";
    }
    rec_reader short_in;
    ASSERT_TRUE(short_in.open(cut));
    ASSERT_TRUE(short_in.next(line));
    fake_canvas none;
    __chart_replay(0, &none, &short_in, line, nullptr, 0, nullptr, 0, 0, 0, 100, 1);
    EXPECT_TRUE(none.log.empty());
}

TEST(ChartRecord, BitmapFileNames)
{
    EXPECT_EQ(chart_bitmap_file("  chart  "), "chart.bmp");
    EXPECT_EQ(chart_bitmap_file("chart.dib"), "chart.dib");
    EXPECT_EQ(chart_bitmap_file("   "), "");
}

} // namespace
