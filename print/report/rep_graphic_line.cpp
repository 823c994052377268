#include "print/report/rep_graphic_line.h"

#include <optional>
#include <string>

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
// rep_chunk_gap blanks. The result of the last output.
int print_pieces(const std::string& line, double row, int style)
{
    const kept_values kept(print_settings.print_font_style);
    print_settings.print_font_style = style;
    if (print_settings.rep_chunk_gap < 1)
        print_settings.rep_chunk_gap = 2;
    const std::string gap(static_cast<std::size_t>(print_settings.rep_chunk_gap), ' ');
    __gr_set_gridcursor(row, 1);
    std::size_t at = line.find_first_not_of(' ');
    bool any = false;
    int result = 0;
    while (at != std::string::npos && result == 0) {
        const std::size_t gap_at = line.find(gap, at);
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

} // namespace

int __rep_graphic_line(int index, const std::string& text, int style)
{
    rep_run_data& run = rep_run_state;
    const double row = rep_line;
    std::string line = text;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (index > 0 && index <= static_cast<int>(run.lines.size())) {
        const std::string& tmpl = run.lines[static_cast<std::size_t>(index - 1)];
        const char section = tmpl.empty() ? ' ' : tmpl[0];
        const int number = rep_digits_at(tmpl.c_str(), 1, 2);
        for (const rep_field& f : run.fields)
            if (f.section == section && f.line == number && print_field(f, line, row) < 0)
                return __rep_output_error();
        // Line-drawing characters, each in its own cell and drawn as lines.
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto c = static_cast<unsigned char>(line[k]);
            if (c < 179 || c > 218)
                continue;
            __gr_set_gridcursor(row, static_cast<double>(k + 1));
            if (out_line_char(line[k]) < 0)
                return __rep_output_error();
            line[k] = ' ';
        }
    }
    return print_pieces(line, row, style) < 0 ? __rep_output_error() : 1;
}

int __rep_shade_rows()
{
    const list_shading_settings& s = list_shading;
    if (print_settings.print_via_windows != 1 || s.band_height <= 0)
        return 1;
    const rep_layout* layout = rep_run_state.layout;
    const int footer = layout ? layout->footer_lines : 0;
    const int first = s.header ? 1 : rep_run_state.header_lines + 1;
    const int last = rep_page_lines - (s.footer ? 0 : footer);
    const bool second = s.second[0] >= 0 && s.second[1] >= 0 && s.second[2] >= 0;
    auto fill = [&](int row, const int* rgb) {
        if (row <= last)
            __gr_lpfillrect(0, row, 1, 1, raster_columns, rgb[0], rgb[1], rgb[2]);
    };
    for (int row = first; row <= last; row += 2 * s.band_height)
        for (int k = 0; k < s.band_height; ++k) {
            fill(row + k, s.first);
            if (second)
                fill(row + s.band_height + k, s.second);
        }
    return 1;
}

} // namespace wolm
