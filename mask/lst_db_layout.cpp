// The layout string, the cells and the row texts of browse lists.
#include "mask/lst_db_layout.h"

#include <algorithm>
#include <cstdio>

#include "mask/mask_options.h"
#include "runtime/date_text.h"

namespace wolm {

namespace {

// Works out where a browse list's columns stand and which text a record shows in them. A column
// has two positions: its cell on the screen, and its place in the row text, which lies further
// right once dates before it took fewer cells than characters. lst_db_build_layout sets both from
// the column groups; lst_db_relayout later changes the screen side alone. Row texts are then put
// together cell by cell from the current record variables.
std::string padded(int value, int digits)
{
    char buf[16];
    // The sign takes one of the digits, so -1 in 3 digits is "-01" and the entry keeps its length.
    if (value < 0)
        std::snprintf(buf, sizeof buf, "-%0*d", digits - 1, -value);
    else
        std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

std::string entry(const browse_column& c)
{
    // A date in field 7 at text position 10 and screen column 9, 10 wide with one cell given up,
    // gives "<007>;-2;00010;00009;010;-01;", 29 characters.
    std::string e = "<" + padded(c.field, 3) + ">;";
    e += c.kind == 'F' && c.format != -1 ? (c.format == -2 ? "-2" : padded(c.format, 2)) : "-1";
    e += ";" + padded(c.text_pos, 5) + ";" + padded(c.screen_col, 5) + ";" + padded(c.width, 3) + ";" +
         padded(c.extra, 3) + ";";
    return e;
}

// The widest text a number or date column shows: nines, with the decimal
// character or the date's separators in their places.
std::string sample(const browse_column& c, char decimal)
{
    std::string t(static_cast<size_t>(c.width), '9');
    if (c.format == -2) {
        if (t.size() > 2)
            t[2] = '.';
        if (t.size() > 5)
            t[5] = '.';
    } else if (c.format > 0 && c.width > c.format) {
        t[static_cast<size_t>(c.width - c.format - 1)] = decimal;
    }
    return t;
}

} // namespace

namespace {

// The extra cells of a number or date column in a proportional font; a date
// that needs fewer cells than its characters gives them up (negative), and
// each cell given up shifts the text of the following columns.
int extra_cells(const browse_column& c, char decimal, lst_measure_fn measure, bool fixed_pitch, int* shift)
{
    if (c.kind != 'F' || c.format == -1 || fixed_pitch || !measure)
        return 0;
    const std::string t = sample(c, decimal);
    int extra = 0;
    // Whole cells are added until the sample fits: 9.4 cells in a width of 8 give 2 extra.
    while (measure(t) > c.width + extra)
        ++extra;
    if (c.format == -2) {
        // A date 7.6 cells wide in a width of 10 goes down to -2: 7.6 is below 9 and 8 but not 7.
        // It then takes 8 cells and shifts the following texts by 2.
        while (measure(t) < c.width - 1 + extra && c.width + extra > 1) {
            --extra;
            if (shift)
                ++*shift;
        }
    }
    return extra;
}

std::string file_head(int file)
{
    char head[8];
    std::snprintf(head, sizeof head, "%03d;", file % 1000);
    return head;
}

} // namespace

void lst_db_relayout(browse_state& s, lst_measure_fn measure, bool fixed_pitch)
{
    s.layout = file_head(s.file);
    int running = 0;
    for (browse_column& c : s.columns) {
        // No shift is passed: row texts already built rely on the text positions and shift set by
        // lst_db_build_layout.
        c.extra = extra_cells(c, s.decimal, measure, fixed_pitch, nullptr);
        c.screen_col = running;
        s.layout += entry(c);
        running += c.width + c.extra + (!mask_options.list_cell_frames && c.spaced ? 0 : 1);
    }
    // The cell after the last column stays in the width: fields of 8 and 5 cells give 9 + 6 = 15.
    s.total_width = running - 1 + (s.spaced_columns && !mask_options.list_cell_frames ? 1 : 0) + 1;
}

void lst_db_build_layout(browse_state& s, const browse_column_group* groups, lst_measure_fn measure, bool fixed_pitch)
{
    s.columns.clear();
    s.text_shift = 0;
    s.spaced_columns = false;
    s.layout = file_head(s.file);
    int running = 0;
    for (const browse_column_group* g = groups; g && g->field != 0; ++g) {
        browse_column c;
        if (g->field >= 1) {
            c.kind = 'F';
            c.field = g->field;
            c.format = g->format;
            const str_obj* v = s.vars ? s.vars[g->field] : nullptr;
            int w = v ? v->len : 0;
            // The variable holds bare digits, so the shown text is longer: by the decimal
            // character, or by a date's two points (8 digits make a width of 10).
            if (c.format > 0)
                w += 1;
            else if (c.format == -2)
                w += 2;
            c.width = g->width > 0 ? g->width : w;
        } else {
            c.kind = g->field == -2 ? 'C' : 'V';
            c.text = g->text;
            c.width = g->width > 0 ? g->width : static_cast<int>(lst_text(g->text).size());
            c.spaced = g->field == -2 || g->field == -3;
            s.spaced_columns = s.spaced_columns || c.spaced;
        }
        c.width = std::clamp(c.width, 0, 999);
        c.screen_col = running;
        // Taken before extra_cells raises the shift, since a date's own text does not move. After
        // a date of width 10 at 0 with -2 extra cells, the next column has screen column 9 and
        // text position 11.
        c.text_pos = running + s.text_shift;
        c.extra = extra_cells(c, s.decimal, measure, fixed_pitch, &s.text_shift);
        s.layout += entry(c);
        running += c.width + c.extra + (!mask_options.list_cell_frames && c.spaced ? 0 : 1);
        s.columns.push_back(c);
    }
    s.total_width = running - 1 + (s.spaced_columns && !mask_options.list_cell_frames ? 1 : 0) + 1;
}

std::string lst_db_number_text(std::string_view digits, int d, char decimal)
{
    std::string t(digits);
    const bool negative = !t.empty() && t[0] == '-';
    size_t first = negative ? 1 : 0;
    // Leading zeros blank, the last digit kept.
    for (size_t i = first; i + 1 < t.size() && (t[i] == '0' || t[i] == ' '); ++i)
        t[i] = ' ';
    // "0000005" with d 2 is six blanks and a 5 here; the decimal character goes in at 5, and the
    // blanks on both sides of it become 0, which gives 0,05 behind four blanks.
    if (d > 0 && static_cast<size_t>(d) <= t.size()) {
        const size_t at = t.size() - static_cast<size_t>(d);
        t.insert(at, 1, decimal);
        if (at > 0 && (t[at - 1] == ' ' || t[at - 1] == '-'))
            t.insert(at, 1, '0'), t.erase(at - 1, 1);
        for (size_t i = at + 1; i < t.size(); ++i)
            if (t[i] == ' ')
                t[i] = '0';
    }
    // The sign trades places with the blanks: "-0012" without decimals is "-  12" here and ends as
    // "  -12", its length unchanged.
    if (negative) {
        size_t digit = 1;
        while (digit < t.size() && t[digit] == ' ')
            ++digit;
        t.erase(0, 1);
        t.insert(digit - 1, 1, '-');
    }
    return t;
}

std::string lst_db_date_text(std::string_view digits)
{
    // An empty or blank value has no digit from 1 to 9 either and counts as zero.
    bool zero = true;
    for (char c : digits)
        if (c >= '1' && c <= '9')
            zero = false;
    if (zero && !mask_options.list_zero_dates)
        return std::string(10, ' ');
    std::string t(digits);
    if (t.size() == 8) {
        if (date_mode == 3)
            return t.substr(0, 4) + "." + t.substr(4, 2) + "." + t.substr(6, 2);
        const std::string year = t.substr(0, 4), month = t.substr(4, 2), day = t.substr(6, 2);
        return date_mode == 2 ? month + "." + day + "." + year : day + "." + month + "." + year;
    }
    // Six digits come out day first whatever the date mode; other lengths are returned as stored.
    if (t.size() == 6)
        return t.substr(4, 2) + "." + t.substr(2, 2) + "." + t.substr(0, 2);
    return t;
}

std::string lst_db_cell_text(const browse_state& s, const browse_column& c)
{
    std::string t;
    if (c.kind != 'F') {
        t = std::string(lst_text(c.text));
    } else {
        const std::string_view v = lst_text(s.vars ? s.vars[c.field] : nullptr);
        if (c.format == -2) {
            t = lst_db_date_text(v);
        } else if (c.format >= 0) {
            t = lst_db_number_text(v, c.format, s.decimal);
            const size_t w = static_cast<size_t>(c.width);
            if (t.size() < w)
                t.insert(0, w - t.size(), ' ');
            else if (t.size() > w)
                t.erase(0, t.size() - w);
            return t;
        } else {
            t = std::string(v);
        }
    }
    if (t.size() > static_cast<size_t>(c.width))
        t.resize(static_cast<size_t>(c.width));
    return t;
}

std::string lst_db_row_text(const browse_state& s)
{
    std::string row(static_cast<size_t>(std::max(s.total_width + s.text_shift, 0)), ' ');
    for (const browse_column& c : s.columns) {
        const std::string t = lst_db_cell_text(s, c);
        const size_t at = static_cast<size_t>(std::max(c.text_pos, 0));
        if (at + t.size() > row.size())
            row.resize(at + t.size(), ' ');
        row.replace(at, t.size(), t);
    }
    return row;
}

} // namespace wolm
