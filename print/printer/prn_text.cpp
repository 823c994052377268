/*
 * Prints text on the LPRINT job's page, or passes it on as raw bytes. __prn_text cuts the text at
 * line and form feeds, text_runs cuts each piece into plain text and line graphics, and
 * __prn_text_out draws or records a run, wrapping and changing pages as needed. The job's x, y and
 * column carry the position from run to run. Results are 1, 0 when output was cut off, and -1 on
 * failure.
 */
#include "print/printer/prn_text.h"

#include <string>

#include "plat/codepage.h"
#include "print/printer/prn_box.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_raw.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_write.h"
#include "runtime/channel_name.h"
#include "runtime/print_settings.h"
#include "win/look_palette.h"

namespace wolm {

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr unsigned char form_feed = 12;

bool is_line_char(unsigned char c) { return c >= 179 && c <= 218; }

// The print font prints its bytes as they stand: a symbol face, or every
// face while print_symbol_fonts is 0.
bool symbol_face()
{
    if (print_settings.print_symbol_fonts == 0)
        return true;
    std::string face = print_settings.print_font_face;
    while (!face.empty() && face.back() == ' ')
        face.pop_back();
    face = ch_name_lowered(face);
    return face == "wingdings" || face == "symbol" || face == "marlett";
}

int combine(int so_far, int result)
{
    // The worst result wins: -1 stays, and a 0 is not undone by a later 1.
    return result < 0 || so_far < 0 ? -1 : (result == 0 ? 0 : so_far);
}

enum class run_kind { text, symbol, lines };

int run_out(prn_job& job, const char* text, int length, run_kind kind)
{
    if (kind == run_kind::lines) {
        __prn_set_grid_pen(job);
        return __prn_box_chars(job, text, length);
    }
    prn_select_print_font(job);
    // The length is passed on unchanged, which relies on the conversion giving one byte for each
    // byte. Symbol runs skip it because their codes select glyphs directly.
    if (kind == run_kind::text && print_settings.ansi_mode == 0) {
        const std::string ansi = plat::cp850_to_ansi(std::string_view(text, static_cast<std::size_t>(length)));
        return __prn_text_out(job, ansi.data(), length);
    }
    return __prn_text_out(job, text, length);
}

int text_runs(prn_job& job, const char* text, int length)
{
    if (!job.page_open)
        __prn_start_page(job);
    // Tested after the page start, because a new page can end the off-page state. Text dropped
    // here still counts as success.
    if (job.off_page)
        return 1;
    if (symbol_face())
        return run_out(job, text, length, run_kind::symbol);
    int result = 1;
    int start = 0;
    while (start < length && result >= 0) {
        // Outside ANSI mode, "ab", two bytes of 196 and "c" become three runs: 0 to 2 as text, 2
        // to 4 as lines, 4 to 5 as text. In ANSI mode the whole piece is one text run.
        const bool lines = print_settings.ansi_mode == 0 && is_line_char(static_cast<unsigned char>(text[start]));
        int end = start + 1;
        while (end < length &&
               (print_settings.ansi_mode == 0 && is_line_char(static_cast<unsigned char>(text[end]))) == lines)
            ++end;
        result = combine(result, run_out(job, text + start, end - start, lines ? run_kind::lines : run_kind::text));
        start = end;
    }
    return result;
}

bool only_blanks(const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ')
            return false;
    return true;
}

} // namespace

int __win_outpri(int handle, const char* text, int length)
{
    prn_job* job = __prn_job_get(handle, "__win_outpri");
    if (!job)
        return -1;
    // Both conditions are needed: any other job's output goes out raw even while printing runs
    // through the driver.
    if (print_settings.print_via_windows == 1 && handle == lprint_handle)
        return __prn_text(*job, text, length);
    return __prn_raw_out(*job, text, length);
}

int __prn_text(prn_job& job, const char* text, int length)
{
    if (!job.dc)
        return 1;
    __prn_apply_colours(job);
    int result = 1;
    int start = 0;
    for (int i = 0; i < length && result >= 0; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == form_feed) {
            if (i > start)
                result = combine(result, text_runs(job, text + start, i - start));
            if (c == '\n')
                __prn_newline(job);
            else if (!job.ff_pending)
                __prn_end_page(job);
            start = i + 1;
        }
        // Any byte clears the flag, so only a form feed that comes first in the output can be
        // swallowed. With the flag set, two form feeds in a row end one page.
        job.ff_pending = 0;
    }
    if (start < length && result >= 0)
        result = combine(result, text_runs(job, text + start, length - start));
    return result;
}

