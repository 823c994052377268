/*
 * Turns series values into flat or 3-D bars with value labels, upright in __chart_bars and lying
 * in __chart_hbars. Both take their scale from the data rectangle and margins, and zero line and
 * step from what the axes stored before. Category by category they collect the area of the bars in
 * a region and put the labels aside; finish_labels then moves the labels off that region and
 * either draws them or raises the margins. A layout pass goes through the same geometry as a
 * drawing, so the margins it finds fit what is painted later.
 */
#include "print/charts/chart_bars.h"

#include <algorithm>
#include <cmath>

#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"

namespace wolm {

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);

// A bar's value label, placed after all bars of its category.
struct bar_label {
    // Points into the label lists of the chart state, so those lists must not be resized while a
    // category is being worked on.
    const chart_label* label = nullptr;
    // Right and bottom lie one pixel past the label; the nudging below relies on this when it
    // tests the neighbouring pixels.
    plat::rect box;
    double value = 0;
};

// What the value labels of a drawing are set in.
struct label_setup {
    plat::Font font = plat::no_font;
    int vertical = 0, line_index = 0;
    bool present = false;
};

// The caller gives a width or a height and leaves the other open. The fitted font stays selected,
// because the labels are measured and drawn in it until end_labels. Without value labels nothing
// is selected and the font stays no_font.
label_setup fit_labels(chart_state& s, plat::Canvas& dc, std::optional<int> width, std::optional<int> height)
{
    label_setup l;
    l.present = s.value_labels.present();
    if (!l.present)
        return l;
    l.font = __chart_label_fit(s, dc, 0, width, height, l.vertical, l.line_index);
    dc.select_font(l.font);
    return l;
}

void end_labels(chart_state& s, plat::Canvas& dc, const label_setup& l)
{
    // Without labels l.font is still no_font, so s.font is passed instead.
    chart_drop_font(s, dc, l.present ? l.font : s.font);
}

// The label of series j at point i in the chosen variant, measured.
chart_label* variant(chart_state& s, plat::Canvas& dc, const label_setup& l, int j, int i)
{
    auto& by_lines = s.value_labels.by_lines;
    if (l.line_index >= static_cast<int>(by_lines.size()))
        return nullptr;
    auto& labels = by_lines[static_cast<std::size_t>(l.line_index)].labels;
    // Labels lie series by series: with 4 points, series 2 and point 1 give index 9. A list that
    // is too short yields no label for the bar rather than an error.
    const auto k = static_cast<std::size_t>(j * s.points + i);
    if (k >= labels.size())
        return nullptr;
    __chart_label_measure(labels[k], dc, l.vertical != 0, nullptr);
    return &labels[k];
}

// Half of d, rounded away from zero.
int half_away(int d) { return d >= 0 ? (d + 1) / 2 : -((-d + 1) / 2); }

// Margins rise and never fall here, so a category that needs little cannot undo what another one
// needed. The flag is set on a real rise alone, which lets the layout loop come to an end.
void grow(int& margin, int wanted, bool& added)
{
    if (wanted > margin) {
        margin = wanted;
        added = true;
    }
}

bool outside(const plat::Region& r, int x, int y) { return !r.contains(x, y); }

void move(plat::rect& b, int dx, int dy)
{
    b.left += dx;
    b.right += dx;
    b.top += dy;
    b.bottom += dy;
}

// Moves the label of a vertical bar pixel by pixel off the bars: right or
// left where the way is free, else away from the bar's end; at most
// `bound` steps.
void nudge_beside(const plat::Region& r, plat::rect& b, bool up, int bound)
{
    // Just the two corner pixels of the neighbouring column decide whether a side is free. The
    // step limit ends the search when the label finds no free place.
    for (int step = 0; step < bound && r.meets(b); ++step) {
        if (outside(r, b.right, b.top) && outside(r, b.right, b.bottom - 1)) {
            move(b, 1, 0);
        } else if (outside(r, b.left - 1, b.top) && outside(r, b.left - 1, b.bottom - 1)) {
            move(b, -1, 0);
            // If the right side is free after a step to the left, the next step would go right
            // again and the label would swing between two places until the limit. It is put one
            // pixel right of where this step began, and the search ends.
            if (outside(r, b.right, b.top) && outside(r, b.right, b.bottom - 1)) {
                move(b, 2, 0);
                break;
            }
        } else {
            move(b, 0, up ? -1 : 1);
        }
    }
}

