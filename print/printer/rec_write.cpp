/*
 * Formats the drawing steps of a recording job as tagged text lines for the recorder file. The
 * writers chain calls on a temporary record, which gathers the fields in a string and, at write(),
 * adds the LF and passes the line on in one call. The replay reads the fields by position, so a
 * field moved or inserted here must be changed there too.
 */
#include "print/printer/rec_write.h"

#include <charconv>

#include "print/printer/prn_state.h"
#include "runtime/channel_handles.h"
#include "runtime/print_settings.h"

namespace wolm {

namespace {

// A record being formatted.
class record {
public:
    // The tag brings its own trailing blank.
    explicit record(const char* tag) : text_(tag) {}
    record& num(long long v)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        text_.append(buf, r.ptr);
        return *this;
    }
    // Keeps the fraction of a cell width: 120.5 is written as 120.50000.
    record& fixed5(double v)
    {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
        text_.append(buf, r.ptr);
        return *this;
    }
    record& put(std::string_view s)
    {
        text_ += s;
        return *this;
    }
    // Text to the end of the line: CR and LF would end it, so they print as blanks.
    record& text(std::string_view s)
    {
        // One byte is replaced by one blank, so the length stays the same and the count written
        // ahead of a text or box run still fits.
        for (char c : s)
            text_ += c == '\r' || c == '\n' ? ' ' : c;
        return *this;
    }
    void write()
    {
        text_ += '\n';
        if (rec_fd >= 0)
            __ch_write_text(rec_fd, text_.data(), static_cast<int32_t>(text_.size()));
    }

private:
    std::string text_;
};

} // namespace

bool rec_page_open(const prn_job& job)
{
    // The writers below do not ask this themselves; it is for their callers to test.
    return prn_job_records() && job.page_open != 0;
}

unsigned long rec_colorref(plat::colour c)
{
    // Red is the lowest byte: red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121.
    return static_cast<unsigned long>(plat::red_of(c)) | static_cast<unsigned long>(plat::green_of(c)) << 8 |
        static_cast<unsigned long>(plat::blue_of(c)) << 16;
}

plat::colour rec_colour_of(unsigned long colorref)
{
    return plat::make_rgb(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                          static_cast<int>((colorref >> 16) & 0xFF));
}

void rec_write_document(const prn_job& job)
{
    // Doubled blanks only group the fields, as the reader skips any run of blanks before a number.
    record("@S ").num(job.origin_x).put(" ").num(job.origin_y).put("  ").num(job.res_x).put(" ").num(job.res_y)
        .put("  ").num(job.colours).write();
}

void rec_write_page(const prn_job& job)
{
    // Orientation and bin come from the global settings, not from the job, so these must already
    // hold the new page's values. The replay stores them back there.
    record("@N ").num(job.page_width).put(" ").num(job.page_height).put("  ")
        .num(print_settings.print_orientation).put(" ").num(print_settings.print_paper_bin).put(" ").write();
}

void rec_write_colours(const prn_job& job)
{
    const plat::colour t = job.text_colour, b = job.bk_colour;
    record("@C ").num(plat::red_of(t)).put(" ").num(plat::green_of(t)).put(" ").num(plat::blue_of(t)).put("  ")
        .num(plat::red_of(b)).put(" ").num(plat::green_of(b)).put(" ").num(plat::blue_of(b)).write();
}

void rec_write_pen(const prn_job& job)
{
    // The colour goes out as one number, at most 0xFFFFFF, which is just the reader's bound.
    record("@G ").fixed5(job.cell_width).put(" ").num(job.cell_height).put(" ")
        .num(static_cast<long long>(rec_colorref(job.pen_colour))).put(" ").num(job.pen_width).put(" ").write();
}

void rec_write_font(int width, int char_height, int line_height, int style, int rotation, char pitch,
                      const std::string& face)
{
    // The face comes last because it may contain blanks; the reader takes the rest of the line.
    record("@F ").num(width).put(" ").num(char_height).put(" ").num(line_height).put(" ").num(style).put(" ")
        .num(rotation).put(" ").put(std::string_view(&pitch, 1)).put(" ").text(face).write();
}

void rec_write_text(int x, int y, int right_aligned, int width, std::string_view text)
{
    // For right-aligned text x is the right edge: with x 5000 and width 300 the replay starts at
    // 4700, before the origin is added.
    record("@T ").num(x).put(" ").num(y).put(" ").num(right_aligned).put(" ").num(width).put(" ")
        .num(static_cast<long long>(text.size())).put(" ").text(text).write();
}

void rec_write_box(int x, int y, std::string_view chars)
{
    // The record carries no cell size; the replay uses the cell of the last "@G", which must
    // therefore come first.
    record("@D ").num(x).put(" ").num(y).put(" ").num(static_cast<long long>(chars.size())).put(" ").text(chars)
        .write();
}

void rec_write_rect(int x, int y, int width, int height, plat::colour c)
{
    record("@R ").num(x).put(" ").num(y).put("  ").num(width).put(" ").num(height).put("  ").num(plat::red_of(c))
        .put(" ").num(plat::green_of(c)).put(" ").num(plat::blue_of(c)).put(" ").write();
}

void rec_write_picture(int x, int y, int width, int height, int stretch, std::string_view file)
{
    record("@P ").num(x).put(" ").num(y).put(" ").num(width).put(" ").num(height).put(" ").num(stretch).put(" ")
        .text(file).write();
}

} // namespace wolm
