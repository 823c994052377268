// The claim layouts' tables read back: every template line and every
// print-field descriptor, decoded, gives the row its layout's description
// writes (with the mends of the receipt list's labels and the position
// list's grouping, its position column and its closing rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/claims/claim_layout_tables.h"
#include "plat/codepage.h"
#include "print/report/rep_layout.h"
#include "tests/app/claims/claim_layout_rows.h"

namespace {

using qz4::claim_layout_tables;

// Control codes of the box characters.
const std::map<int, std::string> box = {
    {7, "│"},  {8, "─"},  {9, "┌"},  {11, "└"}, {12, "┐"}, {14, "┘"}, {15, "├"}, {16, "┤"}, {17, "┬"}, {18, "┴"},
    {19, "┼"}, {20, "║"}, {21, "═"}, {22, "╔"}, {23, "╚"}, {24, "╗"}, {25, "╝"}, {13, "╠"}, {27, "╣"}, {28, "╦"},
    {29, "╩"}, {31, "╬"}};

std::string utf8(const std::string& cp850)
{
    std::string out;
    for (char c : cp850)
        out += static_cast<unsigned char>(c) == 0x80 ? std::string("€") : plat::cp850_to_utf8(std::string(1, c));
    return out;
}

// A template line's text in the notation "column: text", runs "a-b: ─ rule",
// lone box characters; "(blank)" when it holds nothing.
std::string content_of(const std::string& line)
{
    const std::string text = line.substr(3);
    std::vector<std::string> items;
    std::size_t c = 0;
    while (c < text.size()) {
        const int code = static_cast<unsigned char>(text[c]);
        if (box.count(code)) {
            std::size_t end = c;
            while (end + 1 < text.size() && text[end + 1] == text[c])
                ++end;
            if ((code == 8 || code == 21) && end > c)
                items.push_back(std::to_string(c + 1) + "-" + std::to_string(end + 1) + ": " + box.at(code) + " rule");
            else
                for (std::size_t k = c; k <= end; ++k)
                    items.push_back(std::to_string(k + 1) + ": " + box.at(code));
            c = end + 1;
        } else if (text[c] == ' ') {
            ++c;
        } else {
            std::size_t end = c;
            while (end < text.size() && !box.count(static_cast<unsigned char>(text[end])) &&
                   !(text[end] == ' ' && (end + 1 >= text.size() || text[end + 1] == ' ')))
                ++end;
            std::size_t last = end;
            while (text[last - 1] == ' ')
                --last;
            items.push_back(std::to_string(c + 1) + ": \"" + utf8(text.substr(c, last - c)) + "\"");
            c = end;
        }
    }
    if (items.empty())
        return "(blank)";
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : " · ") + item;
    return out;
}

// The rows "key | content" of a layout, runs of blank lines of one section
// as one row.
std::vector<std::string> content_rows(const qz4::claim_layout_table& t)
{
    std::vector<std::string> rows;
    for (int k = 0; k < t.template_count; ++k) {
        const std::string line = t.templates[k];
        const std::string content = content_of(line);
        int last = k;
        if (content == "(blank)")
            while (last + 1 < t.template_count && t.templates[last + 1][0] == line[0] &&
                   content_of(t.templates[last + 1]) == "(blank)")
                ++last;
        std::string key = line.substr(0, 3);
        if (last > k)
            key += "-" + std::string(t.templates[last]).substr(0, 3);
        rows.push_back(key + " | " + content);
        k = last;
    }
    return rows;
}

std::string picture_text(const wolm::rep_field& f)
{
    if (f.type == 'A' && !f.picture.empty() && f.picture.find_first_not_of('&') == std::string::npos)
        return "\"&\" x " + std::to_string(f.picture.size());
    return f.picture.empty() ? "-" : "\"" + f.picture + "\"";
}