// The same for horizontal bars: up or down where free, else away from
// the bar's end.
void nudge_across(const plat::Region& r, plat::rect& b, bool right, int bound)
{
    for (int step = 0; step < bound && r.meets(b); ++step) {
        if (outside(r, b.left, b.top - 1) && outside(r, b.right - 1, b.top - 1)) {
            move(b, 0, -1);
        } else if (outside(r, b.left, b.bottom) && outside(r, b.right - 1, b.bottom)) {
            move(b, 0, 1);
            // The same swing, between down and up; here the label stays where the step down has
            // put it.
            if (outside(r, b.left, b.top - 1) && outside(r, b.right - 1, b.top - 1))
                break;
        } else {
            move(b, right ? 1 : -1, 0);
        }
    }
}

// The floor is a strip along the zero line, as deep as the bars. It is painted before them, so
// that they stand on top of it.
void floor_face(plat::Canvas& dc, const chart_state& s, const std::vector<plat::point>& points)
{
    dc.set_brush(plat::brush::solid(chart_dark(s.colour_in_use)));
    dc.polygon(points);
    dc.set_brush(plat::brush::solid(s.colour_in_use));
}

// What one drawing of bars works with.
struct bar_frame {
    chart_bar_widths widths;
    int depth = 0;
    bool three_d = false;
    int available = 0;  // room for a value label across a bar
    label_setup labels;
};

// Widths and label room from the category axis; across_width: the labels
// are fitted into a width (vertical bars), else into a height.
bar_frame frame_of(chart_state& s, plat::Canvas& dc, const chart_axis& categories, double px_per_value,
                   bool across_width)
{
    bar_frame f;
    // A text axis takes its bar width from the step between categories, a value axis from the
    // smallest distance between values and the pixels per value.
    f.widths = chart_bar_widths_for(categories.kind == 'T', categories.px_per_step, px_per_value, categories.min_step,
                                  s.pad, s.series_count, s.bars_3d != 0);
    f.depth = f.widths.depth;
    f.three_d = f.depth > 0;
    // The label of a single 3-D series may spread over the front and the depth beside it: width
    // 20.6 and depth 6 give 26. With several series the next bar stands there, so the front alone
    // counts.
    f.available = static_cast<int>(f.three_d && s.series_count == 1 ? f.widths.width + f.depth : f.widths.width);
    f.labels = across_width ? fit_labels(s, dc, f.available, std::nullopt) : fit_labels(s, dc, std::nullopt, f.available);
    return f;
}

// The next bar of a category on a text axis: from the last truncated
// place to the new one, both included (neighbours share a pixel).
void next_span(double& running, int& previous, double width, int& start, int& size)
{
    // The sum keeps its fraction, so truncation does not pile up over the series. From 10 with
    // width 12.5 the first bar starts at 10 with size 13, the second at 22 with size 14; pixel 22
    // belongs to both. The caller must start previous at the truncated running value.
    running += width;
    const int now = static_cast<int>(running);
    start = previous;
    size = now - previous + 1;
    previous = now;
}