void __prn_newline(prn_job& job)
{
    if (!job.page_open)
        __prn_start_page(job);
    if (job.off_page)
        return;
    job.x = 0;
    // The page is not ended here even when y passes its bottom. __prn_text_out does that when more
    // text comes, so trailing line feeds alone cause no page change; line_started permits that
    // change.
    job.y += __prn_line_height(job, 0);
    job.column = 1.0;
    job.line_started = 1;
}

void __prn_apply_colours(prn_job& job)
{
    plat::colour text = 0, back = white;
    // One index outside the palette drops both colours, leaving the defaults on white.
    if (print_settings.print_foreground >= 0 && print_settings.print_foreground < palette_size &&
        print_settings.print_background >= 0 && print_settings.print_background < palette_size) {
        const int* f = palette[print_settings.print_foreground].rgb;
        const int* b = palette[print_settings.print_background].rgb;
        text = plat::make_rgb(f[0], f[1], f[2]);
        back = plat::make_rgb(b[0], b[1], b[2]);
    }
    if (text == job.text_colour && back == job.bk_colour)
        return;
    // The device gets only the text colour. The background is painted as a rectangle behind each
    // run in __prn_text_out.
    job.dc->set_text_colour(text);
    job.text_colour = text;
    job.bk_colour = back;
    if (rec_page_open(job))
        rec_write_colours(job);
}

int __prn_fit_chars(prn_job& job, const char* text, int length)
{
    const int space = job.page_width - job.x;
    // Starts from a count that fits even if every character were the widest, then grows by
    // measured width. With 1000 twips free, a widest character of 100 and characters of 60, it
    // starts at 10, stops at 17 (1020) and steps back to 16 (960).
    const int widest = job.dc->metrics().max_char_width;
    int n = widest > 0 ? space / widest : 0;
    if (n < 0)
        n = 0;
    if (n > length)
        n = length;
    auto extent = [&](int k) { return job.dc->text_width(std::string_view(text, static_cast<std::size_t>(k))); };
    while (n < length && extent(n) < space)
        ++n;
    if (n > 0 && extent(n) > space)
        --n;
    return n;
}

int __prn_text_out(prn_job& job, const char* text, int length)
{
    const std::string_view bytes(text, static_cast<std::size_t>(length));
    const int cx = job.dc->text_width(bytes);
    const int cy = job.dc->metrics().height;
    // Only a line reached by a line feed moves to a new page; text placed low on the page by
    // position stays there.
    if (job.page_height < job.y + cy && job.line_started) {
        __prn_end_page(job);
        __prn_start_page(job);
    }
    // Right-aligned and rotated text is never wrapped, however wide it is.
    if (job.x + cx <= job.page_width || print_settings.print_right_align != 0 || print_settings.print_rotation != 0) {
        int result = 1;
        if (!prn_job_records()) {
            int x = job.x + job.origin_x;
            const int y = job.y + job.origin_y;
            // The text ends at the right edge of its cell: x 1440, a cell of 144 and a text of 300
            // give a start of 1284.
            if (print_settings.print_right_align != 0)
                x = static_cast<int>(x + prn_raster_cell_width(job) - cx);
            if (job.bk_colour != white)
                job.dc->fill_rect({x, y, x + cx, y + __prn_line_height(job, 0)}, job.bk_colour);
            // Blanks on white would leave no mark, so they are not recorded, but the position
            // below still moves past them. Recorded positions leave out the origin, and
            // right-aligned ones give the right edge.
            result = job.dc->text_out(x, y, bytes) ? 1 : -1;
        } else if (!(job.bk_colour == white && only_blanks(text, length))) {
            const int x =
                print_settings.print_right_align != 0 ? static_cast<int>(job.x + prn_raster_cell_width(job)) : job.x;
            rec_write_text(x, job.y, print_settings.print_right_align != 0 ? 1 : 0, cx, bytes);
        }
        job.x += cx;
        job.column += length;
        return result;
    }
    const int fit = __prn_fit_chars(job, text, length);
    // A character wider than the whole line never fits: the output ends
    // here instead of starting new lines for ever.
    if (fit == 0 && job.x == 0)
        return 0;
    if (fit > 0 && __prn_text_out(job, text, fit) < 0)
        return -1;
    // Without wrapping the rest of the run is dropped, which the 0 reports.
    if (print_settings.print_no_wrap != 0)
        return 0;
    __prn_newline(job);
    if (job.off_page)
        return 1;
    // The rest starts at x 0 and may wrap again. If nothing fitted after earlier text, the whole
    // run is tried once more on the new line.
    return __prn_text_out(job, text + fit, length - fit);
}

} // namespace wolm
