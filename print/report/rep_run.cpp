/*
 * Runs a report from its layout: page header, one detail section per record, group changes, then
 * the closing sections. The state lives in the shared rep_run_state together with rep_line and
 * rep_page, so only one report can run at a time. The run first copies the layout's lines and
 * parses its fields, then opens the output and positions the data file, and loops over the records
 * until reading or printing fails.
 */
#include "print/report/rep_run.h"

#include <algorithm>
#include <cstring>

#include "db/db_dictionary_hooks.h"
#include "db/db_statement.h"
#include "print/printer/prn_entry.h"
#include "print/printer/prn_state.h"
#include "print/report/rep_format.h"
#include "print/report/rep_output.h"
#include "print/report/rep_state.h"
#include "print/report/rep_store.h"
#include "print/report/rep_totals.h"
#include "runtime/channel_handles.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

constexpr int least_rows = 60;
constexpr int least_columns = 78;
constexpr int new_page = 99;
constexpr std::size_t key_size = 400;

// The page's raster from the layout's lines and columns.
bool set_raster()
{
    const int height = __win_pageheight(1);
    if (height == -1)
        return false;
    // Short layouts are still placed on a raster of at least 60 rows and 78 columns: a page of 40
    // lines gets rows of height / 60.
    const int rows = std::max(rep_page_lines, least_rows);
    const int columns = std::max(rep_page_columns, least_columns);
    print_settings.print_line_height = height / rows;
    print_settings.print_char_width = __win_pagewidth(1) / columns;
    raster_rows = rows;
    raster_columns = columns;
    __gr_compute_raster();
    return true;
}

void prepare(rep_run_data& run, const rep_layout& layout)
{
    run = rep_run_data{};
    // Only the pointer is kept, so the layout must outlive the run. A null template becomes an
    // empty line to keep the line numbers in step with the layout.
    run.layout = &layout;
    for (int t = 0; t < layout.template_count; ++t) {
        run.lines.emplace_back(layout.templates[t] ? layout.templates[t] : "");
        if (!run.lines.back().empty() && run.lines.back()[0] == 'K')
            ++run.header_lines;
    }
    for (int k = 0; k < layout.descriptor_count; ++k)
        run.fields.push_back(rep_parse_field(layout.descriptors[k] ? layout.descriptors[k] : ""));
}

void set_up_groups(rep_run_data& run)
{
    // Maps each field to its slot in compare, or -1: with the second and fourth of four fields as
    // group fields it holds -1, 0, -1, 1.
    run.group_of.assign(run.fields.size(), -1);
    for (std::size_t k = 0; k < run.fields.size(); ++k)
        if (run.fields[k].group) {
            run.group_of[k] = static_cast<int>(run.compare.size());
            run.compare.emplace_back();
        }
}

// Positions the data file: 0 when there is a record to start with.
int position_file(const rep_layout& layout)
{
    if (!layout.backwards) {
        __db_start(1, layout.data_file, layout.key);
        return status_pair.code;
    }
    char key[key_size] = {};
    char again[key_size] = {};
    if (db_dictionary.build_key)
        db_dictionary.build_key(layout.data_file, layout.key, key);
    __db_start(1, layout.data_file, layout.key);
    const bool started = status_pair.code == 0;
    if (db_dictionary.build_key)
        db_dictionary.build_key(layout.data_file, layout.key, again);
    // Reading backwards must begin at the key or before it. If the start failed or landed on a
    // record with another key, one step back is taken. Without build_key both texts stay empty,
    // and only a failed start causes the step.
    if (!started || std::strcmp(key, again) != 0)
        __db_read_previous(1, layout.data_file, layout.key);
    return status_pair.code;
}

