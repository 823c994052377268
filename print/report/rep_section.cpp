// Printing the template lines of one section for the current record.
#include <algorithm>
#include <cstring>

#include "plat/pump.h"
#include "print/printer/prn_entry.h"
#include "print/report/rep_format.h"
#include "print/report/rep_graphic_line.h"
#include "print/report/rep_output.h"
#include "print/report/rep_run.h"
#include "print/report/rep_state.h"
#include "print/report/rep_store.h"
#include "print/report/rep_totals.h"
#include "runtime/date_text.h"
#include "runtime/kept_values.h"
#include "runtime/print_settings.h"

namespace wolm {

namespace {

constexpr int status_skip_line = 1;
constexpr int status_skip_rest = 2;
constexpr int status_blank = 3;
constexpr int status_end = 99;
constexpr std::size_t text_start = 3;  // the text of a template line begins at its fourth character

// Kinds whose printed text comes from an accumulator. rep_totals.cpp keeps the same list to hand
// out slots; a kind added only here would reach rep_total_text with slot -1.
bool is_total(char kind) { return kind == 'Z' || kind == 'S' || kind == 'X' || kind == 'I' || kind == 'A'; }

int line_number(const std::string& line) { return rep_digits_at(line.c_str(), 1, 2); }

// Runs the field's routine; its answer stays in rep_status.
void run_routine(const rep_layout& layout, int routine)
{
    // Cleared first, so a routine that sets no answer counts as 0 and its field prints.
    rep_status = 0;
    if (layout.nav_request)
        *layout.nav_request = 0;
    if (layout.dispatch)
        layout.dispatch(routine);
    if (layout.nav_request)
        *layout.nav_request = 0;
}

// The value of the field before formatting.
std::string value_text(const rep_field& f, const rep_value& v)
{
    if (f.kind == 'H' && f.type == 'A') {
        __dat_time_text();
        std::string text = v.text && v.text->data ? std::string(v.text->data, static_cast<std::size_t>(v.text->len)) : "";
        text.resize(static_cast<std::size_t>(f.width), ' ');
        return text;
    }
    if (f.kind == 'H')
        return rep_number_digits(v.number ? *v.number : 0.0, f.width, f.decimals);
    return v.text && v.text->data ? std::string(v.text->data, static_cast<std::size_t>(v.text->len)) : "";
}

// The field formatted into its template line.
void format_field(rep_run_data& run, int k, char letter, std::string& line)
{
    const rep_field& f = run.fields[static_cast<std::size_t>(k)];
    const bool blank = rep_status == status_blank;
    std::string value = value_text(f, run.layout->values[k]);
    // Counted from the full value, before fitting and the picture change it; a blanked field feeds
    // no total.
    if (!blank && f.type != 'A')
        rep_totals_take(run, k, rep_text_value(value, f.decimals), letter);
    if (f.kind == 'D' && f.type != 'A')
        value = rep_fit_digits(value, f.width);
    // An accumulator's text replaces the value read above. The blank flag is passed as keep, so a
    // 'Z' sum that prints as blanks is not reset.
    if (is_total(f.kind))
        value = rep_total_text(run, k, blank);
    const int group = run.group_of[static_cast<std::size_t>(k)];
    // The value is compared with the one kept last, padded to the width so trailing blanks make no
    // difference. An empty buffer means no value yet, so the first record starts no change; when
    // several groups change, the largest group_lines wins.
    if (letter == 'D' && group >= 0 && !blank) {
        std::string key = value;
        key.resize(static_cast<std::size_t>(f.width), ' ');
        std::string& previous = run.compare[static_cast<std::size_t>(group)];
        if (!previous.empty() && previous != key) {
            run.group_change = 1;
            run.lines_after_change = std::max(run.lines_after_change, f.group_lines);
        }
        previous = key;
    }
    const std::string shown = rep_picture(value, f, blank);
    // Columns count from 1 after the three-character prefix: column 10 lands at index 3 + 9 = 12,
    // and column 0 is taken as 1.
    const std::size_t at = text_start + static_cast<std::size_t>(f.column > 0 ? f.column - 1 : 0);
    if (line.size() < at + shown.size())
        line.resize(at + shown.size(), ' ');
    // Written into the template itself: fixed text around the field stays, and the next record
    // writes over this one's characters.
    line.replace(at, shown.size(), shown);
}

// Empty lines in place of the section's footer lines from the template
// line t on.
int empty_footer_lines(rep_run_data& run, std::size_t t)
{
    for (; t < run.lines.size(); ++t)
        if (!run.lines[t].empty() && run.lines[t][0] == 'F' &&
            __rep_output_line(-1, "", print_settings.print_font_style) < 0)
            return -1;
    return 0;
}

} // namespace

// Walks the template lines in order, lets each matching field run its routine and write itself
// into the line, then keeps the line back or prints it. A page break calls this again for 'F' and
// 'K', so it is re-entered while a body section is still printing.
int __rep_section(char letter)
{
    rep_run_data& run = rep_run_state;
    const rep_layout& layout = *run.layout;
    plat::pump(false);
    if (letter == 'K')
        run.shaded_rows = 0;  // the shading's bands start again on each page
    rep_section = letter;
    // First line of the footer, counted from 0: 72 lines with a footer of 4 give 68, and body
    // lines use 0 to 67.
    const int bottom = rep_page_lines - layout.footer_lines;
    bool first_detail_line = true;
    for (std::size_t t = 0; t < run.lines.size(); ++t) {
        std::string& line = run.lines[t];
        if (line.empty() || line[0] != letter)
            continue;
        const int number = line_number(line);
        bool skip = false;
        for (int k = 0; k < static_cast<int>(run.fields.size()) && !skip; ++k) {
            const rep_field& f = run.fields[static_cast<std::size_t>(k)];
            if (f.section != letter || f.line != number)
                continue;
            if (f.routine != 0) {
                run_routine(layout, f.routine);
                if (rep_status == status_skip_line) {
                    if (letter == 'F' && __rep_output_line(-1, "", print_settings.print_font_style) < 0)
                        return -1;
                    skip = true;
                    continue;
                }
                // A record skipped or ending the report is not printed:
                // the lines it has kept back so far are forgotten.
                if (letter == 'D' && run.store_mode && (rep_status == status_skip_rest || rep_status == status_end))
                    rep_store_clear();
                if (rep_status == status_skip_rest)
                    return letter == 'F' ? empty_footer_lines(run, t) : 0;
                if (rep_status == status_end) {
                    if (letter == 'F')
                        empty_footer_lines(run, t);
                    return -1;
                }
            }
            format_field(run, k, letter, line);
        }
        if (skip)
            continue;
        const std::string text = line.size() > text_start ? line.substr(text_start) : std::string();
        const int index = static_cast<int>(t) + 1;
        // Kept lines get their page breaks when they are flushed, so the checks below are passed
        // over.
        if (run.store_mode) {
            if (__rep_store_line(index, text, print_settings.print_font_style) < 0)
                return -1;
            continue;
        }
        if (letter == 'D' && first_detail_line && rep_line != run.top_of_page &&
            bottom - layout.group_lines < layout.detail_lines + rep_line) {
            // This line's fields are already counted, so the record is taken out while footer and
            // header print. It is put back before r is tested, so a failed break restores it too.
            __rep_totals_sub(run);
            const int r = __rep_page_break();
            __rep_totals_add(run);
            if (r < 0)
                return -1;
        }
        // 'K' and 'F' are left out because the page break prints them itself and would otherwise
        // call itself again; a detail line at the top prints even when the header fills the page.
        if (letter != 'K' && letter != 'F' && !(letter == 'D' && rep_line == run.top_of_page) &&
            rep_line >= bottom && __rep_page_break() < 0)
            return -1;
        if (letter == 'D')
            first_detail_line = false;
        if (__rep_output_line(index, text, print_settings.print_font_style) < 0)
            return -1;
    }
    if (letter == 'D' &&
        std::none_of(run.fields.begin(), run.fields.end(), [](const rep_field& f) { return f.section == 'D'; }))
        return -1;
    return 0;
}

int __rep_page_break()
{
    rep_run_data& run = rep_run_state;
    const rep_layout& layout = *run.layout;
    while (rep_line < rep_page_lines - layout.footer_lines)
        if (__rep_output_line(-1, "", print_settings.print_font_style) < 0)
            return -1;
    // If the footer ends the run, the page is still filled to its last line before -1 is returned.
    if (__rep_section('F') < 0) {
        while (rep_line < rep_page_lines)
            if (__rep_output_line(-1, "", print_settings.print_font_style) < 0)
                break;
        return -1;
    }
    rep_line = 0;
    // Raised after the footer and before the header, so each shows its own page's number.
    rep_page += 1;
    if (rep_output_on_printer())
        __rep_chr12();
    return rep_page_header();
}

int rep_page_header()
{
    const kept_values kept(print_settings.print_font_style);
    const int r = __rep_section('K');
    rep_run_state.top_of_page = static_cast<int>(rep_line);
    return r;
}

} // namespace wolm
