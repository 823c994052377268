// The preview's page painter.
#include "print/preview/prev_paint.h"

#include <cmath>
#include <list>

#include "plat/codepage.h"
#include "plat/canvas.h"
#include "plat/dc_sys_colour.h"
#include "print/charts/chart_replay.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_font.h"
#include "print/preview/prev_view.h"
#include "print/printer/rec_reader.h"
#include "print/printer/rec_write.h"
#include "win/gobj_paint.h"
#include "win/grid_box_char.h"
#include "win/look_colours.h"

namespace wolm {

namespace {

// Paints the visible band of the shown document by replaying its recorded lines in order. Some
// records only change the drawing state; the others draw with the state reached so far, so their
// order matters. Positions are recorded in twips relative to their page: they are scaled to pixels
// at the zoom, moved down by the page's top and shifted by the band's offsets into the DC. Names
// of pictures that could not be drawn are kept between paints until they are cleared.
constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);

std::list<std::string> bad_pictures;

// Cuts towards zero, so -3.7 becomes -3 and not -4.
int trunc(double v) { return static_cast<int>(v); }

// The drawing state of one paint; the records change it in file order.
struct draw_state {
    // One state serves all pages of a paint, so what a record sets on one page still holds on the
    // next.
    int char_width = 0, char_height = 0, line_height = 0;
    int style = 0, rotation = 0;
    char pitch = 'F';
    std::string face = "Courier New";
    // Set by a font record and cleared by the first text that is really drawn, so no font is
    // fitted for text outside the band.
    bool font_due = false;
    plat::colour text = black, background = white;
    // At 1440 twips to the inch, this is ten characters to the inch and six lines to the inch.
    double cell_width = 144, cell_height = 240;  // twips
    plat::colour pen = black;
    int pen_width = 0;
};

// What one paint works over: the DC, the offsets and the band.
struct band {
    // Top and bottom are in the same pixels as the page tops, so records are compared with them
    // before the offsets are subtracted.
    plat::Dc& dc;
    double ox, oy, top, bottom, left, right;
};

plat::colour rgb(rec_fields& f)
{
    // Separate declarators are evaluated from left to right, which keeps red, green and blue in
    // the record's order. As three arguments of one call they could be read in any order.
    const long long r = f.number(), g = f.number(), b = f.number();
    return plat::make_rgb(static_cast<int>(r & 0xFF), static_cast<int>(g & 0xFF), static_cast<int>(b & 0xFF));
}

void hline(plat::Dc& dc, int x1, int x2, int y)
{
    dc.set_pen(black, 1);
    dc.move_to(x1, y);
    dc.line_to(x2, y);
}

void font_record(draw_state& s, std::string_view line)
{
    // The reads below follow the order of the fields in the record and cannot be swapped.
    rec_fields f(line);
    s.char_width = trunc(prev_h(static_cast<double>(f.number())));
    s.char_height = trunc(prev_v(static_cast<double>(f.number())));
    s.line_height = trunc(prev_v(static_cast<double>(f.number())));
    s.style = static_cast<int>(f.number());
    s.rotation = static_cast<int>(f.number());
    s.pitch = f.letter();
    std::string_view face = f.rest();
    // The face follows the pitch letter after one blank.
    if (!face.empty() && face.front() == ' ')
        face.remove_prefix(1);
    s.face = std::string(face.substr(0, 31));
    s.font_due = true;
}

void grid_record(draw_state& s, std::string_view line)
{
    rec_fields f(line);
    // The cell width may have a fraction, which box_record adds up over a run of characters.
    s.cell_width = f.decimal();
    s.cell_height = static_cast<double>(f.number());
    s.pen = rec_colour_of(static_cast<unsigned long>(f.number()));
    s.pen_width = trunc(prev_h(static_cast<double>(f.number())));
}

void text_record(draw_state& s, const band& b, const prev_page& page, int index, std::string_view line)
{
    rec_fields f(line);
    const double x = prev_h(static_cast<double>(f.number()));
    const double y = prev_v(static_cast<double>(f.number())) + prev_page_top_px(page);
    const bool right_aligned = f.number() != 0;
    const int width = trunc(prev_h(static_cast<double>(f.number())));
    const long long n = f.number();
    // Never further than the line reaches, whatever the length says.
    const std::string_view ansi = f.text(n > 0 ? static_cast<std::size_t>(n) : 0);
    // Only unrotated text is skipped by its height, since rotated text can reach far above or
    // below its y. With a character height of 20 the reach is 30: at a band top of 100, text at y
    // 70 is still drawn and text at 69 is not.
    if (s.rotation == 0) {
        const unsigned reach = static_cast<unsigned>(s.char_height) * 3u / 2u;
        if (y > b.bottom || y + reach < b.top)
            return;
    }
    if (s.font_due) {
        __prev_make_font(b.dc, s.char_height, s.char_width, s.style, s.pitch, s.face, s.rotation);
        s.font_due = false;
    }
    b.dc.set_bk_mode(plat::bk_mode::transparent);
    b.dc.set_text_colour(s.text);
    // For right-aligned text the recorded x is the right edge: x 500 and width 120 start at 380.
    const double xl = right_aligned ? x - width : x;
    // The characters are drawn transparently, so their background has to be filled first.
    __prev_fill_rect(b.dc, s.background, trunc(xl - b.ox), trunc(y - b.oy), width, s.line_height);
    // Rounds down where trunc would cut towards zero: a text starting at -0.5 goes to row -1, not
    // 0.
    const int row = static_cast<int>(std::floor(y - b.oy));
    const std::string text = plat::ansi_to_cp850(ansi);
    __prev_text_fitted(b.dc, trunc(xl - b.ox), row, text, width);
    // Equal start and end mean no hit. The hit is drawn a second time over its marking with the
    // advances just computed, so its characters land where they stood. With advances 8, 9, 8, 9
    // and a hit from 1 to 3, the marking starts at 8 and is 17 wide.
    if (page.hit_start < page.hit_end && index == page.hit_record) {
        const std::vector<int>& adv = prev_advances();
        // Both ends are held to the number of characters, which keeps the sums and the substring
        // inside the text.
        const int from = std::min(page.hit_start, static_cast<int>(adv.size()));
        const int to = std::min(page.hit_end, static_cast<int>(adv.size()));
        int o = 0, w = 0;
        for (int k = 0; k < from; ++k)
            o += adv[static_cast<std::size_t>(k)];
        for (int k = from; k < to; ++k)
            w += adv[static_cast<std::size_t>(k)];
        __prev_fill_rect(b.dc, plat::system_colour(plat::sys_colour::highlight), trunc(xl - b.ox + o), trunc(y - b.oy),
                         w, s.line_height);
        // The colour needs no resetting, as each text record sets its own before drawing.
        b.dc.set_text_colour(plat::system_colour(plat::sys_colour::highlight_text));
        prev_text_advanced(b.dc, trunc(xl - b.ox + o), row,
                             std::string_view(text).substr(static_cast<std::size_t>(from),
                                                           static_cast<std::size_t>(to - from)),
                             adv.data() + from);
    }
}

void box_record(const draw_state& s, const band& b, const prev_page& page, std::string_view line)
{
    rec_fields f(line);
    double x_twips = static_cast<double>(f.number());
    double x = prev_h(x_twips);
    const double y = prev_v(static_cast<double>(f.number())) + prev_page_top_px(page);
    const long long n = f.number();
    const std::string_view bytes = f.text(n > 0 ? static_cast<std::size_t>(n) : 0);
    const double cell_h = prev_v(s.cell_height + 20);
    // A run of three cells of 144 twips is 452 wide: the last cell starts at 288 and, with its
    // extra 20, ends at 452.
    const double run_w = prev_h(static_cast<double>(bytes.size()) * s.cell_width + 20);
    if (y > b.bottom || y + cell_h < b.top)
        return;
    b.dc.set_pen(s.pen, s.pen_width);
    __prev_fill_rect(b.dc, s.background, trunc(x - b.ox), trunc(y - b.oy), trunc(run_w), trunc(cell_h));
    // Each cell is drawn 20 twips wider than the step to the next, so the lines of neighbouring
    // characters meet.
    const double cell_w = prev_h(s.cell_width + 20);
    for (char c : bytes) {
        // Set before each character, so that each starts with the recorded pen whatever the call
        // before left in the DC.
        b.dc.set_pen(s.pen, s.pen_width);
        __gr_draw_box_char(-1, b.dc, static_cast<unsigned char>(c), trunc(x - b.ox), trunc(y - b.oy), trunc(cell_w),
                           trunc(cell_h));
        // The position is added up in twips and scaled anew each time; adding rounded pixels would
        // let the error grow along the run.
        x_twips += s.cell_width;
        x = prev_h(x_twips);
    }
}

void rect_record(const band& b, const prev_page& page, std::string_view line)
{
    rec_fields f(line);
    const double x = prev_h(static_cast<double>(f.number()));
    const double y = prev_v(static_cast<double>(f.number())) + prev_page_top_px(page);
    const int w = trunc(prev_h(static_cast<double>(f.number())));
    const int h = trunc(prev_v(static_cast<double>(f.number())));
    // The colour stands last in the record, so width and height have to be read before this call.
    __prev_fill_rect(b.dc, rgb(f), trunc(x - b.ox), trunc(y - b.oy), w, h);
}

void circle_record(const band& b, const prev_page& page, std::string_view line)
{
    rec_fields f(line);
    const int x = trunc(prev_h(static_cast<double>(f.number())) - b.ox);
    const int y = trunc(prev_v(static_cast<double>(f.number())) + prev_page_top_px(page) - b.oy);
    const int r = trunc(prev_h(static_cast<double>(f.number())));
    const bool fill = f.number() != 0;
    const int pen = trunc(prev_h(static_cast<double>(f.number())));
    const plat::colour c = rgb(f);
    b.dc.set_pen(c, pen);
    if (fill)
        b.dc.set_brush(c);
    else
        b.dc.set_null_brush();
    // The box is 2r + 1 wide, which keeps the centre pixel in the middle: x 100 and r 5 give 95 to
    // 106.
    b.dc.ellipse({x - r, y - r, x + r + 1, y + r + 1});
}

void line_record(const band& b, const prev_page& page, std::string_view line)
{
    rec_fields f(line);
    const double top = prev_page_top_px(page);
    const int x1 = trunc(prev_h(static_cast<double>(f.number())) - b.ox);
    const int y1 = trunc(prev_v(static_cast<double>(f.number())) + top - b.oy);
    const int x2 = trunc(prev_h(static_cast<double>(f.number())) - b.ox);
    const int y2 = trunc(prev_v(static_cast<double>(f.number())) + top - b.oy);
    // Read in a statement of its own because the pen width follows it in the record; inside one
    // call the order of the two reads would not be fixed.
    const plat::colour c = rgb(f);
    b.dc.set_pen(c, trunc(prev_h(static_cast<double>(f.number()))));
    b.dc.move_to(x1, y1);
    b.dc.line_to(x2, y2);
}

void polygon_record(const band& b, const prev_page& page, std::string_view line)
{
    const rec_polygon p = rec_read_polygon(line);
    std::vector<plat::point> points;
    const double top = prev_page_top_px(page);
    for (const auto& [x, y] : p.points)
        points.push_back({trunc(prev_h(x) - b.ox), trunc(prev_v(y) - b.oy + top)});
    // Without points there is nothing to draw, and the DC's pen and brush stay as they are.
    if (points.empty())
        return;
    b.dc.set_pen(p.colour, trunc(prev_h(p.pen_width)));
    if (p.fill)
        b.dc.set_brush(p.colour);
    else
        b.dc.set_null_brush();
    b.dc.polygon(points);
}

void picture_record(const band& b, const prev_page& page, std::string_view line)
{
    rec_fields f(line);
    const double x = prev_h(static_cast<double>(f.number()));
    const double y = prev_v(static_cast<double>(f.number())) + prev_page_top_px(page);
    const long long rw = f.number(), rh = f.number();
    const int w = trunc(prev_h(static_cast<double>(rw))) + 1;
    const int h = trunc(prev_v(static_cast<double>(rh))) + 1;
    const long long flag = f.number();
    const std::string name(f.rest());
    // Pictures outside the band are skipped, and so are those that failed before, which would
    // otherwise be tried again at every paint.
    if (y > b.bottom || y + h + 1 < b.top || __prev_badpic_find(name))
        return;
    // A picture recorded in its own size carries that size: it is drawn in it.
    const bool stretched = (rw != 0 && rh != 0) || flag != 0;
    const int* t = win_gui_colour(gui_picture_transparent);
    // Any answer but 0 counts as a failure and puts the name on the list.
    if (__gobj_draw_picture(-1, b.dc, stretched ? 'G' : 'O', trunc(x - b.ox), trunc(y - b.oy), w, h, name, t[0], t[1],
                            t[2]) != 0)
        __prev_badpic_add(name);
}

// "@B": the chart record's ten lines, drawn at the zoom in the colours of
// the recording printer; i is left on the chart's last line.
void chart_record(const band& b, const prev_page& page, int colours, std::size_t& i)
{
    std::unique_ptr<plat::Canvas> canvas = plat::canvas_for_dc(b.dc);
    std::string first = page.records[i];
    int index = static_cast<int>(i);
    __chart_replay(1, canvas.get(), nullptr, first, &page.records, static_cast<int>(page.records.size()), &index,
                   prev_page_top_px(page), b.ox, b.oy, prev_view.zoom, colours);
    // The caller's loop then steps on to the line after the chart, so the chart's own lines are
    // not taken for records.
    i = static_cast<std::size_t>(index);
}

void paint_records(draw_state& s, const band& b, const prev_page& page, int colours)
{
    for (std::size_t i = 0; i < page.records.size(); ++i) {
        const std::string& line = page.records[i];
        // Lines that do not start with '@' and a letter are passed over, as are unknown letters
        // below.
        if (line.size() < 2 || line[0] != '@')
            continue;
        switch (line[1]) {
        case 'F': font_record(s, line); break;
        case 'C': {
            rec_fields f(line);
            // The text colour comes first in the record, so these two statements must keep their
            // order.
            s.text = rgb(f);
            s.background = rgb(f);
            break;
        }
        case 'G': grid_record(s, line); break;
        case 'T': text_record(s, b, page, static_cast<int>(i), line); break;
        case 'D': box_record(s, b, page, line); break;
        case 'R': rect_record(b, page, line); break;
        case 'I': circle_record(b, page, line); break;
        case 'L': line_record(b, page, line); break;
        case 'P': picture_record(b, page, line); break;
        case 'Y': polygon_record(b, page, line); break;
        case 'B': chart_record(b, page, colours, i); break;
        default: break;
        }
    }
}

} // namespace

