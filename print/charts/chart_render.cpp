/*
 * Checks a chart description and sends it where the mode says: into a window object, to a bitmap
 * or the clipboard, into a record file, or straight onto a given surface. Validation comes first
 * and works on a copy, which it completes with a default separator; the later steps rely on the
 * letters being there. The window, bitmap and clipboard modes parse against a canvas made here,
 * while direct drawing parses against the caller's. A result other than chart_ok names the first
 * check or step that failed.
 */
#include "print/charts/chart_render.h"

#include <cstdio>

#include "plat/screen.h"
#include "print/charts/chart_draw.h"
#include "print/charts/chart_window.h"
#include "runtime/channel_handles.h"
#include "runtime/prn_points.h"
#include "win/gobj_paint.h"
#include "win/gobj_table.h"

namespace wolm {

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);

// Refuses characters that occur inside items: digits, signs and letters, the comma between series
// values and the '*' of a pulled-out slice. Line breaks would not survive either, since
// __chart_write_record turns them into blanks.
bool refused_separator(char c)
{
    return c == ',' || c == '.' || c == '+' || c == '-' || c == '*' || c == ' ' || c == '\n' || c == '\r' ||
           (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Only the first character is compared; an empty text is refused.
bool one_of(const std::string& letter, const char* allowed)
{
    return !letter.empty() && std::string_view(allowed).find(letter.front()) != std::string_view::npos;
}

bool axis_ok(const std::string& axis) { return !axis.empty() && (axis.front() == 'T' || axis.front() == 'V'); }

chart_rect rect_of(const int r[4]) { return chart_rect{r[0], r[1], r[2], r[3]}; }

void write_record(int fd, const chart_spec& spec, const chart_rect& outer, const chart_rect& inner)
{
    // Eight numbers of at most 11 characters, 10 blanks and 3 letters make 101, so nothing is cut.
    char first[160];
    std::snprintf(first, sizeof first, "%d %d %d %d  %d %d %d %d  %c%c%c", outer.x, outer.y, outer.w, outer.h, inner.x,
                  inner.y, inner.w, inner.h, spec.kind.front(), spec.separator.front(), spec.legend.front());
    __chart_write_record(fd, first);
    // Each text gets a record even when empty, so a chart takes ten lines and a text is known by
    // its position.
    for (const std::string* s : {&spec.options, &spec.appearance, &spec.title, &spec.x_axis, &spec.x_data,
                                 &spec.y_axis, &spec.y_data, &spec.series, &spec.colours})
        __chart_write_record(fd, *s);
}

// Twips to pixels of the surface: whole points at the zoom.
chart_rect to_pixels(const plat::Canvas& dc, const chart_rect& r, int zoom, const chart_place& place)
{
    // The division drops what is left of a point: 1439 twips count as 71 points.
    chart_rect p{__prn_points_to_pixels(dc, r.x / 20, 'x', zoom), __prn_points_to_pixels(dc, r.y / 20, 'y', zoom),
                 __prn_points_to_pixels(dc, r.w / 20, 'x', zoom), __prn_points_to_pixels(dc, r.h / 20, 'y', zoom)};
    // Page position and scrolling shift only the origin, in pixels and after the conversion; the
    // size stays as it is.
    p.y = static_cast<int>(p.y + (place.page_top - place.y_scroll));
    p.x = static_cast<int>(p.x - place.x_scroll);
    return p;
}

int window_object(plat::Window window, int level, std::unique_ptr<chart_state> state, const chart_place& place)
{
    std::unique_ptr<gr_object> object =
        __gobj_new(window, level, 0, place.column, place.row, place.width, place.height, 'G', nullptr, nullptr,
                   chart_make_layer(std::move(state)));
    int slot = -1;
    for (int i = 0; i < gobj_table_size && slot < 0; ++i)
        if (!gobj_table[i])
            slot = i;
    // The object has no owner in the table yet, so it is freed here when no slot is empty.
    if (slot < 0) {
        __gobj_free(object);
        return chart_table_full;
    }
    const int painted = __gobj_paint(*object, nullptr, place.cell_width, place.cell_height);
    // The object enters the table even if its first paint failed, so that result does not mean the
    // chart is gone.
    gobj_table[slot] = std::move(object);
    return painted != 0 ? chart_first_paint_failed : chart_ok;
}

} // namespace

int chart_validate(chart_spec& spec)
{
    // Filled in before the checks, so that front() below and in the record has a character to
    // read.
    if (spec.separator.empty())
        spec.separator.push_back(';');
    if (refused_separator(spec.separator.front()))
        return chart_bad_separator;
    if (!one_of(spec.legend, "NLRBT"))
        return chart_bad_legend;
    if (!one_of(spec.kind, "LBP"))
        return chart_bad_kind;
    if (!axis_ok(spec.x_axis))
        return chart_bad_x_axis;
    if (!axis_ok(spec.y_axis))
        return chart_bad_y_axis;
    return chart_ok;
}

std::string chart_bitmap_file(const std::string& name)
{
    // Outer blanks are removed and ".bmp" is added when the name has no dot: " sales " becomes
    // "sales.bmp". A name of blanks alone gives an empty text.
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::string file = name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (file.find('.') == std::string::npos)
        file += ".bmp";
    return file;
}

void __chart_write_record(int handle, const std::string& text)
{
    std::string line = "@B ";
    // A line break inside a text would end the record early, so it is written as a blank.
    for (char c : text)
        line += c == '\r' || c == '\n' ? ' ' : c;
    line += '\n';
    __ch_write_text(handle, line.data(), static_cast<int32_t>(line.size()));
}

int __chart_render(int mode, int rects_given, plat::Window window, int level, plat::Canvas* dc, int record_fd,
                   const std::string& bitmap_name, int colour_mode, const chart_place& place, int zoom,
                   const chart_spec& given)
{
    chart_spec spec = given;
    if (const int refused = chart_validate(spec))
        return refused;
    if (mode == chart_mode_bitmap && bitmap_name.find_first_not_of(' ') == std::string::npos)
        return chart_no_bitmap_name;
    // Row, column and size matter only when no rectangles are given, so they are not checked
    // otherwise.
    if (!rects_given && (place.row < 0 || place.column < 0 || place.height <= 0 || place.width <= 0))
        return chart_bad_place;

    if (mode == chart_mode_window || mode == chart_mode_bitmap || mode == chart_mode_clipboard) {
        plat::Dc window_dc = plat::Dc::for_window(window);
        plat::pixel_image spare;
        // Without a usable window surface a single pixel at the screen's resolution stands in,
        // enough for measuring the labels.
        if (!window_dc.valid())
            spare.resize(1, 1);
        const plat::screen_metrics screen = plat::screen();
        std::unique_ptr<plat::Canvas> canvas = window_dc.valid()
                                                   ? plat::canvas_for_dc(window_dc)
                                                   : plat::canvas_for_image(spare, screen.dpi_x, screen.dpi_y);
        std::unique_ptr<chart_state> state = __chart_parse(*canvas, 0, zoom, colour_mode, spec);
        if (mode == chart_mode_window) {
            // The measuring canvas is released before the object is built and painted.
            canvas.reset();
            return window_object(window, level, std::move(state), place);
        }
        const std::string file = mode == chart_mode_bitmap ? chart_bitmap_file(bitmap_name) : std::string();
        // Column and row act as margins on both sides: width 400 at column 10 gives an outer width
        // of 420 with the inner part starting at 10.
        const chart_rect outer{0, 0, static_cast<int>(place.width + 2 * place.column),
                               static_cast<int>(place.height + 2 * place.row)};
        const chart_rect inner{static_cast<int>(place.column), static_cast<int>(place.row),
                               static_cast<int>(place.width), static_cast<int>(place.height)};
        return __chart_draw(-1, *state, &file, *canvas, outer, inner, white);
    }

    chart_rect outer, inner;
    if (rects_given) {
        outer = rect_of(place.outer);
        inner = rect_of(place.inner);
    } else {
        const double cw = place.cell_width, ch = place.cell_height;
        // Columns and rows count from 1, and the outer rectangle goes half a cell further on each
        // side. With cells 100 wide, column 3 and width 10 the inner part runs from 200 to 1200
        // and the outer one from 150 to 1250.
        inner = chart_rect{static_cast<int>(cw * (place.column - 1)), static_cast<int>(ch * (place.row - 1)),
                           static_cast<int>(cw * place.width), static_cast<int>(ch * place.height)};
        outer = chart_rect{static_cast<int>(cw * (place.column - 1.5)), static_cast<int>(ch * (place.row - 1.5)),
                           static_cast<int>(cw * (place.width + 1)), static_cast<int>(ch * (place.height + 1))};
    }
    // Recording replaces drawing, even if a surface was passed. The rectangles are written before
    // any conversion to pixels, so the record does not depend on zoom or scrolling.
    if (record_fd != -1) {
        write_record(record_fd, spec, outer, inner);
        return chart_ok;
    }
    if (!dc)
        return chart_ok;
    std::unique_ptr<chart_state> state = __chart_parse(*dc, 1, zoom, colour_mode, spec);
    return __chart_draw(-1, *state, nullptr, *dc, to_pixels(*dc, outer, zoom, place), to_pixels(*dc, inner, zoom, place),
                        white);
}

} // namespace wolm
