#pragma once
// A claim layout's page read back from a PDF and held against the layout's
// own template lines: the character grid the page is printed on, found from
// two texts the layout prints at known columns, and the words that a drawn
// vertical rule of a template line runs through or that lie outside the
// line's outer borders.
#include <string>
#include <vector>

#include "app/claims/claim_layout_tables.h"
#include "tests/support/pdf_boxes.h"

namespace claim_layout_test {

// Template line `key` ("D02") of layout n with its key, empty when the
// layout has none. Column c of the line is its character c + 2.
inline std::string template_line(int layout, const std::string& key)
{
    const qz4::claim_layout_table& t = qz4::claim_layout_tables[layout - 1];
    for (int i = 0; i < t.template_count; ++i)
        if (std::string(t.templates[i]).compare(0, 3, key) == 0)
            return t.templates[i];
    return {};
}

// The columns of a template line's box characters that draw a vertical
// stroke (every box code but the two horizontal rules ─ and ═).
inline std::vector<int> rule_columns(const std::string& line)
{
    std::vector<int> out;
    for (std::size_t c = 3; c < line.size(); ++c) {
        const unsigned char code = static_cast<unsigned char>(line[c]);
        if (code < 32 && code != 8 && code != 21)
            out.push_back(static_cast<int>(c) - 2);
    }
    return out;
}

// A text a template line prints at its column: its key and its first word.
struct layout_text {
    const char* key;
    const char* word;
};

struct page_grid {
    double left = 0, cell = 0;  // column 1's left edge and a column's width, in points
    // The middle of a column's cell, where a box character's stroke runs.
    double rule_x(int column) const { return left + (column - 0.5) * cell; }
};

inline const test_support::pdf_word* first_word_on(const test_support::pdf_page_words& page, const std::string& text)
{
    for (const test_support::pdf_word& w : page.words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The page's grid from where it printed two texts of layout n; false when
// the page does not show both.
inline bool grid_of(const test_support::pdf_page_words& page, int layout, layout_text a, layout_text b,
                    page_grid& grid)
{
    const std::string line_a = template_line(layout, a.key), line_b = template_line(layout, b.key);
    const std::size_t at_a = line_a.find(a.word), at_b = line_b.find(b.word);
    const test_support::pdf_word *word_a = first_word_on(page, a.word), *word_b = first_word_on(page, b.word);
    if (at_a == std::string::npos || at_b == std::string::npos || !word_a || !word_b || at_a == at_b)
        return false;
    const int column_a = static_cast<int>(at_a) - 2, column_b = static_cast<int>(at_b) - 2;
    grid.cell = (word_b->x_min - word_a->x_min) / (column_b - column_a);
    grid.left = word_a->x_min - (column_a - 1) * grid.cell;
    return grid.cell > 0;
}

// A stretch of a table on a page: the rows from the first one that holds
// the word `from` down to the row before the first later one that holds a
// word of `stops` (or the page's end), each held against the rules of
// template line `rules`.
struct table_rows {
    const char* rules;
    const char* from;
    std::vector<std::string> stops;
};

// The words of the rows that a rule runs through or that lie outside the
// outer rules, each as "text (x_min - x_max)"; `checked` counts the words
// looked at.
inline std::vector<std::string> words_off_the_table(const test_support::pdf_page_words& page, const page_grid& grid,
                                                    int layout, const table_rows& rows, int& checked)
{
    std::vector<std::string> out;
    const test_support::pdf_word* from = first_word_on(page, rows.from);
    if (!from)
        return out;
    constexpr double same_row = 0.5, touch = 0.3;  // points
    double end = page.height;
    for (const test_support::pdf_word& w : page.words)
        for (const std::string& stop : rows.stops)
            if (w.text == stop && w.y_min > from->y_min + same_row && w.y_min < end)
                end = w.y_min;
    const std::vector<int> rules = rule_columns(template_line(layout, rows.rules));
    if (rules.empty())
        return {std::string("no rules in ") + rows.rules};
    for (const test_support::pdf_word& w : page.words) {
        if (w.y_min < from->y_min - same_row || w.y_min > end - same_row)
            continue;
        ++checked;
        bool off = w.x_min < grid.rule_x(rules.front()) || w.x_max > grid.rule_x(rules.back());
        for (int r : rules)
            off = off || (w.x_min < grid.rule_x(r) - touch && w.x_max > grid.rule_x(r) + touch);
        if (off)
            out.push_back(w.text + " (" + std::to_string(w.x_min) + " - " + std::to_string(w.x_max) + ")");
    }
    return out;
}

} // namespace claim_layout_test
