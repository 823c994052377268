// The strokes of the line-drawing characters, shared by the screen and the
// printer: every character's arms reach exactly the cell edges its glyph
// names (single arms on the middle line, double arms s either side), in
// twips and in pixels, and neighbouring cells join.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "win/box_strokes.h"

namespace {

using namespace wolm;

// Arms of a glyph: up, down, left, right; 0 none, 1 single, 2 double.
struct arms {
    unsigned char c;
    int up, down, left, right;
};
constexpr arms glyphs[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0}, {183, 0, 2, 1, 0},
    {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0}, {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0},
    {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1},
    {194, 0, 1, 1, 1}, {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2}, {203, 0, 2, 2, 2},
    {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2}, {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1},
    {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1}, {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2},
    {214, 0, 2, 0, 1}, {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

struct cell_mode {
    const char* name;
    int x, y, w, h, s, i;
};
// Twips on a printer (s 20, inset 0), pixels with pens one and two wide
// (s = p, inset p - 1), odd and even cells.
constexpr cell_mode modes[] = {
    {"twips", 1000, 2000, 144, 240, 20, 0},
    {"pixels, pen 1", 30, 40, 9, 16, 1, 0},
    {"pixels, pen 2", 30, 40, 11, 17, 2, 1},
};

// The positions where strokes touch one edge of the cell.
std::set<int> contacts(const std::vector<box_segment>& segs, const cell_mode& m, char edge)
{
    std::set<int> at;
    for (const box_segment& s : segs) {
        const bool vertical = s.x1 == s.x2;
        const int lo_x = std::min(s.x1, s.x2), hi_x = std::max(s.x1, s.x2);
        const int lo_y = std::min(s.y1, s.y2), hi_y = std::max(s.y1, s.y2);
        if (edge == 'U' && vertical && lo_y == m.y + m.i)
            at.insert(s.x1);
        if (edge == 'D' && vertical && hi_y == m.y + m.h - m.i)
            at.insert(s.x1);
        if (edge == 'L' && !vertical && lo_x == m.x + m.i)
            at.insert(s.y1);
        if (edge == 'R' && !vertical && hi_x == m.x + m.w - m.i)
            at.insert(s.y1);
    }
    return at;
}

std::set<int> expected(int kind, int middle, int s)
{
    if (kind == 1)
        return {middle};
    if (kind == 2)
        return {middle - s, middle + s};
    return {};
}

TEST(BoxStrokes, EveryArmReachesItsEdgeInEveryMode)
{
    for (const cell_mode& m : modes) {
        const int xm = m.x + m.w / 2, ym = m.y + m.h / 2;
        for (const arms& g : glyphs) {
            box_segment out[box_max_segments];
            const int n = gr_box_segments(g.c, m.x, m.y, m.w, m.h, m.s, m.i, out);
            ASSERT_GT(n, 0) << int(g.c);
            const std::vector<box_segment> segs(out, out + n);
            for (const box_segment& s : segs) {
                EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2) << int(g.c) << " " << m.name;
                EXPECT_GE(std::min(s.x1, s.x2), m.x) << int(g.c) << " " << m.name;
                EXPECT_LE(std::max(s.x1, s.x2), m.x + m.w) << int(g.c) << " " << m.name;
                EXPECT_GE(std::min(s.y1, s.y2), m.y) << int(g.c) << " " << m.name;
                EXPECT_LE(std::max(s.y1, s.y2), m.y + m.h) << int(g.c) << " " << m.name;
            }
            EXPECT_EQ(contacts(segs, m, 'U'), expected(g.up, xm, m.s)) << int(g.c) << " up, " << m.name;
            EXPECT_EQ(contacts(segs, m, 'D'), expected(g.down, xm, m.s)) << int(g.c) << " down, " << m.name;
            EXPECT_EQ(contacts(segs, m, 'L'), expected(g.left, ym, m.s)) << int(g.c) << " left, " << m.name;
            EXPECT_EQ(contacts(segs, m, 'R'), expected(g.right, ym, m.s)) << int(g.c) << " right, " << m.name;
        }
    }
}

TEST(BoxStrokes, CheckMarkAndOtherCharacters)
{
    box_segment out[box_max_segments];
    ASSERT_EQ(gr_box_segments(251, 0, 0, 8, 16, 1, 0, out), 2);
    EXPECT_EQ(out[0].x1, 2);
    EXPECT_EQ(out[0].y1, 8);
    EXPECT_EQ(out[0].y2, 12);
    EXPECT_EQ(out[1].x2, 6);
    EXPECT_EQ(out[1].y2, 4);
    EXPECT_EQ(gr_box_segments(65, 0, 0, 8, 16, 1, 0, out), 0);
    EXPECT_EQ(gr_box_segments(178, 0, 0, 8, 16, 1, 0, out), 0);
    EXPECT_EQ(gr_is_stroke_char(251), 1);
    EXPECT_EQ(gr_is_stroke_char(219), 0);
}

TEST(BoxStrokes, DoubleLinesJoinAcrossCellsOnPaper)
{
    // ╔══╗ in twips: the outer stroke runs from the corner's vertical to the
    // other corner's without a gap, 40 twips from the inner one.
    const unsigned char row[] = {201, 205, 205, 187};
    std::vector<box_segment> all;
    for (int k = 0; k < 4; ++k) {
        box_segment out[box_max_segments];
        const int n = gr_box_segments(row[k], k * 144, 0, 144, 240, 20, 0, out);
        all.insert(all.end(), out, out + n);
    }
    auto covered = [&](int y, int from, int to) {
        std::vector<std::pair<int, int>> runs;
        for (const box_segment& s : all)
            if (s.y1 == y && s.y2 == y)
                runs.emplace_back(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
        std::sort(runs.begin(), runs.end());
        int reach = from;
        for (const auto& r : runs)
            if (r.first <= reach)
                reach = std::max(reach, r.second);
        return reach >= to;
    };
    EXPECT_TRUE(covered(100, 72 - 20, 3 * 144 + 72 + 20));  // outer: xl of ╔ to xr of ╗
    EXPECT_TRUE(covered(140, 72 + 20, 3 * 144 + 72 - 20));  // inner
}

} // namespace
