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
#include "runtime/kept_values.h"
#include "runtime/print_settings.h"
#include "win/util_pen_brush.h"

namespace wolm {

using namespace wolm::literals;

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr int chart_lines = 10;

void wait_cursor() { __win_gr_pen_brush(0, nullptr, nullptr); }
void arrow_cursor() { __win_gr_pen_brush(1, nullptr, nullptr); }

int integer(rec_fields& f) { return static_cast<int>(f.number()); }

plat::colour rgb_of(rec_fields& f)
{
    const int r = integer(f), g = integer(f), b = integer(f);
    return plat::make_rgb(r, g, b);
}

// Puts the job's grid pen back after a primitive drew with its own.
void restore_pen(prn_job& job)
{
    if (job.pen)
        job.dc->set_pen(job.pen_colour, job.pen_width);
}

// One document's replay: the job, the recording's line at hand, the pages
// asked for, and what the records read so far have set.
struct replay {
    prn_job& job;
    rec_reader& in;
    std::string& line;
    bool all;  // every page: first is 1, last is not looked at
    int first, last;
    int skip;  // documents still to pass over before this one
    int page = 0;
    bool begun = false, ended = false;
    int recorded_res_x = 0, recorded_res_y = 0;
    plat::colour background = white;
    int line_height = 0;
};

// "@S": a document starts (the one asked for once the others before it are
// passed over; the next one ends it): the origin and the recording's resolution.
void play_start(replay& r, rec_fields& f)
{
    if (r.skip > 0) {
        --r.skip;
        return;
    }
    if (r.begun) {
        r.ended = true;
        return;
    }
    r.job.origin_x = integer(f);
    r.job.origin_y = integer(f);
    r.recorded_res_x = integer(f);
    r.recorded_res_y = integer(f);
    r.begun = true;
}

// "@N": a page starts, with its orientation and paper bin; one past the
// pages asked for ends the document.
void play_page(replay& r, rec_fields& f)
{
    f.number();
    f.number();
    print_settings.print_orientation = integer(f);
    print_settings.print_paper_bin = integer(f);
    ++r.page;
    if (r.job.page_open)
        __prn_end_page(r.job);
    if (!r.all && r.page > r.last)
        r.ended = true;
    else if (r.all || r.page >= r.first)
        __prn_start_page(r.job);
}

// "@F": the font.
void play_font(replay& r, rec_fields& f)
{
    const int width = integer(f);
    const int char_height = integer(f);
    r.line_height = integer(f);
    const int style = integer(f);
    const int rotation = integer(f);
    f.letter();
    const std::string face(f.rest().substr(0, prn_face_limit));
    __prn_select_font(r.job, face, style, -char_height, width, 0, rotation);
}

// "@G": the grid's cell and pen.
void play_grid(replay& r, rec_fields& f)
{
    prn_job& job = r.job;
    job.cell_width = f.decimal();
    job.cell_height = integer(f);
    job.pen_colour = rec_colour_of(static_cast<unsigned long>(f.number()));
    job.pen_width = integer(f);
    job.pen = 1;
    job.dc->set_pen(job.pen_colour, job.pen_width);
}

// "@C": the text's colour and background.
void play_colours(replay& r, rec_fields& f)
{
    r.job.text_colour = rgb_of(f);
    r.background = rgb_of(f);
    r.job.dc->set_text_colour(r.job.text_colour);
}

// "@T": a text, left- or right-aligned, on its background unless white.
void play_text(replay& r, rec_fields& f)
{
    int x = integer(f) + r.job.origin_x;
    const int y = integer(f) + r.job.origin_y;
    const int right = integer(f);
    const int width = integer(f);
    const long long length = f.number();
    const std::string_view text = f.text(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (right)
        x -= width;
    if (r.background != white)
        r.job.dc->fill_rect({x, y, x + width, y + r.line_height}, r.background);
    r.job.dc->text_out(x, y, text);
}

// "@D": a run of box characters at a grid position.
void play_box_run(replay& r, rec_fields& f)
{
    r.job.x = integer(f);
    r.job.y = integer(f);
    const long long count = f.number();
    const std::string_view chars = f.text(count > 0 ? static_cast<std::size_t>(count) : 0);
    r.job.column = 0;
    __prn_box_run(r.job, chars.data(), static_cast<int>(chars.size()));
}

// "@R": a filled rectangle.
void play_rectangle(replay& r, rec_fields& f)
{
    const int x = integer(f), y = integer(f);
    const int w = integer(f), h = integer(f);
    __prn_fill_rect(*r.job.dc, rec_colorref(rgb_of(f)), x + r.job.origin_x, y + r.job.origin_y, w, h);
}

// "@P": a picture file.
void play_picture(replay& r, rec_fields& f)
{
    const int x = integer(f), y = integer(f);
    const int w = integer(f), h = integer(f);
    int stretch = integer(f);
    const std::string name(f.rest());
    // Recorded on a printer of another resolution, a picture of its
    // own size keeps its size on paper.
    if ((r.job.res_x != r.recorded_res_x || r.job.res_y != r.recorded_res_y) && w != 0 && h != 0)
        stretch = 1;
    if (print_services.picture)
        print_services.picture(r.job.handle, x + r.job.origin_x, y + r.job.origin_y, w, h, stretch, name.c_str());
}

// "@I": a circle.
void play_ellipse(replay& r, rec_fields& f)
{
    const int x = integer(f), y = integer(f);
    const int radius = integer(f), fill = integer(f);
    const int pen = integer(f);
    __prn_ellipse(*r.job.dc, x + r.job.origin_x, y + r.job.origin_y, radius, fill, pen, rec_colorref(rgb_of(f)));
    restore_pen(r.job);
}

// "@L": a line.
void play_line(replay& r, rec_fields& f)
{
    const int ox = r.job.origin_x, oy = r.job.origin_y;
    const int x1 = integer(f), y1 = integer(f);
    const int x2 = integer(f), y2 = integer(f);
    const plat::colour c = rgb_of(f);
    __prn_line(*r.job.dc, x1 + ox, y1 + oy, x2 + ox, y2 + oy, rec_colorref(c), integer(f));
    restore_pen(r.job);
}

// "@Y": a polygon (rec_reader.h).
void play_polygon(replay& r, rec_fields&)
{
    const rec_polygon p = rec_read_polygon(r.line);
    std::vector<plat::point> points;
    for (const auto& [x, y] : p.points)
        points.push_back({x, y});
    if (!points.empty())
        __prn_polygon(*r.job.dc, rec_colorref(p.colour), points, p.fill, p.pen_width);
    restore_pen(r.job);
}

// "@B": a chart, which reads its further lines itself.
void play_chart(replay& r, rec_fields&)
{
    if (!r.job.page_open)
        __prn_start_page(r.job);
    if (print_services.chart_replay) {
        print_services.chart_replay(*r.job.dc, r.line, r.in);
    } else {
        // Without the chart layer the chart's further lines are passed over.
        for (int k = 1; k < chart_lines && r.in.next(r.line); ++k) {
        }
    }
}

// The records a replay draws, by their tag letter; others are passed over.
using record_play = void (*)(replay&, rec_fields&);
struct record_player {
    char tag;
    record_play play;
};
constexpr record_player record_players[] = {
    {'S', play_start},   {'N', play_page},    {'F', play_font},    {'G', play_grid},
    {'C', play_colours}, {'T', play_text},    {'D', play_box_run}, {'R', play_rectangle},
    {'P', play_picture}, {'I', play_ellipse}, {'L', play_line},    {'Y', play_polygon},
    {'B', play_chart},
};

record_play player_of(char tag)
{
    for (const record_player& p : record_players)
        if (p.tag == tag)
            return p.play;
    return nullptr;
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
    rec_reader in;
    if (!in.open(file))
        return;
    const bool all = first == 0 && last == 0;
    std::string line;
    replay r{job, in, line, all, all ? 1 : first, last, document};
    while (!r.ended && in.next(line)) {
        if (line.size() < 2 || line[0] != '@')
            continue;
        const char tag = line[1];
        if (tag != 'S' && (r.skip > 0 || !r.begun))
            continue;
        if (tag != 'S' && tag != 'N' && r.page < r.first)
            continue;
        if (const auto play = player_of(tag)) {
            rec_fields f(line);
            play(r, f);
        }
    }
    if (job.page_open)
        __prn_end_page(job);
}

int __rec_replay(const std::string& file, int first, int last, int caption_flag, int open_flag)
{
    // The replay's page set-up and its printing through the driver are its
    // own: the settings are the program's again afterwards.
    const kept_values kept(print_settings.print_orientation, print_settings.print_rotation,
                           print_settings.print_paper_bin, print_settings.print_via_windows);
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
        print_settings.print_via_windows = 1;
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
    return result;
}

} // namespace wolm
