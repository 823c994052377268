// The table-edit grid's column formats, pictures and row cells.
#include "mask/lst_grid_spec.h"

#include <algorithm>

namespace wolm {

namespace {

// Reads digits at p into v (no digits: 0). The position after them.
size_t read_number(std::string_view s, size_t p, int& v)
{
    // Digits beyond the limit are passed over but no longer added, so v stays at 999999 or below
    // and cannot overflow, while p still ends after the whole number.
    v = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        if (v < 100000)
            v = v * 10 + (s[p] - '0');
        ++p;
    }
    return p;
}

// The end of the text counts as no match, which spares the parser a bounds test of its own before
// each comma.
bool at(std::string_view s, size_t p, char c) { return p < s.size() && s[p] == c; }

// One column-format entry starting at p; p moves past its ";". 0 or a code.
int parse_entry(std::string_view s, size_t& p, grid_spec_entry& e)
{
    // Starting from the defaults clears the previous entry and lets a left-out last field keep its
    // value: "N,8,2,0" has thousands 1.
    e = grid_spec_entry{};
    if (p >= s.size() || (s[p] != 'A' && s[p] != 'N' && s[p] != 'D'))
        return grid_bad_type;
    e.type = s[p++];
    if (!at(s, p, ','))
        return grid_no_comma_type;
    p = read_number(s, p + 1, e.width);
    if (e.type == 'D' && e.width != 6 && e.width != 8)
        return grid_bad_date;
    if (e.type == 'N') {
        if (!at(s, p, ','))
            return grid_no_comma_width;
        p = read_number(s, p + 1, e.decimals);
        // Width 0 means that the width is derived from the column later, so there is nothing yet
        // to compare the decimals with.
        if (e.width != 0 && e.decimals > e.width)
            return grid_decimals_wide;
        if (!at(s, p, ','))
            return grid_no_comma_decimals;
        p = read_number(s, p + 1, e.zeros);
        if (at(s, p, ','))
            p = read_number(s, p + 1, e.thousands);
    } else {
        int ignored = 0;
        // Text and date entries may carry up to three more numbers, which are read and dropped; a
        // fourth comma ends in grid_bad_end.
        for (int k = 0; k < 3 && at(s, p, ','); ++k)
            p = read_number(s, p + 1, ignored);
    }
    if (p < s.size() && s[p] != ';')
        return grid_bad_end;
    if (p < s.size())
        ++p;
    return 0;
}

bool is_marker(char c, const list_markers& m)
{
    // A marker character of 0 is one not in use; the test on c keeps a zero byte in the text from
    // matching it.
    return c != 0 && (c == m.right || c == m.centre || c == m.colour);
}

} // namespace

// Both texts are read in step, one format per listed column. Too few formats end in grid_bad_type,
// surplus ones are not looked at. After a fault the vectors hold the entries read before it, so
// they count only when the result is 0.
int lst_grid_parse(std::string_view list, std::string_view spec, int columns, std::vector<int>& numbers,
                     std::vector<grid_spec_entry>& entries)
{
    numbers.clear();
    entries.clear();
    size_t lp = 0, sp = 0;
    while (lp < list.size()) {
        int column = 0;
        const size_t after = read_number(list, lp, column);
        if (column < 1 || column > columns)
            return grid_bad_column;
        // Anything but ";" after a number ends the column list there.
        lp = after < list.size() && list[after] == ';' ? after + 1 : list.size();
        grid_spec_entry e;
        if (const int rc = parse_entry(spec, sp, e))
            return rc;
        numbers.push_back(column);
        entries.push_back(e);
    }
    return 0;
}

grid_number_marks lst_grid_marks(std::string_view arg)
{
    if (!arg.empty() && arg[0] == ',')
        return grid_number_marks{',', '.'};
    return grid_number_marks{'.', ','};
}

int lst_grid_cell_width(const grid_spec_entry& e, int column_width)
{
    int w = e.width;
    if (w == 0) {
        // Derived number width: a column of 12 with 2 decimals gives max(10, 3) = 10, a column of
        // 3 gives max(1, 3) = 3, so at least one digit is left before the decimals.
        if (e.type == 'N')
            w = std::max(column_width - 2, e.decimals + 1);
        else
            w = column_width - 1;
    }
    w = std::clamp(w, 1, 255);
    if (e.type == 'N')
        w = std::min(w, 15);
    return w;
}

