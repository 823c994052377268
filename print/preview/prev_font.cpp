// The page painter's fonts and fitted text.
#include "print/preview/prev_font.h"

#include <cmath>

namespace wolm {

namespace {

// Fits a screen font to a wanted character size by trial, then draws text one character at a time
// so that it fills a given pixel width. The font, its underline and rotation, the measured widths
// and the last advances are file-level state, so one font is current at a time. __prev_make_font
// has to run before the fitted text that should use it, and each fitted text replaces the advances
// of the one before.
constexpr double pi = 3.14159265358979323846;
// Fitting never makes more fonts than this for one request.
constexpr int max_fitting_tries = 64;

plat::Font made_font = plat::no_font;
bool made_underline = false;
int made_rotation = 0;
// Character widths of the font widths_font, measured when first needed (-1).
int char_widths[256];
// Resetting this to no_font makes the next fitted text measure all its characters afresh.
plat::Font widths_font = plat::no_font;
std::vector<int> advances;

void forget_widths()
{
    for (int& w : char_widths)
        w = -1;
}

int char_width(plat::Dc& dc, unsigned char c)
{
    if (char_widths[c] < 0) {
        const char one = static_cast<char>(c);
        char_widths[c] = dc.text_width(std::string_view(&one, 1));
    }
    return char_widths[c];
}

// One character of a text whose first character stands at (x, y), moved
// along the text's direction by `along` pixels.
void char_at(plat::Dc& dc, int x, int y, double along, char c)
{
    // Screen y grows downwards, so the sine is subtracted: at 90 degrees, 10 pixels along lead to
    // (x, y - 10).
    const double angle = made_rotation * pi / 180.0;
    const int cx = x + static_cast<int>(std::lround(along * std::cos(angle)));
    const int cy = y - static_cast<int>(std::lround(along * std::sin(angle)));
    dc.text_out(cx, cy, std::string_view(&c, 1));
}

} // namespace

void __prev_make_font(plat::Dc& dc, int h, int w, int style, char pitch, const std::string& face, int rotation)
{
    plat::font_request rq;
    rq.face = face;
    rq.weight = (style & 1) ? 700 : 400;
    rq.italic = (style & 2) != 0;
    rq.fixed_pitch = pitch == 'F';
    // A negative height asks for the character height without internal leading, the same measure
    // that c takes from the metrics below.
    rq.height = -h;
    rq.width = w;
    rq.escapement = rotation * 10;
    // Each step turns from 1 to -1 at most once. A size that is too small grows until it reaches
    // the goal, and one that is too large shrinks until it no longer exceeds it, so the search
    // cannot swing for ever.
    int width_step = 1, height_step = 1;
    plat::Font font = plat::no_font;
    for (int tries = 0; tries < max_fitting_tries; ++tries) {
        if (font != plat::no_font)
            plat::font_delete(font);
        font = plat::font_create(rq);
        if (font == plat::no_font)
            return;
        const plat::font_metrics m = plat::font_get_metrics(font);
        bool moved = false;
        if ((width_step > 0 && m.ave_char_width < w) || (width_step < 0 && m.ave_char_width > w)) {
            rq.width += width_step;
            moved = true;
        } else if (width_step > 0 && m.ave_char_width > w) {
            width_step = -1;
            rq.width += width_step;
            moved = true;
        }
        const int c = m.height - m.internal_leading;
        if ((height_step > 0 && c < h) || (height_step < 0 && c > h)) {
            rq.height -= height_step;
            moved = true;
        } else if (height_step > 0 && c > h) {
            height_step = -1;
            rq.height -= height_step;
            moved = true;
        }
        if (!moved)
            break;
        if ((width_step < 0 && rq.width < 0) || (width_step > 0 && rq.width > w + 10) ||
            (height_step < 0 && rq.height > 0) || (height_step > 0 && rq.height < -(h + 10)))
            break;
    }
    // The old font is deselected before it is deleted, as a DC must not hold a deleted font.
    if (made_font != plat::no_font && made_font != font) {
        if (dc.font() == made_font)
            dc.select_font(plat::no_font);
        plat::font_delete(made_font);
    }
    made_font = font;
    made_underline = (style & 4) != 0;
    made_rotation = rotation;
    widths_font = plat::no_font;
    dc.select_font(made_font);
}

void __prev_text_fitted(plat::Dc& dc, int x, int y, std::string_view text, int width)
{
    if (widths_font != dc.font() || widths_font == plat::no_font) {
        forget_widths();
        widths_font = dc.font();
    }
    const std::size_t n = text.size();
    advances.assign(n, 0);
    long extent = 0;
    for (char c : text)
        extent += char_width(dc, static_cast<unsigned char>(c));
    // c(k) = the first k characters' extent scaled to the width, so that
    // all of them together span exactly the width.
    long long prefix = 0;
    int before = 0;
    for (std::size_t k = 0; k < n; ++k) {
        prefix += char_width(dc, static_cast<unsigned char>(text[k]));
        // Rounding the running total, not each share, keeps the sum exact: three characters of 10
        // pixels spread over 100 end at 33, 66 and 100, giving advances of 33, 33 and 34.
        const int c = extent > 0 ? static_cast<int>(prefix * width / extent) : 0;
        advances[k] = c - before;
        before = c;
    }
    prev_text_advanced(dc, x, y, text, advances.data());
    // The font request carries no underline, so it is drawn here, for unrotated text only.
    if (made_underline && made_rotation == 0 && n > 0) {
        const int line_y = y + dc.metrics().ascent + 1;
        dc.set_pen(dc.text_colour());
        dc.move_to(x, line_y);
        dc.line_to(x + width, line_y);
    }
}

const std::vector<int>& prev_advances() { return advances; }

void prev_text_advanced(plat::Dc& dc, int x, int y, std::string_view text, const int* step)
{
    // step needs one entry for each character of text.
    double along = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char_at(dc, x, y, along, text[k]);
        along += step[k];
    }
}

void prev_font_free()
{
    if (made_font != plat::no_font)
        plat::font_delete(made_font);
    made_font = plat::no_font;
    widths_font = plat::no_font;
    advances.clear();
}

} // namespace wolm
