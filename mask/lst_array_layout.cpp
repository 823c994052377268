// Column layout and column fitting of array lists.
#include "mask/lst_array_layout.h"

#include <algorithm>
#include <cstdio>

namespace wolm {

namespace {

// Turns a header and 1-based rows into per-column widths, alignments and colours, and later refits
// those widths. __lst_array_build_layout counts the columns first, sizes its vectors to columns +
// 1 so that index 0 stays unused, and then has lst_widest_cells measure the cells. That function
// reads the layout's column count and markers, so both must be set before it is called. A null
// row, or one without data, counts as empty text.
std::string_view row_text(str_obj* const* rows, int i)
{
    const str_obj* r = rows ? rows[i] : nullptr;
    return r && r->data ? std::string_view(r->data, static_cast<size_t>(r->len)) : std::string_view{};
}

// Entry n (1-based) of a ";"-separated list of numbers, 0 when missing.
int preset_width(std::string_view list, int n)
{
    const std::string_view entry = lst_cell(list, n, ';');
    int v = 0;
    for (char c : entry) {
        // Reading stops at the first character that is no digit, so "12x" gives 12 and "x12" gives
        // 0, which the caller takes as no preset.
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        // Five significant digits count as no preset: "12345" returns 0 at its last digit. Leaving
        // inside the loop also keeps v from overflowing on a long run of digits.
        if (v > 9999)
            return 0;
    }
    return v;
}

void widen(std::vector<int>& widest, int c, int cells)
{
    if (c >= static_cast<int>(widest.size()))
        widest.resize(static_cast<size_t>(c) + 1, 0);
    widest[static_cast<size_t>(c)] = std::max(widest[static_cast<size_t>(c)], cells);
}

} // namespace

int array_list_layout::total_width() const
{
    int sum = 0;
    for (int c = 1; c <= columns; ++c)
        sum += width[static_cast<size_t>(c)];
    return sum;
}

int array_list_layout::start(int c) const
{
    int sum = 0;
    // With widths 5, 8 and 4, start(3) is 13. A c of columns + 1 gives the total width, which
    // callers use as the edge after the last column.
    for (int i = 1; i < c && i <= columns; ++i)
        sum += width[static_cast<size_t>(i)];
    return sum;
}

int array_list_layout::column_at(double x) const
{
    double edge = 0;
    for (int c = 1; c <= columns; ++c) {
        edge += width[static_cast<size_t>(c)];
        // The right edge belongs to the next column: with widths 5 and 8, x = 4.9 is in column 1,
        // x = 5 in column 2, and x = 13 is past the end.
        if (x >= 0 && x < edge)
            return c;
    }
    return 0;
}

std::string array_list_layout::text() const
{
    // Unset markers become spaces, so the four marker positions stay filled and no null byte lands
    // in the text. Separator '|' alone with widths 5 and 12 gives "|   0002;0005;0012".
    auto mark = [](char c) { return c ? c : ' '; };
    std::string t{mark(markers.separator), mark(markers.right), mark(markers.centre), mark(markers.colour)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", columns);
    t += buf;
    for (int c = 1; c <= columns; ++c) {
        std::snprintf(buf, sizeof buf, ";%04d", width[static_cast<size_t>(c)] % 10000);
        t += buf;
    }
    return t;
}

int lst_cell_cells(std::string_view text, lst_measure_fn measure)
{
    // Without a measuring function one byte counts as one cell.
    const double w = measure ? measure(text) : static_cast<double>(text.size());
    return static_cast<int>(w) + 1;
}

std::vector<int> lst_widest_cells(const array_list_layout& l, std::string_view header, str_obj* const* rows,
                                    int count, lst_measure_fn measure)
{
    std::vector<int> widest(static_cast<size_t>(l.columns) + 1, 0);
    const list_markers& m = l.markers;
    for (int c = 1; c <= l.columns; ++c)
        widen(widest, c, lst_cell_cells(lst_header_cell(lst_cell(header, c, m.separator), m).text, measure));
    for (int i = 1; i <= count; ++i) {
        // The cells of the row in turn, each found once (rows of 50 000
        // positions have thirty cells each).
        std::string_view rest = row_text(rows, i);
        for (int c = 1; c <= l.columns; ++c) {
            const size_t end = m.separator == 0 ? std::string_view::npos : rest.find(m.separator);
            const std::string_view cell = rest.substr(0, end);
            widen(widest, c, lst_cell_cells(lst_cell_view(cell, m, c == 1).text, measure));
            // A row with fewer cells than the layout has columns leaves the widths of the others
            // as they are.
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
    }
    widest.resize(static_cast<size_t>(l.columns) + 1);
    return widest;
}

int __lst_array_build_layout(array_list_layout& out, std::string_view header, str_obj* const* rows, int count,
                             const list_markers& m, lst_measure_fn measure, std::string_view preset_widths)
{
    out = array_list_layout{};
    out.markers = m;
    int columns = lst_cell_count(header, m.separator);
    for (int i = 1; i <= count; ++i)
        columns = std::max(columns, lst_cell_count(row_text(rows, i), m.separator));
    out.columns = columns;
    const size_t n = static_cast<size_t>(columns) + 1;
    out.width.assign(n, 0);
    out.align.assign(n, 0);
    out.colour.assign(n, 0);
    out.background.assign(n, 0);
    const std::vector<int> widest = lst_widest_cells(out, header, rows, count, measure);
    for (int c = 1; c <= columns; ++c) {
        const size_t k = static_cast<size_t>(c);
        const int preset = preset_width(preset_widths, c);
        out.width[k] = preset > 0 ? preset : widest[k];
        const header_cell h = lst_header_cell(lst_cell(header, c, m.separator), m);
        out.align[k] = h.align;
        if (h.colour.length > 0) {
            // Class 3 as background only gives '-' here and '3' in background; otherwise colour
            // gets '3' and background stays 0.
            out.colour[k] = h.colour.background_only ? '-' : static_cast<char>('0' + h.colour.colour_class);
            out.background[k] = h.colour.background_only ? static_cast<char>('0' + h.colour.colour_class) : 0;
        }
    }
    return out.total_width();
}

bool lst_fit_columns(array_list_layout& l, const std::vector<int>& widest, bool shrink, int amount, int keep)
{
    bool changed = false;
    for (int c = 1; c <= l.columns && c < static_cast<int>(widest.size()); ++c) {
        int& w = l.width[static_cast<size_t>(c)];
        // Widening covers column keep too; only the shrinking below passes it over.
        if (widest[static_cast<size_t>(c)] > w) {
            w = widest[static_cast<size_t>(c)];
            changed = true;
        }
    }
    if (!shrink)
        return changed;
    for (int c = 1; c <= l.columns && amount > 0 && c < static_cast<int>(widest.size()); ++c) {
        if (c == keep)
            continue;
        int& w = l.width[static_cast<size_t>(c)];
        // amount is what is still to be saved. Widths 10 and 8 with widest cells 6 and 5 and an
        // amount of 5: the first column gives 4, the second only the 1 left, which ends at 6 and
        // 7.
        const int spare = std::min(w - widest[static_cast<size_t>(c)], amount);
        if (spare > 0) {
            w -= spare;
            amount -= spare;
            changed = true;
        }
    }
    return changed;
}

} // namespace wolm
