/*
 * Splits a text into words, measures them in the font selected on the canvas, joins them into
 * lines and paints the result as filled text boxes. A label carries its own measurements: the word
 * pass stores extents and running offsets that the wrapping reads, and a wrapped label is measured
 * again so that drawing knows the size of its lines. Splitting therefore comes before measuring,
 * and measuring before wrapping or drawing. The layout step runs this chain over two label tables
 * of the chart state and leaves one wrapped set per line count.
 */
#include "print/charts/chart_label.h"

#include <algorithm>

#include "print/charts/chart_font.h"

namespace wolm {

namespace {

constexpr plat::colour light_grey = plat::make_rgb(192, 192, 192);

bool parts_words(char c) { return c == ' ' || c == '\r' || c == '\n'; }

void layout_table(chart_label_table& table, plat::Canvas& dc, const plat::extent& blank)
{
    table.widest = table.tallest = table.max_words = 0;
    for (chart_label& l : table.labels) {
        __chart_label_measure(l, dc, false, &blank);
        table.widest = std::max(table.widest, l.block_width);
        table.tallest = std::max(table.tallest, l.block_height);
        table.max_words = std::max(table.max_words, static_cast<int>(l.pieces.size()));
    }
    // Fresh variants replace those of an earlier call; otherwise the labels would pile up and the
    // maxima keep old values.
    table.by_lines.assign(static_cast<std::size_t>(table.max_words), {});
    for (int lines = 1; lines <= table.max_words; ++lines) {
        chart_label_table::variant& v = table.by_lines[static_cast<std::size_t>(lines - 1)];
        for (const chart_label& l : table.labels) {
            // Each variant keeps the order of table.labels, so one index finds the same label at
            // every line count. A label with fewer words than lines gets fewer lines.
            v.labels.push_back(__chart_wrap(l, lines, dc));
            const chart_label& w = v.labels.back();
            v.widest = std::max(v.widest, w.block_width);
            v.tallest = std::max(v.tallest, w.block_height);
            v.max_lines = std::max(v.max_lines, static_cast<int>(w.pieces.size()));
        }
    }
}

} // namespace

chart_label __chart_label_new(std::string_view text)
{
    chart_label l;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && parts_words(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !parts_words(text[i]))
            ++i;
        if (i > start)
            l.pieces.emplace_back(text.substr(start, i - start));
    }
    // With at least one piece, even a table of blank labels gets max_words 1 and so one variant to
    // draw from.
    if (l.pieces.empty())
        l.pieces.emplace_back();
    return l;
}

void __chart_label_measure(chart_label& label, plat::Canvas& dc, bool rotated, const plat::extent* blank)
{
    label.rotated = rotated;
    label.extents.clear();
    label.offsets.clear();
    label.block_width = label.block_height = 0;
    int offset = 0;
    for (const std::string& piece : label.pieces) {
        plat::extent e = dc.text_extent(piece);
        if (rotated)
            std::swap(e.cx, e.cy);
        label.extents.push_back(e);
        label.offsets.push_back(offset);
        // With a blank of 5, words 30, 20 and 40 wide start at 0, 35 and 60.
        offset += e.cx + (blank ? blank->cx : 0);
        if (rotated) {
            label.block_width += e.cx;
            label.block_height = std::max(label.block_height, e.cy);
        } else {
            label.block_width = std::max(label.block_width, e.cx);
            label.block_height += e.cy;
        }
    }
}

chart_label __chart_wrap(const chart_label& label, int lines, plat::Canvas& dc)
{
    const int n = static_cast<int>(label.pieces.size());
    auto width = [&](int i, int j) {
        const auto J = static_cast<std::size_t>(j);
        return label.offsets[J] + label.extents[J].cx - label.offsets[static_cast<std::size_t>(i)];
    };
    chart_label out;
    // Without one offset per word there are no widths to balance, so the pieces pass through as
    // they are, one to a line.
    if (n == 0 || label.offsets.size() != label.pieces.size()) {
        out.pieces = label.pieces;
    } else {
        int remaining = width(0, n - 1);
        int left = lines;
        int e = 0;
        while (left > 0 && e < n) {
            int end = n;  // one past the line's last word
            if (left > 1) {
                // The target is an even share of the width still to be set. Words 30, 20 and 40
                // wide with blanks of 5 make 100, so two lines aim at 50: the first word gives 30,
                // the second brings 55 and ends the line.
                const int target = remaining / left;
                end = e + 1;  // a line takes at least one word
                while (end < n && width(e, end - 1) < target)
                    ++end;
                // The word that crossed the target goes back when the line is nearer to it without
                // that word. Here 50 - 30 = 20 is not less than 55 - 50 = 5, so it stays.
                if (end - e > 1 && width(e, end - 1) > target &&
                    target - width(e, end - 2) < width(e, end - 1) - target)
                    --end;
            }
            remaining -= width(e, end - 1);
            std::string line;
            for (int k = e; k < end; ++k) {
                if (k > e)
                    line += ' ';
                line += label.pieces[static_cast<std::size_t>(k)];
            }
            out.pieces.push_back(std::move(line));
            e = end;
            --left;
        }
    }
    // No blank is passed, so these offsets leave out the gaps between words and do not serve for
    // wrapping again.
    __chart_label_measure(out, dc, false, nullptr);
    return out;
}

void __chart_text_box(plat::Canvas& dc, int x, int y, std::string_view text, int width, int height, bool rotated,
                      const plat::brush* background)
{
    dc.fill_rect(plat::rect{x + 1, y + 1, x + width - 1, y + height - 1},
                 background ? *background : plat::brush::solid(light_grey));
    dc.text_out(x, rotated ? y + height : y, text);
}

void __chart_label_draw(const chart_label& label, plat::Canvas& dc, int x, int y, const plat::brush* background)
{
    int along = 0;
    // A label that was never measured has no extents and draws nothing.
    for (std::size_t k = 0; k < label.pieces.size() && k < label.extents.size(); ++k) {
        const plat::extent& e = label.extents[k];
        if (label.rotated) {
            __chart_text_box(dc, x + along, y + (label.block_height - e.cy) / 2, label.pieces[k], e.cx, e.cy, true,
                             background);
            along += e.cx;
        } else {
            __chart_text_box(dc, x + (label.block_width - e.cx) / 2, y + along, label.pieces[k], e.cx, e.cy, false,
                             background);
            along += e.cy;
        }
    }
}

void __chart_layout_labels(chart_state& state, plat::Canvas& dc)
{
    if (!state.value_labels.present() && !state.x_tick_labels.present())
        return;
    // While parsing the general font is not made yet: one for the measuring.
    const bool own = state.font == plat::no_font;
    const plat::Font font = own ? __chart_font(dc, state.general_font, nullptr, 0, 0, 0, state.zoom) : state.font;
    const plat::Font before = dc.select_font(font);
    const plat::extent blank = dc.text_extent(" ");
    if (state.value_labels.present())
        layout_table(state.value_labels, dc, blank);
    if (state.x_tick_labels.present())
        layout_table(state.x_tick_labels, dc, blank);
    // The earlier font is selected again first, so that the temporary one is not in use when it is
    // deleted.
    dc.select_font(before);
    if (own)
        dc.delete_font(font);
}

} // namespace wolm