std::string font_text(const wolm::rep_field& f)
{
    if (!f.has_extension)
        return "-";
    std::vector<std::string> parts;
    if (f.ext_line_height)
        parts.push_back("height " + std::to_string(f.ext_line_height));
    if (f.ext_char_width)
        parts.push_back("width " + std::to_string(f.ext_char_width));
    if (f.ext_right)
        parts.push_back("right-aligned");
    if (!f.ext_face.empty())
        parts.push_back("face \"" + f.ext_face + "\"");
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A descriptor as its row: # | Line | Column | Width | Dec | Kind | Variable
// | Routine | Style | Type | Picture | Font.
std::string field_row(const qz4::claim_layout_table& t, int k)
{
    const std::string d = t.descriptors[k];
    const wolm::rep_field f = wolm::rep_parse_field(d.c_str());
    // The positions the generator does not read hold their fixed values.
    EXPECT_EQ(d.substr(9, 2), "NN") << d;
    EXPECT_EQ(d.substr(13, 4), "JIAJ") << d;
    EXPECT_EQ(d.substr(21, 6), "      ") << d;
    EXPECT_EQ(d[27], f.kind == 'D' ? '0' : ' ') << d;
    EXPECT_EQ(d[28], 'N') << d;
    EXPECT_EQ(d[12], f.group ? 'J' : f.kind == 'D' ? 'D' : 'N') << d;
    EXPECT_EQ(wolm::rep_digits_at(d.c_str(), 2, 2), f.column % 100) << d;
    if (!f.group) {
        EXPECT_EQ(d.substr(36, 2), "00") << d;
    }
    std::string kind(1, f.kind);
    if (f.group)
        kind += "/group +" + two_digits(f.group_lines);
    const std::string style = f.bold ? "bold" : f.italic ? "italic" : f.underline ? "underline" : "-";
    return std::to_string(k + 1) + " | " + std::string(1, f.section) + two_digits(f.line) + " | " +
           std::to_string(f.column) + " | " + std::to_string(f.width) + " | " + std::to_string(f.decimals) + " | " +
           kind + " | " + t.bindings[k].name + " | " + (f.routine ? std::to_string(f.routine) : "-") + " | " + style +
           " | " + std::string(1, f.type) + " | " + picture_text(f) + " | " + font_text(f);
}

// The description's rows with program variables written without their
// backquotes.
std::vector<std::string> plain(const char* const* rows, std::size_t count)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < count; ++k) {
        std::string row = rows[k];
        for (std::size_t at; (at = row.find('`')) != std::string::npos;)
            row.erase(at, 1);
        out.push_back(row);
    }
    return out;
}

struct layout_rows {
    std::vector<std::string> content, fields;
};

layout_rows described(int n)
{
    using namespace claim_layout_rows;
    switch (n) {
    case 1: return {plain(layout1_content, std::size(layout1_content)), plain(layout1_fields, std::size(layout1_fields))};
    case 2: return {plain(layout2_content, std::size(layout2_content)), plain(layout2_fields, std::size(layout2_fields))};
    case 3: return {plain(layout3_content, std::size(layout3_content)), plain(layout3_fields, std::size(layout3_fields))};
    case 4: return {plain(layout4_content, std::size(layout4_content)), plain(layout4_fields, std::size(layout4_fields))};
    case 5: return {plain(layout5_content, std::size(layout5_content)), plain(layout5_fields, std::size(layout5_fields))};
    default: return {plain(layout6_content, std::size(layout6_content)), plain(layout6_fields, std::size(layout6_fields))};
    }
}

void replace_in(std::vector<std::string>& rows, const std::string& starts, const std::string& from,
                const std::string& to)
{
    for (std::string& row : rows)
        if (row.rfind(starts, 0) == 0) {
            const std::size_t at = row.find(from);
            ASSERT_NE(at, std::string::npos) << row;
            row.replace(at, from.size(), to);
            return;
        }
    FAIL() << "no row " << starts;
}