// The labels of a category once its bars stand: moved off the bars (3-D),
// measured into the margins (layout pass) or drawn.
template <typename Nudge, typename Margins>
void finish_labels(const chart_state& s, plat::Canvas& dc, std::vector<bar_label>& placed, plat::Region& region,
                   bool three_d, bool draw, Nudge nudge, Margins margins)
{
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    // Runs after the last bar of the category, since a label may be in the way of a bar that comes
    // after its own.
    for (bar_label& p : placed) {
        if (three_d)
            nudge(region, p);
        // The margins are taken from the box after it was moved, the place where the label would
        // be drawn.
        if (!draw)
            margins(p);
        else
            __chart_label_draw(*p.label, dc, p.box.left, p.box.top, &background);
        // The label joins the region, so the labels after it keep clear of it as well.
        if (three_d)
            region.unite(plat::Region::from_rect(p.box));
    }
}

// A face of a 3-D bar, drawn (within the clip rectangle when given) and
// added to the region.
void face(plat::Canvas& dc, bool draw, const std::vector<plat::point>& points, plat::Region& region,
          const plat::rect* clip_to)
{
    if (draw) {
        // The clip in force is narrowed, not replaced, so the face stays inside the data area;
        // without a clip the whole canvas is the start. Afterwards the old state returns, "no
        // clip" included.
        const std::optional<plat::Region> kept = dc.clip();
        if (clip_to) {
            plat::Region c = kept ? *kept : plat::Region::from_rect(dc.area());
            c.intersect(plat::Region::from_rect(*clip_to));
            dc.set_clip(&c);
        }
        dc.polygon(points);
        if (clip_to)
            dc.set_clip(kept ? &*kept : nullptr);
    }
    // The whole face counts, also where the clip cut it and in a layout pass; otherwise labels
    // would be moved differently in layout and drawing.
    region.unite(plat::Region::from_polygon(points, false));
}

} // namespace

// Three quarters of each part, truncated: 200 becomes 150 and 255 becomes 191.
plat::colour chart_dark(plat::colour c)
{
    return plat::make_rgb(static_cast<int>(plat::red_of(c) * 0.75), static_cast<int>(plat::green_of(c) * 0.75),
                          static_cast<int>(plat::blue_of(c) * 0.75));
}

chart_bar_widths chart_bar_widths_for(bool text_axis, double px_per_step, double px_per_value, double min_step,
                                    int pad, int series, bool three_d)
{
    // Keeps the divisions below valid when there is no series.
    const int m = std::max(1, series);
    auto flat = [&] {
        chart_bar_widths w;
        // On a text axis the series share the room: step 80 and pad 4 leave 72, so 3 series get 24
        // each. On a value axis each bar takes the full room at its own value, and never less than
        // 4 pixels however close the values lie.
        w.usable = text_axis ? px_per_step - 2 * pad : std::max(4.0, px_per_value * min_step - pad);
        w.width = text_axis ? w.usable / m : w.usable;
        return w;
    };
    chart_bar_widths w = flat();
    if (!three_d)
        return w;
    // The depth comes off the room before the bars share it. With 72 pixels and 3 series it is 72
    // / 7, truncated to 10, and each bar keeps 62 / 3, about 20.7.
    w.depth = static_cast<int>(text_axis ? w.usable / (2 * m + 1) : w.usable / 3);
    w.usable -= w.depth;
    w.width = text_axis ? w.usable / m : w.usable;
    // Bars too thin for a visible depth go back to the full flat widths: 20 pixels for 4 series
    // still give depth 2 and width 4.5, but for 5 series the depth is 1 and the bars become flat.
    if (w.depth > 1 && w.width >= 4)
        return w;
    return flat();
}

