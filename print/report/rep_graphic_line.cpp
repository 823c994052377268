#include "print/report/rep_graphic_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "print/printer/prn_entry.h"
#include "print/printer/prn_state.h"
#include "print/printer/prn_text.h"
#include "print/report/rep_output.h"
#include "print/report/rep_state.h"
#include "runtime/kept_values.h"
#include "runtime/print_settings.h"
#include "runtime/prn_list_shading.h"

namespace wolm {

namespace {

constexpr std::size_t face_limit = 31;
constexpr std::size_t text_start = 3;  // the text of a template line begins at its fourth character

int out(const std::string& text)
{
    std::string shown = print_settings.output_translation_off != 0 ? text : rep_translate(text);
    return __win_outpri(rep_run_state.output, shown.data(), static_cast<int>(shown.size())) < 0 ? -1 : 0;
}

void cut_trailing(std::string& s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// One field of the line, taken out of it and printed in its own place,
// font and alignment.
int print_field(const rep_field& f, std::string& line, double row)
{
    // The field's style and alignment, and the font its extension names,
    // are its own: the settings are put back after it.
    const kept_values kept(print_settings.print_font_style, print_settings.print_right_align);
    std::optional<kept_values<std::string, int32_t, int32_t>> kept_font;
    bool right = false, centred = false;
    if (f.has_extension) {
        kept_font.emplace(print_settings.print_font_face, print_settings.print_line_height,
                          print_settings.print_char_width);
        if (!f.ext_face.empty())
            print_settings.print_font_face = f.ext_face.substr(0, face_limit);
        if (f.ext_line_height > 0)
            print_settings.print_line_height = f.ext_line_height;
        if (!f.ext_face.empty())
            print_settings.print_char_width = 0;
        if (f.ext_char_width > 0)
            print_settings.print_char_width = f.ext_char_width;
        right = f.ext_right;
        centred = f.ext_centred;
    }
    print_settings.print_font_style |= (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0);
    const int m = static_cast<int>(f.picture.size());
    int c = f.column > 0 ? f.column : 1;
    std::string field;
    const std::size_t at = static_cast<std::size_t>(c - 1);
    if (at < line.size()) {
        field = line.substr(at, static_cast<std::size_t>(m));
        line.replace(at, field.size(), field.size(), ' ');
    }
    plat::PrintDevice* dc = __win_getcontext();
    if (dc && !dc->metrics().fixed_pitch) {
        if (f.type == 'A') {
            cut_trailing(field);
            const int page_width = __win_pagewidth(1);
            while (field.size() > 1 && rep_page_columns > 0 &&
                   __gr_lplen(1, field, print_settings.print_font_style, print_settings.print_line_height,
                              print_settings.print_char_width) > static_cast<double>(page_width) * m / rep_page_columns)
                field.pop_back();
        } else if (f.type == 'N') {
            std::size_t blanks = 0;
            while (blanks < field.size() && field[blanks] == ' ')
                ++blanks;
            field.erase(0, blanks);
            if (!right)
                c += static_cast<int>(blanks);
        }
    }
    if (right) {
        print_settings.print_right_align = 1;
        cut_trailing(field);
        __gr_set_gridcursor(row, c + m - 1);
    } else {
        print_settings.print_right_align = 0;
        if (centred) {
            cut_trailing(field);
            c += (m - static_cast<int>(field.size())) / 2;
        }
        __gr_set_gridcursor(row, c);
    }
    return out(field);
}

// A line-drawing character, printed unconverted so that it is drawn as
// lines.
int out_line_char(char c)
{
    const kept_values kept(print_settings.ansi_mode);
    print_settings.ansi_mode = 0;
    return out(std::string(1, c));
}

// The text pieces of a line in the given style: runs of text separated by
// rep_chunk_gap blanks or by a rule (`rules`: where a line-drawing
// character stood), so that the text after a rule starts in its own column.
// The result of the last output.
int print_pieces(const std::string& line, const std::vector<bool>& rules, double row, int style)
{
    const kept_values kept(print_settings.print_font_style);
    print_settings.print_font_style = style;
    if (print_settings.rep_chunk_gap < 1)
        print_settings.rep_chunk_gap = 2;
    const std::string gap(static_cast<std::size_t>(print_settings.rep_chunk_gap), ' ');
    const auto piece_end = [&](std::size_t from) {
        std::size_t end = line.find(gap, from);
        for (std::size_t k = from; k < std::min(end, line.size()); ++k)
            if (k < rules.size() && rules[k])
                return k;
        return end;
    };
    __gr_set_gridcursor(row, 1);
    std::size_t at = line.find_first_not_of(' ');
    bool any = false;
    int result = 0;
    while (at != std::string::npos && result == 0) {
        const std::size_t gap_at = piece_end(at);
        std::size_t end = gap_at == std::string::npos ? line.size() : gap_at;
        while (end > at && line[end - 1] == ' ')
            --end;
        const std::size_t next = gap_at == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap_at);
        __gr_set_gridcursor(row, static_cast<double>(at + 1));
        std::string piece = line.substr(at, end - at);
        if (next == std::string::npos)
            piece += '\n';
        result = out(piece);
        any = true;
        at = next;
    }
    if (!any && result == 0)
        result = out("\n");
    return result;
}

bool is_line_char(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 179 && u <= 218;
}

// The row shading of list printouts behind the line of a section it covers
// (detail lines; header and footer lines when asked for): bands of
// band_height printed lines alternate from the first such line of the
// page. A band lies between the outer rules of the line's table, from the
// middle of the first rule to the middle of the last one, and within the
// line's own row, so it leaves the rules above and below it free; a line
// without rules is shaded across the page. A line of rules or blanks alone
// (no text, no field) is no row: it is neither shaded nor counted.
void shade_row(const std::string& tmpl, char section, int number, double row)
{
    const list_shading_settings& s = list_shading;
    if (print_settings.print_via_windows != 1 || s.band_height <= 0)
        return;
    if (!(section == 'D' || (section == 'K' && s.header) || (section == 'F' && s.footer)))
        return;
    const auto text = tmpl.begin() + static_cast<std::ptrdiff_t>(std::min(text_start, tmpl.size()));
    const bool no_row =
        std::all_of(text, tmpl.end(), [](char c) { return c == ' ' || is_line_char(c); }) &&
        std::none_of(rep_run_state.fields.begin(), rep_run_state.fields.end(),
                     [&](const rep_field& f) { return f.section == section && f.line == number; });
    if (no_row)
        return;
    const int band = rep_run_state.shaded_rows++ / s.band_height;
    const int* rgb = band % 2 == 0 ? s.first : s.second;
    if (rgb[0] < 0 || rgb[1] < 0 || rgb[2] < 0)
        return;
    double left = 1, width = raster_columns;
    const auto first = std::find_if(text, tmpl.end(), is_line_char);
    const auto last = std::find_if(tmpl.rbegin(), tmpl.rend(), is_line_char).base();
    if (first != tmpl.end() && last - first > 1) {
        // Column c's rule stands in the middle of cell c.
        const auto column = [&](auto it) { return static_cast<double>(it - text) + 1; };
        left = column(first) + 0.5;
        width = column(last - 1) - column(first);
    }
    __gr_lpfillrect(0, row, left, 1, width, rgb[0], rgb[1], rgb[2]);
}

} // namespace

int __rep_graphic_line(int index, const std::string& text, int style)
{
    rep_run_data& run = rep_run_state;
    const double row = rep_line;
    std::string line = text;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    std::vector<bool> rules;
    if (index > 0 && index <= static_cast<int>(run.lines.size())) {
        const std::string& tmpl = run.lines[static_cast<std::size_t>(index - 1)];
        const char section = tmpl.empty() ? ' ' : tmpl[0];
        const int number = rep_digits_at(tmpl.c_str(), 1, 2);
        shade_row(tmpl, section, number, row);
        for (const rep_field& f : run.fields)
            if (f.section == section && f.line == number && print_field(f, line, row) < 0)
                return __rep_output_error();
        // Line-drawing characters, each in its own cell and drawn as lines.
        for (std::size_t k = 0; k < line.size(); ++k) {
            if (!is_line_char(line[k]))
                continue;
            __gr_set_gridcursor(row, static_cast<double>(k + 1));
            if (out_line_char(line[k]) < 0)
                return __rep_output_error();
            line[k] = ' ';
            rules.resize(line.size());
            rules[k] = true;
        }
    }
    return print_pieces(line, rules, row, style) < 0 ? __rep_output_error() : 1;
}

} // namespace wolm