// One record: its detail section, a group change, its kept lines.
int record()
{
    rep_run_data& run = rep_run_state;
    const rep_layout& layout = *run.layout;
    run.group_change = 0;
    run.lines_after_change = 0;
    // With group fields the detail lines are held back, because a change is known only after the
    // section has run and the 'W' section must come out before them.
    run.store_mode = !run.compare.empty();
    rep_store_clear();
    rep_totals_record_start(run);
    int r = __rep_section('D');
    run.store_mode = false;
    if (r == 0 && run.group_change) {
        // Takes the new record out of the totals while the old group's section prints, and puts it
        // back afterwards.
        __rep_totals_sub(run);
        r = __rep_section('W');
        __rep_totals_add(run);
        const int after = run.lines_after_change;
        if (r == 0 && after != 0) {
            if (after == new_page || rep_page_lines - layout.footer_lines < after + rep_line)
                r = __rep_page_break();
            else
                for (int k = 0; k < after && r == 0; ++k)
                    r = __rep_output_line(-1, "", print_settings.print_font_style);
        }
    }
    // Moves the held lines to a new page when they would run into the footer or the room kept for
    // a 'W' section. At the top of a page a break would gain nothing, and a record longer than
    // detail_lines + 1 is not kept together.
    if (r == 0 && run.stored_count > 0 && rep_line != run.top_of_page &&
        run.stored_count <= layout.detail_lines + 1 &&
        rep_page_lines - layout.footer_lines - layout.group_lines < run.stored_count + rep_line) {
        __rep_totals_sub(run);
        r = __rep_page_break();
        __rep_totals_add(run);
    }
    // Runs after an error too; a failure of either step ends the record loop.
    const int flushed = __rep_flush_lines();
    return r < 0 || flushed < 0 ? -1 : 0;
}

// The closing sections: the last group's totals, the end section, the
// last page's footer.
void closing()
{
    const rep_layout& layout = *rep_run_state.layout;
    const int bottom = rep_page_lines - layout.footer_lines;
    if (layout.group_lines > 0) {
        if (bottom < layout.group_lines + rep_line)
            __rep_page_break();
        __rep_section('W');
    }
    if (layout.end_lines > 0) {
        if (bottom < layout.end_lines + rep_line)
            __rep_page_break();
        __rep_section('E');
    }
    if (rep_line < rep_page_lines) {
        // Pads up to the footer: with 72 lines, a footer of 4 and rep_line at 60, 8 empty lines
        // follow. rep_running must still be set here, or rep_line would stand still and the loop
        // would not end.
        while (rep_line < bottom)
            if (__rep_output_line(-1, "", print_settings.print_font_style) < 0)
                break;
        __rep_section('F');
    }
}

} // namespace

int __rep_run(const rep_layout& layout)
{
    // A field routine may call this again; going on would overwrite the state of the running
    // report.
    if (rep_running) {
        msg_beep();
        msg_emit(msg_error, "Fehler: Reportaufruf im Report");
        return 0;
    }
    rep_run_data& run = rep_run_state;
    prepare(run, layout);
    rep_store_clear();
    if (print_settings.print_via_windows == 1 && !set_raster()) {
        rep_section = ' ';
        return 0;
    }
    // Changes the run's own copies, not the layout's templates.
    for (std::string& line : run.lines)
        __rep_control_codes(line);
    rep_totals_setup(run);
    set_up_groups(run);
    rep_running = 1;
    run.output = __rep_open_output(layout.print_file);
    if (run.output >= 0) {
        run.output_enabled = true;
        rep_page = 1;
        rep_line = 0;
        if (layout.data_file == 0 || position_file(layout) == 0) {
            if (rep_page_header() == 0) {
                while (record() == 0) {
                    // Without a data file only a failing record() ends the loop.
                    if (layout.data_file == 0)
                        continue;
                    if (layout.backwards)
                        __db_read_previous(1, layout.data_file, layout.key);
                    else
                        __db_read_next(1, layout.data_file, layout.key);
                    if (status_pair.code != 0)
                        break;
                }
            }
            // Also reached when the header or a record failed, but not when the file gave no first
            // record: then nothing is printed.
            closing();
        }
        // The LPRINT job stays open for later output; any other handle was opened for this run and
        // is closed here.
        if (run.output != lprint_handle)
            __ch_close_fd(run.output);
    }
    rep_store_clear();
    run.compare.clear();
    rep_running = 0;
    rep_section = ' ';
    return 0;
}

} // namespace wolm
