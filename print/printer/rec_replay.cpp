#include "print/printer/rec_replay.h"

#include <cstdio>
#include <vector>

#include "print/printer/prn_dialog.h"
#include "print/printer/prn_draw.h"
#include "print/printer/prn_box.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_reader.h"
#include "print/printer/rec_write.h"
#include "runtime/cp850_text.h"
#include "runtime/print_settings.h"
#include "win/util_pen_brush.h"

namespace wolm {

using namespace wolm::literals;

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr int chart_lines = 10;

void wait_cursor() { __win_gr_pen_brush(0, nullptr, nullptr); }
void arrow_cursor() { __win_gr_pen_brush(1, nullptr, nullptr); }

plat::colour rgb_of(rec_fields& f)
{
    const int r = static_cast<int>(f.number()), g = static_cast<int>(f.number()), b = static_cast<int>(f.number());
    return plat::make_rgb(r, g, b);
}

// "@Y": a polygon (rec_reader.h).
void play_polygon(prn_job& job, std::string_view line)
{
    const rec_polygon p = rec_read_polygon(line);
    std::vector<plat::point> points;
    for (const auto& [x, y] : p.points)
        points.push_back({x, y});
    if (!points.empty())
        __prn_polygon(*job.dc, rec_colorref(p.colour), points, p.fill, p.pen_width);
}

// Puts the job's grid pen back after a primitive drew with its own.
void restore_pen(prn_job& job)
{
    if (job.pen)
        job.dc->set_pen(job.pen_colour, job.pen_width);
}

} // namespace

int __rec_count_pages(const std::string& file, int document, int& count)
{
    rec_reader in;
    if (!in.open(file))
        return rec_file_missing;
    int skip = document, pages = 0;
    bool found = false, present = false;
    std::string line;
    while (in.next(line)) {
        if (line.size() < 2 || line[0] != '@')
            continue;
        const char tag = line[1];
        if (tag != 'S' && (skip > 0 || !found))
            continue;
        if (tag == 'S') {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (found)
                break;
            found = present = true;
            continue;
        }
        if (tag == 'N')
            ++pages;
        if (std::string_view("CDFGNPT").find(tag) != std::string_view::npos)
            present = true;
    }
    count = pages;
    return present ? 0 : rec_no_document;
}