void __prev_fill_rect(plat::Dc& dc, plat::colour c, int x, int y, int width, int height)
{
    // White counts as no background, so a white rectangle does not cover what was drawn before it.
    if (c == white)
        return;
    // The extra pixel closes gaps left by cutting off fractions: a rectangle at 10.6 with width
    // 10.6 becomes 10 and 10, while its neighbour at 21.2 starts at 21.
    dc.fill_rect({x, y, x + width + 1, y + height + 1}, c);
}

void __prev_paint_page(plat::Dc& dc, double offset_x, double offset_y, double top, double bottom, double left,
                       double right)
{
    const prev_document* doc = prev_doc_table.shown();
    if (!doc || doc->pages.empty())
        return;
    draw_state s;
    // The defaults in twips are scaled here because they depend on the zoom; they hold until a
    // record changes them.
    s.char_width = trunc(prev_h(144));
    s.char_height = trunc(prev_v(240));
    s.line_height = trunc(prev_v(240));
    s.pen_width = trunc(prev_h(20));
    dc.set_bk_mode(plat::bk_mode::transparent);
    const band b{dc, offset_x, offset_y, top, bottom, left, right};

    const int count = static_cast<int>(doc->pages.size());
    // Finds the pages touching the band, which relies on page tops that rise with the index. With
    // tops at 0, 1000 and 2000 and a band from 1200 to 2100, first ends as 1 and last as 2.
    int first = 0, last = count - 1;
    for (int i = 0; i < count; ++i) {
        const double page_top = prev_page_top_px(*doc->pages[static_cast<std::size_t>(i)]);
        if (page_top > bottom) {
            // A band that ends above the first page still yields page 0, not -1.
            last = i > 0 ? i - 1 : 0;
            break;
        }
        if (page_top <= top)
            first = i;
        last = i;
    }
    const int x1 = trunc(left - offset_x), x2 = trunc(right - offset_x);
    if (first == last) {
        const int page_bottom = trunc(prev_page_bottom_px(*doc->pages[static_cast<std::size_t>(first)]));
        // When the only page ends at the band's lower edge, its closing line is drawn one row
        // higher so that it stays inside the band.
        if (page_bottom == trunc(bottom) || page_bottom == trunc(bottom) + 1)
            hline(dc, x1, x2, trunc(bottom) - 1 - trunc(offset_y));
    }
    for (int i = first; i <= last; ++i) {
        const prev_page& page = *doc->pages[static_cast<std::size_t>(i)];
        const double page_top = prev_page_top_px(page);
        // The line between two pages goes just above the lower one: a page top of 1000 with an
        // offset of 400 puts it on row 598. If the row came out as 0, the line would lie at -1,
        // outside the DC, and is left out. It is drawn before the lower page's records, which may
        // therefore cover it.
        if (i != first && top <= page_top - 1 && page_top - 1 <= bottom && trunc(page_top - 1 - offset_y) != 0)
            hline(dc, x1, x2, trunc(page_top - 1 - offset_y) - 1);
        paint_records(s, b, page, doc->colours);
    }
}

// Does not look for duplicates; picture_record adds a name only after __prev_badpic_find has
// missed it.
void __prev_badpic_add(const std::string& name) { bad_pictures.push_front(name); }

bool __prev_badpic_find(const std::string& name)
{
    // Names are compared exactly, so another spelling of the same file counts as a different
    // picture.
    for (const std::string& n : bad_pictures)
        if (n == name)
            return true;
    return false;
}

// After this, pictures that failed are tried again at the next paint.
void prev_badpic_clear() { bad_pictures.clear(); }

} // namespace wolm
