// The page area's geometry at 96 dots per inch: steps, document size,
// scroll maxima and their 30000 limit, requests kept within the range,
// page boundaries for Ctrl+PgUp and Ctrl+PgDn, the page field, and the
// zoom read from its field and held within its range.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "print/preview/prev_docs.h"
#include "print/preview/prev_view.h"
#include "runtime/msg_sink.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;

class PrevView : public ::testing::Test {
protected:
    void SetUp() override { msg_set_sink([](int, const char*) {}); }
    void TearDown() override
    {
        prev_free_documents();
        prev_view = prev_view_t{};
        msg_set_sink(nullptr);
    }
    // A document of pages of these heights (twips), shown at the zoom in a
    // client area of 900 x height.
    void show(std::initializer_list<int> heights, int zoom = 100, int client_height = 600)
    {
        std::string text = "@S 0 0 600 600 2\n";
        for (int h : heights)
            text += "@N 12000 " + std::to_string(h) + " 1 0\n";
        const std::string path = dir.file("d.dat");
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_EQ(__prev_load_file(path), 0);
        prev_view = prev_view_t{};
        prev_view.zoom = zoom;
        prev_view_create(96, 96);
        prev_view_size(900, client_height, h_bar, v_bar);
    }
    test_support::TempDir dir;
    prev_bar h_bar, v_bar;
};

TEST_F(PrevView, StepsSizesAndTheScrollRange)
{
    show({15000});
    EXPECT_DOUBLE_EQ(prev_view.step_y, 19);
    EXPECT_DOUBLE_EQ(prev_view.doc_height, 1000);
    EXPECT_NEAR(prev_view.max_y, 22.05, 0.01);  // (1000 - 600) / 19 + 1
    EXPECT_EQ(v_bar.maximum, 22);
    EXPECT_EQ(v_bar.page, 31);
    EXPECT_DOUBLE_EQ(prev_view.doc_width, 800);
    EXPECT_EQ(h_bar.maximum, 0);  // 800 wide in 900: nothing to scroll sideways

    // The thumb past the maximum stops there; line up at the top does nothing.
    EXPECT_EQ(prev_scroll_vertical(prev_vscroll_request(prev_scroll::thumb, false, 40)), 418);
    EXPECT_DOUBLE_EQ(prev_view.pos_y, 22);
    EXPECT_DOUBLE_EQ(prev_view.offset_y, 418);
    prev_scroll_vertical(prev_vscroll_request(prev_scroll::top, false, 0));
    EXPECT_EQ(prev_scroll_vertical(prev_vscroll_request(prev_scroll::line_up, false, 0)), 0);
    EXPECT_DOUBLE_EQ(prev_view.pos_y, 0);
    // A page down goes no further than the maximum.
    EXPECT_EQ(prev_scroll_vertical(prev_vscroll_request(prev_scroll::page_down, false, 0)), 418);
    // Smaller than the client area: nothing scrolls.
    show({6000});
    EXPECT_DOUBLE_EQ(prev_view.max_y, 0);
    EXPECT_EQ(prev_scroll_vertical(prev_vscroll_request(prev_scroll::bottom, false, 0)), 0);
    // At 200 % every size doubles.
    show({15000}, 200);
    EXPECT_DOUBLE_EQ(prev_view.doc_height, 2000);
    EXPECT_DOUBLE_EQ(prev_view.doc_width, 1600);
    EXPECT_DOUBLE_EQ(prev_h(720), 96);
}

TEST_F(PrevView, ALongDocumentKeepsItsRangeWithin30000Positions)
{
    std::initializer_list<int> pages = {16000000};
    show(pages);
    EXPECT_DOUBLE_EQ(prev_view.max_y, 30000);
    EXPECT_NEAR(prev_view.step_y, (16000000.0 / 15 - 600) / 29999, 1e-6);
    EXPECT_EQ(v_bar.maximum, 30000);
}

TEST_F(PrevView, CtrlPageKeysGoToPageBoundaries)
{
    show({15000, 15000, 15000});  // pages of 1000 pixels
    auto ctrl_page = [](bool down) {
        prev_scroll_vertical(prev_vscroll_request(down ? prev_scroll::page_down : prev_scroll::page_up, true, 0));
        return prev_view.pos_y * prev_view.step_y;  // the view's top in pixels
    };
    EXPECT_DOUBLE_EQ(ctrl_page(false), 0);  // at the very top: nothing
    EXPECT_NEAR(ctrl_page(true), 1000, 1);
    EXPECT_NEAR(ctrl_page(true), 2000, 1);
    prev_scroll_vertical(1);
    const double before = prev_view.pos_y;
    EXPECT_NEAR(ctrl_page(true), 2019, 1);  // on the last page: nothing
    EXPECT_DOUBLE_EQ(prev_view.pos_y, before);
    // Mid-page: to the page's own top; at a page's top: to the previous one's.
    EXPECT_NEAR(ctrl_page(false), 2000, 1);
    EXPECT_NEAR(ctrl_page(false), 1000, 1);
    std::string field;
    prev_view.shown_page = -1;
    EXPECT_TRUE(prev_update_page_number(field));
    EXPECT_EQ(field, "Seite 2");
    EXPECT_EQ(prev_view.current_page, 2);
    EXPECT_EQ(__prev_page_at(0), 0);
    EXPECT_EQ(__prev_page_at(1500), 1);
}

TEST_F(PrevView, TheZoomFieldIsReadHeldWithinItsRangeAndWrittenBack)
{
    struct row {
        const char* typed;
        int zoom;
        const char* shown;
    };
    const row rows[] = {
        {"150 %", 150, "150 %"}, {"abc", 100, "100 %"}, {" 80", 80, "80 %"},     {"0 %", 100, "100 %"},
        {"-50 %", 10, "10 %"},   {"5 %", 10, "10 %"},   {"99999999999", 1000, "1000 %"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(prev_zoom_from_text(r.typed), r.shown) << r.typed;
        EXPECT_EQ(prev_view.zoom, r.zoom) << r.typed;
    }
    // A new zoom keeps the same place at the top left.
    show({15000}, 100);
    prev_scroll_vertical(10);
    prev_view.zoom_at_creation = 100;
    prev_view.zoom = 150;
    prev_view_rescale();
    EXPECT_DOUBLE_EQ(prev_view.pos_y, 15);
}

} // namespace