void __rec_play_document(prn_job& job, const std::string& file, int document, int first, int last)
{
    if (!job.dc)
        return;
    const bool all = first == 0 && last == 0;
    if (all)
        first = 1;
    rec_reader in;
    if (!in.open(file))
        return;
    int skip = document, page = 0;
    bool begun = false;
    int recorded_res_x = 0, recorded_res_y = 0;
    plat::colour background = white;
    int line_height = 0;
    std::string line;
    while (in.next(line)) {
        if (line.size() < 2 || line[0] != '@')
            continue;
        const char tag = line[1];
        if (tag != 'S' && (skip > 0 || !begun))
            continue;
        if (tag != 'S' && tag != 'N' && page < first)
            continue;
        rec_fields f(line);
        const int ox = job.origin_x, oy = job.origin_y;
        if (tag == 'S') {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (begun)
                break;
            job.origin_x = static_cast<int>(f.number());
            job.origin_y = static_cast<int>(f.number());
            recorded_res_x = static_cast<int>(f.number());
            recorded_res_y = static_cast<int>(f.number());
            begun = true;
        } else if (tag == 'N') {
            f.number();
            f.number();
            print_orientation = static_cast<int>(f.number());
            print_paper_bin = static_cast<int>(f.number());
            ++page;
            if (job.page_open)
                __prn_end_page(job);
            if (!all && page > last)
                break;
            if (!all && page < first)
                continue;
            __prn_start_page(job);
        } else if (tag == 'F') {
            const int width = static_cast<int>(f.number());
            const int char_height = static_cast<int>(f.number());
            line_height = static_cast<int>(f.number());
            const int style = static_cast<int>(f.number());
            const int rotation = static_cast<int>(f.number());
            f.letter();
            const std::string face(f.rest().substr(0, prn_face_limit));
            __prn_select_font(job, face, style, -char_height, width, 0, rotation);
        } else if (tag == 'G') {
            job.cell_width = f.decimal();
            job.cell_height = static_cast<int>(f.number());
            job.pen_colour = rec_colour_of(static_cast<unsigned long>(f.number()));
            job.pen_width = static_cast<int>(f.number());
            job.pen = 1;
            job.dc->set_pen(job.pen_colour, job.pen_width);
        } else if (tag == 'C') {
            job.text_colour = rgb_of(f);
            background = rgb_of(f);
            job.dc->set_text_colour(job.text_colour);
        } else if (tag == 'T') {
            int x = static_cast<int>(f.number()) + ox;
            const int y = static_cast<int>(f.number()) + oy;
            const int right = static_cast<int>(f.number());
            const int width = static_cast<int>(f.number());
            const long long length = f.number();
            const std::string_view text = f.text(length > 0 ? static_cast<std::size_t>(length) : 0);
            if (right)
                x -= width;
            if (background != white)
                job.dc->fill_rect({x, y, x + width, y + line_height}, background);
            job.dc->text_out(x, y, text);
        } else if (tag == 'D') {
            job.x = static_cast<int>(f.number());
            job.y = static_cast<int>(f.number());
            const long long count = f.number();
            const std::string_view chars = f.text(count > 0 ? static_cast<std::size_t>(count) : 0);
            job.column = 0;
            __prn_box_run(job, chars.data(), static_cast<int>(chars.size()));
        } else if (tag == 'R') {
            const int x = static_cast<int>(f.number()), y = static_cast<int>(f.number());
            const int w = static_cast<int>(f.number()), h = static_cast<int>(f.number());
            __prn_fill_rect(*job.dc, rec_colorref(rgb_of(f)), x + ox, y + oy, w, h);
        } else if (tag == 'P') {
            const int x = static_cast<int>(f.number()), y = static_cast<int>(f.number());
            const int w = static_cast<int>(f.number()), h = static_cast<int>(f.number());
            int stretch = static_cast<int>(f.number());
            const std::string name(f.rest());
            // Recorded on a printer of another resolution, a picture of its
            // own size keeps its size on paper.
            if ((job.res_x != recorded_res_x || job.res_y != recorded_res_y) && w != 0 && h != 0)
                stretch = 1;
            if (print_services.picture)
                print_services.picture(job.handle, x + ox, y + oy, w, h, stretch, name.c_str());
        } else if (tag == 'I') {
            const int x = static_cast<int>(f.number()), y = static_cast<int>(f.number());
            const int r = static_cast<int>(f.number()), fill = static_cast<int>(f.number());
            const int pen = static_cast<int>(f.number());
            __prn_ellipse(*job.dc, x + ox, y + oy, r, fill, pen, rec_colorref(rgb_of(f)));
            restore_pen(job);
        } else if (tag == 'L') {
            const int x1 = static_cast<int>(f.number()), y1 = static_cast<int>(f.number());
            const int x2 = static_cast<int>(f.number()), y2 = static_cast<int>(f.number());
            const plat::colour c = rgb_of(f);
            __prn_line(*job.dc, x1 + ox, y1 + oy, x2 + ox, y2 + oy, rec_colorref(c), static_cast<int>(f.number()));
            restore_pen(job);
        } else if (tag == 'Y') {
            play_polygon(job, line);
            restore_pen(job);
        } else if (tag == 'B') {
            if (!job.page_open)
                __prn_start_page(job);
            if (print_services.chart_replay) {
                print_services.chart_replay(*job.dc, line, in);
            } else {
                // Without the chart layer the chart's further lines are passed over.
                for (int k = 1; k < chart_lines && in.next(line); ++k) {
                }
            }
        }
    }
    if (job.page_open)
        __prn_end_page(job);
}

int __rec_replay(const std::string& file, int first, int last, int caption_flag, int open_flag)
{
    const int orientation = print_orientation, rotation = print_rotation, bin = print_paper_bin,
              via_windows = print_via_windows;
    std::unique_ptr<prn_dialog_opts> options = __prn_dialog_options_new();
    if (open_flag)
        prn_close_lprint();
    if (first < last) {
        options->caption = "Alle Dokumente drucken";
    } else if (caption_flag) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "Dokument %d drucken", first + 1);
        options->caption = caption;
    }
    int result = 0;
    int from = 0, to = 0;
    if (first == last) {
        wait_cursor();
        from = 1;
        result = __rec_count_pages(file, first, to);
    }
    if (result == 0) {
        replay_active = 1;
        print_via_windows = 1;
        arrow_cursor();
        options->replay = 1;
        options->from_page = from;
        options->to_page = to;
        if (open_flag && __prn_open_job_dialog(*options) == 0)
            result = rec_dialog_cancelled;
    }
    if (result == 0) {
        wait_cursor();
        prn_job* job = __prn_job_find("replay_recorder");
        if (!job) {
            result = rec_no_job;
        } else {
            if (first != last)
                options->from_page = options->to_page = 0;
            for (int d = first; d <= last; ++d)
                __rec_play_document(*job, file, d, options->from_page, options->to_page);
            prn_close_lprint();
        }
    }
    arrow_cursor();
    __prn_dialog_options_free(std::move(options));
    replay_active = 0;
    print_orientation = orientation;
    print_rotation = rotation;
    print_paper_bin = bin;
    print_via_windows = via_windows;
    return result;
}

} // namespace wolm
