// Markers and cells of array list rows.
#include "mask/lst_row_text.h"

namespace wolm {

colour_mark lst_colour_mark(std::string_view t, char marker)
{
    colour_mark m;
    if (marker == 0 || t.empty() || t[0] != marker)
        return m;
    // With '#' as marker, "#3abc" gives length 2 and class 3, and "#-3abc" length 3, class 3 and
    // background only. "#0" and "#x" give length 0, so the marker stays part of the text.
    if (t.size() >= 2 && t[1] >= '1' && t[1] <= '9') {
        m.length = 2;
        m.colour_class = t[1] - '0';
    } else if (t.size() >= 3 && t[1] == '-' && t[2] >= '1' && t[2] <= '9') {
        m.length = 3;
        m.colour_class = t[2] - '0';
        m.background_only = true;
    }
    return m;
}

// The result is a view into row, so the row's text must outlive it.
std::string_view lst_cell(std::string_view row, int n, char separator)
{
    if (n < 1)
        return {};
    if (separator == 0)
        return n == 1 ? row : std::string_view{};
    // Skips n - 1 separators: in "a;b;c" cell 2 starts at 2 and ends before 3, giving "b".
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const size_t p = row.find(separator, start);
        if (p == std::string_view::npos)
            return {};
        start = p + 1;
    }
    const size_t end = row.find(separator, start);
    return row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

int lst_cell_count(std::string_view row, char separator)
{
    int n = 1;
    if (separator != 0)
        for (char c : row)
            n += c == separator;
    return n;
}

cell_view lst_cell_view(std::string_view cell, const list_markers& m, bool row_start)
{
    // The colour mark stands before an alignment mark, which is looked for at position 0 only, so
    // it has to go first.
    if (row_start)
        cell.remove_prefix(static_cast<size_t>(lst_colour_mark(cell, m.colour).length));
    cell_view v{cell, 0};
    if (v.text.empty())
        return v;
    if (m.right != 0 && v.text[0] == m.right) {
        v.align = 'r';
        v.text.remove_prefix(1);
    } else if (m.centre != 0 && v.text[0] == m.centre) {
        v.align = 'c';
        v.text.remove_prefix(1);
    }
    return v;
}

header_cell lst_header_cell(std::string_view cell, const list_markers& m)
{
    header_cell h;
    // Two passes allow either order: an alignment mark in front hides the colour mark in the first
    // pass, and the second pass finds it. The tests on length and align leave a repeated mark of
    // the same kind in the text.
    for (int pass = 0; pass < 2; ++pass) {
        if (h.colour.length == 0) {
            h.colour = lst_colour_mark(cell, m.colour);
            cell.remove_prefix(static_cast<size_t>(h.colour.length));
        }
        if (h.align == 0) {
            const cell_view v = lst_cell_view(cell, m, false);
            h.align = v.align;
            cell = v.text;
        }
    }
    h.text = cell;
    return h;
}

std::string_view lst_plain_text(std::string_view row, char colour_marker)
{
    row.remove_prefix(static_cast<size_t>(lst_colour_mark(row, colour_marker).length));
    return row;
}

} // namespace wolm