void __chart_bar_box(plat::Canvas& dc, int x, int y, int w, int h, bool draw, bool monochrome, int d, bool negative,
                     bool horizontal, plat::Region& region, const plat::brush& fill, plat::colour colour)
{
    // A flat bar less than two pixels high would have no inside, so a line marks it. It does not
    // enter the region, and labels are not moved off it.
    if (d == 0 && h < 2 && draw) {
        dc.move_to(x, y);
        dc.line_to(x + w, y);
    }
    const plat::rect bar{x, y, x + w, y + h};
    if (h > 1) {
        if (draw) {
            // Whatever the fill brush leaves open then shows white instead of what was painted
            // before.
            if (monochrome)
                dc.fill_rect(bar, plat::brush::solid(white));
            dc.set_brush(fill);
            dc.rectangle(bar);
        }
        // Also in a layout pass, since the labels are moved off this region there too.
        region.unite(plat::Region::from_rect(bar));
    }
    if (d <= 0)
        return;
    dc.set_brush(plat::brush::solid(monochrome ? white : chart_dark(colour)));
    if (!horizontal) {
        face(dc, draw, {{x, y}, {x + d, y - d}, {x + w - 1 + d, y - d}, {x + w - 1, y}}, region, nullptr);
        // A negative bar hangs from the zero line, and the floor rises behind it. Starting a row
        // below the bar's top, the clip keeps the slanted side from covering that floor.
        const plat::rect side_clip{x, y + 1, x + w + d, y + h};
        face(dc, draw,
             {{x + w - 1, y}, {x + w - 1 + d, y - d}, {x + w - 1 + d, y - d + h - 1}, {x + w - 1, y + h - 1}},
             region, negative ? &side_clip : nullptr);
    } else {
        face(dc, draw,
             {{x + w - 1, y}, {x + w - 1 + d, y + d}, {x + w - 1 + d, y + h - 1 + d}, {x + w - 1, y + h - 1}},
             region, nullptr);
        // The counterpart for lying bars: a negative one ends at the zero line on the right, and
        // its lower face must not run on over the floor beyond it.
        const plat::rect bottom_clip{x, y + h, x + w - 1, y + h + d};
        face(dc, draw,
             {{x, y + h - 1}, {x + d, y + h - 1 + d}, {x + w - 1 + d, y + h - 1 + d}, {x + w - 1, y + h - 1}},
             region, negative ? &bottom_clip : nullptr);
    }
}