TEST(ClaimLayoutTables, EveryLineAndFieldReadsBackAsItsRow)
{
    for (int n = 1; n <= qz4::claim_layout_count; ++n) {
        SCOPED_TRACE("layout " + std::to_string(n));
        const qz4::claim_layout_table& t = claim_layout_tables[n - 1];
        layout_rows rows = described(n);
        if (n == 1) {
            // The claim's total reads "Endsumme", a page's total "Zwischensumme".
            replace_in(rows.content, "E02 |", "\"Zwischensumme\"", "\"Endsumme\"");
            replace_in(rows.content, "F01 |", "\"Endsumme\"", "\"Zwischensumme\"");
            // The clock time prints whole (HH:MM:SS), a blank before "Seite".
            replace_in(rows.fields, "2 |", "| 124 | 11 |", "| 124 | 10 |");
            replace_in(rows.fields, "2 |", "\"&\" x 11", "\"&\" x 10");
            replace_in(rows.fields, "3 |", "| 136 | 7 |", "| 135 | 8 |");
            replace_in(rows.fields, "3 |", "\"&\" x 7", "\"&\" x 8");
            // The receipt shows its year with its number: two years can
            // stand on one list.
            replace_in(rows.fields, "15 |", "| 4 | 8 | 0 | D | ABR.BEL.NR | 484 | - | N | \"$$$$$$$#\" |",
                       "| 4 | 10 | 0 | H | receipt_number_text | 484 | - | A | \"&\" x 10 |");
            replace_in(rows.fields, "25 |", "| ABR.BEL.NR |", "| receipt_amount |");
            // The payer's postcode keeps its leading zero, as on the letters.
            replace_in(rows.fields, "7 |", "\"$$$$#\"", "\"#####\"");
        }
        if (n == 4) {
            // The billing kind's letter stands inside the table, in the
            // service kind's column.
            replace_in(rows.fields, "15 |", "| 109 | 30 |", "| 109 | 27 |");
            replace_in(rows.fields, "15 |", "\"&\" x 30", "\"&\" x 27");
            replace_in(rows.fields, "16 |", "| 140 |", "| 137 |");
        }
        if (n == 3) {
            // The insurer's postcode keeps its leading zero, as the aid
            // office's does.
            replace_in(rows.fields, "14 |", "\"$$$$#\"", "\"#####\"");
        }
        if (n == 2 || n == 3) {
            // The sender's postcode in the letterhead keeps its leading zero.
            replace_in(rows.fields, "2 |", "\"$$$$#\"", "\"#####\"");
        }
        if (n == 6) {
            // The positions group by receipt year and number together, not by
            // the last four digits of the number the line shows.
            replace_in(rows.fields, "15 |", "D/group +01", "D");
            rows.fields.push_back("30 | D02 | 1 | 14 | 0 | H/group +01 | position_receipt_key | - | - | A | - | -");
            // The position number's column is a cell wider, so that a
            // four-digit number keeps a blank before the rule and the date
            // one after it.
            replace_in(rows.content, "K10 |", "15-18: ─ rule · 19: ┬ · 20-31", "15-19: ─ rule · 20: ┬ · 21-31");
            replace_in(rows.content, "K11 |", "19: │ · 21: \"Datum\"", "20: │ · 22: \"Datum\"");
            replace_in(rows.content, "D01 |", "15-18: ─ rule · 19: ┼ · 20-31", "15-19: ─ rule · 20: ┼ · 21-31");
            replace_in(rows.content, "D02 |", "19: │", "20: │");
            replace_in(rows.content, "W01 |", "15-18: ─ rule · 19: ┴ · 20-31", "15-19: ─ rule · 20: ┴ · 21-31");
            replace_in(rows.fields, "17 |", "D02 | 20 |", "D02 | 21 |");
            // The closing rule joins the column between year and receipt
            // number as the rules above it do.
            replace_in(rows.content, "W01 |", "3-13: ─ rule", "3-7: ─ rule · 8: ┴ · 9-13: ─ rule");
            // The payer's postcode keeps its leading zero, as on the letters.
            replace_in(rows.fields, "6 |", "\"$$$$#\"", "\"#####\"");
            // "LA" points at the footnote of the service kinds.
            replace_in(rows.content, "K11 |", "\"LA*1\"", "\"LA*2\"");
            // The box of "Summe Abrechnung" is closed at its top: the end
            // section opens with that rule, every later end line one down.
            const auto next_end_line = [](std::string& row, std::size_t at) {
                row.replace(at, 3, "E" + two_digits(std::stoi(row.substr(at + 1, 2)) + 1));
            };
            for (std::string& row : rows.content)
                if (row[0] == 'E')
                    next_end_line(row, 0);
            for (std::string& row : rows.fields)
                if (const std::size_t at = row.find("| E"); at != std::string::npos)
                    next_end_line(row, at + 2);
            const auto first_end = std::find_if(rows.content.begin(), rows.content.end(),
                                                [](const std::string& row) { return row[0] == 'E'; });
            rows.content.insert(first_end, "E01 | 158: ┌ · 159-173: ─ rule · 174: ┐");
        }
        const std::vector<std::string> content = content_rows(t);
        ASSERT_EQ(content.size(), rows.content.size());
        for (std::size_t k = 0; k < content.size(); ++k)
            EXPECT_EQ(content[k], rows.content[k]);
        ASSERT_EQ(t.descriptor_count, static_cast<int>(rows.fields.size()));
        for (int k = 0; k < t.descriptor_count; ++k)
            EXPECT_EQ(field_row(t, k), rows.fields[static_cast<std::size_t>(k)]);
    }
}