std::string lst_grid_picture(const grid_spec_entry& e, int w, int column_width, grid_number_marks marks)
{
    if (e.type == 'A')
        return std::string(static_cast<size_t>(std::max(column_width - 1, 1)), '&');
    if (e.type == 'D')
        return w == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
    // The width may have been cut to 15 after the formats were checked, so the decimals are
    // limited once more: 18 decimals become 15.
    const int decimals = std::min(e.decimals, w);
    int n = w;
    // Widens the picture by one place for each separator so that no digit is lost. For w 9 with 2
    // decimals, 7 integer digits need (9 - 2 - 1) / 3 = 2 separators, so n is 11.
    if (e.thousands)
        n += (n - decimals - 1) / 3;
    const int integer = n - decimals;
    std::string p(static_cast<size_t>(std::max(integer, 0)), '$');
    if (!p.empty() && e.zeros == 1)
        p.back() = '#';
    // Every fourth place from the right becomes a separator. The 9 integer places of that example
    // get theirs at index 5 and 1: "$.$$$.$$$" with a dot as the mark.
    if (e.thousands)
        for (int back = 4; back <= integer; back += 4)
            p[static_cast<size_t>(integer - back)] = marks.thousands;
    if (decimals > 0) {
        p += marks.decimal;
        p.append(static_cast<size_t>(decimals), e.zeros == 1 ? '#' : '$');
    }
    return p;
}

// Walks over column - 1 separators to reach the cell. If the row has too few, all positions are
// the row's end and present stays false; without a separator character a row has only cell 1.
grid_cell_place lst_grid_find_cell(std::string_view row, int column, const list_markers& m)
{
    grid_cell_place c;
    size_t start = 0;
    for (int i = 1; i < column; ++i) {
        const size_t p = m.separator ? row.find(m.separator, start) : std::string_view::npos;
        if (p == std::string_view::npos) {
            c.prefix_start = c.text_start = c.end = row.size();
            return c;
        }
        start = p + 1;
    }
    c.present = true;
    c.prefix_start = start;
    const size_t end = m.separator ? row.find(m.separator, start) : std::string_view::npos;
    c.end = end == std::string_view::npos ? row.size() : end;
    size_t t = start;
    // A row colour mark can stand only in the first cell and comes before the alignment mark, so
    // it is skipped first.
    if (column == 1)
        t += static_cast<size_t>(lst_colour_mark(row.substr(t, c.end - t), m.colour).length);
    if (t < c.end && row[t] != 0 && (row[t] == m.right || row[t] == m.centre))
        ++t;
    c.text_start = t;
    return c;
}

std::string lst_grid_cell_text(std::string_view row, int column, const list_markers& m)
{
    const grid_cell_place c = lst_grid_find_cell(row, column, m);
    return c.present ? std::string(row.substr(c.text_start, c.end - c.text_start)) : std::string();
}

std::string lst_grid_write_cell(std::string_view row, int column, std::string_view value, const list_markers& m)
{
    std::string clean;
    for (char ch : value)
        if (ch != m.separator || m.separator == 0)
            clean += ch;
    // A marker left at the start of the value would be read as the cell's own alignment or colour
    // the next time. Markers further inside do no harm and stay.
    size_t lead = 0;
    while (lead < clean.size() && is_marker(clean[lead], m))
        ++lead;
    clean.erase(0, lead);

    std::string out(row);
    if (m.separator != 0) {
        // Adds the separators still missing: "a|b" has 2 cells, so writing "x" into column 4 first
        // makes "a|b||" and then "a|b||x".
        const int have = lst_cell_count(row, m.separator);
        for (int i = have; i < column; ++i)
            out += m.separator;
    }
    // Searched in out and not in row, because the cell may exist only since the separators were
    // added. What stands before text_start is kept, and with it the cell's markers.
    const grid_cell_place c = lst_grid_find_cell(out, column, m);
    return out.substr(0, c.text_start) + clean + out.substr(c.end);
}

bool lst_grid_number_kept(std::string_view value, int zeros)
{
    if (zeros == 1)
        return true;
    // Looks for a digit other than 0 instead of converting, so signs and marks do not matter:
    // "0,00" is not kept, "0,50" is.
    return std::any_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '9'; });
}

} // namespace wolm