int __chart_bars(chart_state& s, plat::Canvas& dc, const chart_rect& r, bool draw, chart_margins& m)
{
    const chart_axis& hx = s.x_axis;
    const chart_axis& vy = s.y_axis;
    const bool text = hx.kind == 'T';
    const double px = (r.w - m.left - m.right) / (hx.max - hx.min);
    const bar_frame f = frame_of(s, dc, hx, px, true);
    const chart_bar_widths& bw = f.widths;
    const int depth = f.depth;
    const bool three_d = f.three_d;
    const double py = (r.h - m.top - m.bottom) / (vy.max - vy.min);
    // The pixels above zero: for values from -50 to 150 on 200 pixels py is 1 and z is 150, which
    // leaves 50 for the negative bars.
    const int z = static_cast<int>(py * vy.max);
    const int available = f.available;
    const label_setup& labels = f.labels;
    // The zero tick is preferred, so that bars start exactly on the line the axes drew; 0 means
    // there is none, and the position follows from the scale.
    const int base = vy.zero_pos != 0 ? vy.zero_pos : r.y + m.top + z;
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    if (draw && three_d)
        floor_face(dc, s, {{r.x, base}, {r.x + depth, base - depth}, {r.x + r.w - 1, base - depth}, {r.x + r.w - 1, base}});

    bool added = false;
    for (int i = 0; i < s.points; ++i) {
        // Region and labels start afresh for each category, so labels are moved off the bars of
        // their own category and not off those of its neighbours.
        plat::Region region;
        std::vector<bar_label> placed;
        double running = r.x + m.left + i * hx.px_per_step + s.pad;
        int previous = static_cast<int>(running);
        for (int j = 0; j < s.series_count; ++j) {
            const double v = vy.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            int height = 0, top = 0;
            // The axis decides where bars start: at the bottom if it has no negative values, at
            // the zero line if it spans zero, else at the top. The added 1 gives a value equal to
            // the minimum one visible row.
            if (vy.min >= 0 && vy.max >= 0) {
                height = static_cast<int>(py * (v - vy.min) + 1);
                top = r.y + r.h - height - m.bottom;
            } else if (vy.min < 0 && vy.max > 0) {
                if (v >= 0) {
                    // The row of the zero line belongs to the bar: with maximum and z both 150,
                    // the value 75 is 76 high and reaches from base - 75 to base.
                    height = static_cast<int>(v / vy.max * z + 1);
                    top = base - height + 1;
                } else {
                    height = static_cast<int>(v / vy.min * (r.h - m.top - m.bottom - z));
                    top = base;
                }
            } else {
                height = static_cast<int>((vy.max - v) * py);
                top = r.y + m.top;
            }
            // A value outside the axis range can give a negative height; it becomes an empty bar.
            height = std::max(0, height);
            int left = 0, width = 0;
            if (text) {
                next_span(running, previous, bw.width, left, width);
            } else {
                width = static_cast<int>(bw.width);
                left = static_cast<int>(r.x + m.left +
                                        (hx.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] - hx.min) * px -
                                        width / 2);
            }
            const auto e = static_cast<std::size_t>(s.entry(j, i));
            dc.set_pen(s.contrast_colour, 1);
            __chart_bar_box(dc, left, top, width, height, draw, s.monochrome != 0, depth, v < 0, false, region,
                            s.brushes[e], s.colours[e]);
            dc.set_brush(background);
            // The top face of a 3-D bar rises above the bar: depth 8 with the top 3 pixels inside
            // needs a margin of 5. A bar more than two pixels above the rectangle asks for
            // nothing.
            if (!draw && v >= 0 && top - depth < r.y && r.y <= top + 2)
                grow(m.top, r.y - (top - depth), added);
            if (chart_label* l = labels.present ? variant(s, dc, labels, j, i) : nullptr) {
                // Above a positive 3-D bar the label follows the top face, which is shifted right
                // by the depth; below a negative one it stays under the front.
                const int lx = three_d && s.series_count == 1
                                   ? left + (available - l->block_width) / 2
                                   : left + half_away(width - l->block_width) + (v >= 0 ? depth : 0);
                const int ly = v < 0 ? top + height + 3 : top - 3 - l->block_height - depth;
                placed.push_back({l, plat::rect{lx, ly, lx + l->block_width, ly + l->block_height}, v});
            }
        }
        finish_labels(
            s, dc, placed, region, three_d, draw,
            [&](const plat::Region& g, bar_label& p) { nudge_beside(g, p.box, p.value >= 0, r.w + r.h); },
            [&](const bar_label& p) {
                // Five pixels stay free between label and edge: a label ending 4 past the bottom
                // asks for 9. One that lies wholly outside raises no margin.
                if (p.value < 0 && p.box.bottom + 5 > r.y + r.h && p.box.top < r.y + r.h)
                    grow(m.bottom, p.box.bottom + 5 - (r.y + r.h), added);
                if (p.value >= 0 && p.box.top - 5 < r.y && p.box.bottom + depth > r.y)
                    grow(m.top, r.y - (p.box.top - 5), added);
            });
    }
    end_labels(s, dc, labels);
    return added ? 0 : 1;
}