TEST(ClaimLayoutTables, LinesReachTheirRightmostFieldAndBoxesStandInTheirColumns)
{
    for (const qz4::claim_layout_table& t : claim_layout_tables)
        for (int k = 0; k < t.descriptor_count; ++k) {
            const wolm::rep_field f = wolm::rep_parse_field(t.descriptors[k]);
            bool found = false;
            for (int l = 0; l < t.template_count; ++l) {
                const std::string line = t.templates[l];
                if (line[0] == f.section && std::stoi(line.substr(1, 2)) == f.line) {
                    found = true;
                    EXPECT_GE(line.size() - 3, static_cast<std::size_t>(f.column - 1 + f.picture.size()))
                        << t.descriptors[k];
                }
            }
            EXPECT_TRUE(found) << t.descriptors[k];
        }
    // The receipt list's table head: corners and joints in their columns.
    const std::string k10 = claim_layout_tables[0].templates[9];
    ASSERT_EQ(k10.substr(0, 3), "K10");
    const std::map<int, int> at = {{3, 9}, {15, 17}, {23, 17}, {87, 17}, {114, 17}, {123, 17}, {135, 17}, {154, 12}};
    for (const auto& [column, code] : at)
        EXPECT_EQ(static_cast<int>(k10[2 + column]), code) << "column " << column;
    EXPECT_EQ(k10.size(), 3u + 154u);
}

// Every field of a table row (a line that starts with a box character)
// prints inside the row's outer borders, and no field covers a rule.
TEST(ClaimLayoutTables, TableRowsKeepTheirFieldsInsideTheirBoxes)
{
    for (int n = 1; n <= qz4::claim_layout_count; ++n) {
        const qz4::claim_layout_table& t = claim_layout_tables[n - 1];
        for (int k = 0; k < t.descriptor_count; ++k) {
            const wolm::rep_field f = wolm::rep_parse_field(t.descriptors[k]);
            if (f.picture.empty())
                continue;  // prints nothing
            for (int l = 0; l < t.template_count; ++l) {
                const std::string line = t.templates[l];
                if (line[0] != f.section || std::stoi(line.substr(1, 2)) != f.line)
                    continue;
                std::vector<int> rules;  // columns of the line's box characters
                for (std::size_t c = 3; c < line.size(); ++c)
                    if (box.count(static_cast<unsigned char>(line[c])))
                        rules.push_back(static_cast<int>(c) - 2);
                const std::size_t text = line.find_first_not_of(' ', 3);
                if (rules.empty() || text == std::string::npos || rules.front() != static_cast<int>(text) - 2)
                    continue;
                const int first = f.column, last = f.column + static_cast<int>(f.picture.size()) - 1;
                EXPECT_GT(first, rules.front()) << "layout " << n << ": " << t.descriptors[k];
                EXPECT_LT(last, rules.back()) << "layout " << n << ": " << t.descriptors[k];
                for (int rule : rules)
                    EXPECT_FALSE(rule >= first && rule <= last)
                        << "layout " << n << ": " << t.descriptors[k] << " covers the rule at " << rule;
            }
        }
    }
}

} // namespace