int __chart_hbars(chart_state& s, plat::Canvas& dc, const chart_rect& r, bool draw, chart_margins& m)
{
    const chart_axis& hx = s.x_axis;
    const chart_axis& vy = s.y_axis;
    const bool text = vy.kind == 'T';
    const double py = (r.h - m.top - m.bottom) / (vy.max - vy.min);
    const bar_frame f = frame_of(s, dc, vy, py, false);
    const chart_bar_widths& bw = f.widths;
    const int depth = f.depth;
    const bool three_d = f.three_d;
    const double px = (r.w - m.left - m.right) / (hx.max - hx.min);
    const double z = px * hx.max;
    const int available = f.available;
    const label_setup& labels = f.labels;
    // Counted from the right edge, because z is the room the positive values take there.
    const int base = hx.zero_pos != 0 ? hx.zero_pos : static_cast<int>(r.x + r.w - m.right - z);
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    if (draw && three_d)
        floor_face(dc, s, {{base, r.y}, {base + depth, r.y + depth}, {base + depth, r.y + r.h}, {base, r.y + r.h}});

    bool added = false;
    for (int i = 0; i < s.points; ++i) {
        plat::Region region;
        std::vector<bar_label> placed;
        // Categories run from the top down, in the order in which the axes place the labels of a
        // text axis.
        double running = r.y + m.top + i * vy.px_per_step + s.pad;
        int previous = static_cast<int>(running);
        for (int j = 0; j < s.series_count; ++j) {
            const double v = hx.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            int length = 0, left = 0;
            if (hx.min >= 0 && hx.max >= 0) {
                length = static_cast<int>(px * (v - hx.min) + 1);
                left = r.x + m.left - 1;
            } else if (hx.min < 0 && hx.max > 0) {
                if (v >= 0) {
                    length = static_cast<int>(z * v / hx.max + 1);
                    left = base;
                } else {
                    // Here too the zero column is part of the bar: for -25 with minimum -50 and 50
                    // pixels left of zero the length is 26, from base - 25 to base.
                    length = static_cast<int>(v / hx.min * (r.w - m.left - m.right - z) + 1);
                    left = base - length + 1;
                }
            } else {
                length = static_cast<int>((hx.max - v) * px + 1);
                left = r.x + r.w - m.right - length;
            }
            length = std::max(0, length);
            int top = 0, height = 0;
            if (text) {
                next_span(running, previous, bw.width, top, height);
            } else {
                height = static_cast<int>(bw.width);
                // Values grow upward while rows count downward, so the place is measured back from
                // the bottom edge, with the bar centred on its value.
                top = static_cast<int>(r.y + r.h - m.bottom -
                                       (vy.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] - vy.min) * py -
                                       height / 2);
            }
            const auto e = static_cast<std::size_t>(s.entry(j, i));
            dc.set_pen(s.contrast_colour, 1);
            __chart_bar_box(dc, left, top, length, height, draw, s.monochrome != 0, depth, v < 0, true, region,
                            s.brushes[e], s.colours[e]);
            dc.set_brush(background);
            const int end = left + length;
            // The end face of a positive 3-D bar reaches further right by the depth: ending 2
            // pixels inside with depth 8 asks for a margin of 6.
            if (!draw && v >= 0 && end + depth > r.x + r.w && end - 2 <= r.x + r.w)
                grow(m.right, end + depth - (r.x + r.w), added);
            if (chart_label* l = labels.present ? variant(s, dc, labels, j, i) : nullptr) {
                // The label stands 3 pixels off the bar's end, past the depth for positive values;
                // negative bars have their depth on the other side.
                const int lx = v >= 0 ? left + length + depth + 3 : left - l->block_width - 3;
                const int ly = three_d && s.series_count == 1
                                   ? top + (available - l->block_height) / 2
                                   : top + half_away(height - l->block_height) + (v >= 0 ? depth : 0);
                placed.push_back({l, plat::rect{lx, ly, lx + l->block_width, ly + l->block_height}, v});
            }
        }
        finish_labels(
            s, dc, placed, region, three_d, draw,
            [&](const plat::Region& g, bar_label& p) { nudge_across(g, p.box, p.value >= 0, r.w + r.h); },
            [&](const bar_label& p) {
                // Negative labels widen the left margin and positive ones the right, each with 5
                // pixels to spare.
                if (p.value < 0 && p.box.left - 5 < r.x)
                    grow(m.left, r.x - (p.box.left - 5), added);
                if (p.value >= 0 && p.box.right + 5 > r.x + r.w)
                    grow(m.right, p.box.right + 5 - (r.x + r.w), added);
            });
    }
    end_labels(s, dc, labels);
    return added ? 0 : 1;
}

} // namespace wolm
