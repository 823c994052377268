/*
 * Works out the dialog's whole shape from a request, before a window exists. msg_box_compute
 * converts the picture to cells and finds the width left for text; then the text is wrapped and
 * counted, the window sized and the buttons placed. The order is fixed, because each stage reads
 * layout members that an earlier one filled or corrected. Lines and pieces are views into the
 * caller's text, which must stay alive while they are used. The remaining functions write the
 * option and descriptor texts of the buttons and split joined lists.
 */
#include "mask/msg_box_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/num_text.h"

namespace wolm {

namespace {

constexpr char break_chars[] = ";- ,.";

bool is_break(char c)
{
    for (const char* b = break_chars; *b; ++b)
        if (*b == c)
            return true;
    return false;
}

int trunc_int(double x) { return static_cast<int>(x); }

// The counting pass: lines and rows the text needs, and its widest line.
void count_text(const msg_box_request& q, msg_box_layout& l)
{
    const bool text_empty = q.text.empty();
    int n;
    double y;
    // Even an empty text yields one line, so the count starts at -1 and the loop below brings it
    // to 0.
    if (text_empty && !q.has_picture) {
        n = -1;
        y = -1.0;
    } else if (q.has_picture && q.picture_above) {
        // The text starts under the picture: 3.5 picture rows start the count at 4, and the first
        // line makes it 5.
        n = trunc_int(l.pic_rows + 1);
        y = n;
    } else {
        n = text_empty ? -1 : 1;
        y = n;
    }
    double widest = 0;
    for (std::string_view line : msg_box_lines(q.text, q.separator)) {
        std::string_view rest = line;
        for (;;) {
            // A piece cut without a break character takes one row like any
            // other, and the rest of its line follows on the next rows.
            const msg_piece p = msg_box_next_piece(rest, l.max_width, q.measure, q.font_class, q.zoom);
            // A cut piece counts as the full width even if it measures a little less, so the
            // window gets all the room the wrapping was allowed.
            widest = std::max(widest, p.kind == msg_piece_kind::cut ? static_cast<double>(l.max_width) : p.width);
            ++n;
            y += q.zoom;
            if (p.kind == msg_piece_kind::whole)
                break;
            rest = p.rest;
        }
    }
    l.text_lines = n;
    l.text_rows = y;
    l.widest = widest;
}

// Window width with the buttons in one row, or split into two when one row
// is wider than the screen. false when even two rows do not fit.
bool size_width(const msg_box_request& q, msg_box_layout& l)
{
    const int bw = q.button_width;
    const bool left_picture = q.has_picture && !q.picture_above;
    l.first_row = q.button_count;
    l.second_row = 0;
    // Rounds up with at least half a cell to spare: 4.2 cells become 5, while 4.7 become 6 because
    // 5 would leave only 0.3.
    int pw = trunc_int(l.pic_exact + 1);
    if (pw - l.pic_exact < 0.5)
        ++pw;
    l.pic_width_cells = pw;
    // Runs at most twice: once with all buttons in one row and, if that is too wide, once with the
    // row split.
    for (;;) {
        // Three columns separate neighbouring buttons and four are left for the margins: three
        // buttons of 12 need 36 + 6 + 4 = 46.
        int w = l.first_row * bw + (l.first_row - 1) * 3 + 4;
        // The picture reaches down to the button row, so its width is added to that of the
        // buttons.
        if (l.pic_rows + 1 > l.text_lines + 2)
            w += pw;
        if (w < l.widest + 2)
            w = trunc_int(l.widest + 2);
        if (left_picture && w < l.pic_cols + l.widest + 3)
            w = trunc_int(l.pic_cols + l.widest + 3);
        if (w < pw)
            w = pw;
        // The zoomed row position replaces the plain count, since tall lines take more rows: four
        // lines at zoom 1.5 count as 5 but end at row 7.
        l.text_lines = trunc_int(l.text_rows);
        // Moves the end of the text below a taller picture, so that the buttons start under it:
        // 5.3 picture rows raise a count of 2 to 6.
        if (l.text_lines <= l.pic_rows && !q.text.empty())
            l.text_lines = trunc_int(l.pic_rows + 1);
        // One or two buttons centre exactly when the free room is even.
        if ((l.first_row == 1 || l.first_row == 2) && (w + bw) % 2 != 0 && w < q.screen_cols - 2)
            ++w;
        l.width = w;
        if (w <= q.screen_cols - 1)
            return true;
        // A single button cannot be split, and rows already split are not split again.
        if (l.second_row != 0 || l.first_row <= 1)
            return false;
        // The first row keeps the odd button and so decides the width: five buttons become three
        // and two.
        l.second_row = l.first_row / 2;
        l.first_row -= l.second_row;
    }
}

void size_height(const msg_box_request& q, msg_box_layout& l)
{
    const double bh = q.button_height;
    // A fractional button height is rounded up to a whole row: 3 text lines and height 1.5 give
    // 5.5, cut to 5 and raised to 6.
    int h = trunc_int(l.text_lines + 1 + bh);
    if (bh != std::floor(bh))
        ++h;
    if (l.second_row > 0)
        h = trunc_int(h + 1 + bh);
    if (h < l.pic_rows)
        h = trunc_int(l.pic_rows + 1);
    if (h > q.screen_rows - 2) {
        h = q.screen_rows - 2;
        l.text_lines = trunc_int(q.screen_rows - 3 - bh);
    }
    l.height = h;
    l.last_text_row = l.text_lines;
}

void place_buttons(const msg_box_request& q, msg_box_layout& l)
{
    const int bw = q.button_width;
    const int step = bw + 3;
    const int pw = l.pic_width_cells;
    const int first_button_row = l.text_lines + 2;
    const bool beside_picture = first_button_row < l.pic_rows + 1;
    l.buttons.assign(static_cast<size_t>(q.button_count), msg_button_place{});
    for (int i = 1; i <= q.button_count; ++i) {
        const bool second = i > l.first_row;
        const int k = second ? i - l.first_row : i;
        msg_button_place& b = l.buttons[static_cast<size_t>(i - 1)];
        b.row = second ? trunc_int(l.text_lines + 3 + q.button_height) : first_button_row;
        // Each step includes the gap after its button, so the 3 added back cancels the gap after
        // the last one. Three buttons of 12 in a width of 46 stand at columns 3, 18 and 33, with
        // two columns free on either side.
        if (beside_picture)
            b.column = (k - 1) * step + 1 + pw + (l.width - pw - l.first_row * step + 3) / 2;
        else
            b.column = (l.width - l.first_row * step + 3) / 2 + (k - 1) * step + 1;
        // A lone button is centred by itself: width 24 and button width 12 give 13 / 2 + 1 = 7,
        // which leaves six columns on each side.
        if ((!second && l.first_row == 1) || (second && l.second_row == 1)) {
            b.column = (l.width + 1 - bw) / 2 + 1;
        } else if (second && l.second_row < l.first_row) {
            // The shorter row stands half a button further right.
            b.column += bw / 2 + 1;
            // Half a step is needed here, and an odd width makes the step even: width 13 has a
            // step of 16 and moves by 6 + 1 + 1 = 8.
            if (bw % 2 != 0)
                ++b.column;
        }
    }
}

} // namespace

std::vector<std::string_view> msg_box_lines(std::string_view text, char separator)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != separator && c != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(std::min(start, text.size())));
    return lines;
}

// Tries the whole rest first, then the last break position that fits, and cuts between characters
// only when there is none. Callers pass the returned rest in again until the kind is whole.
msg_piece msg_box_next_piece(std::string_view rest, int max_width, msg_measure_fn measure, int font_class,
                               double zoom)
{
    msg_piece p;
    const double w = measure(rest, font_class, zoom);
    if (w <= max_width) {
        p.kind = msg_piece_kind::whole;
        p.text = rest;
        p.width = w;
        return p;
    }
    const int len = static_cast<int>(rest.size());
    // Stops at position 1, because a blank at position 0 would give an empty piece.
    for (int at = std::min(len - 1, msg_box_break_search); at >= 1; --at) {
        const char c = rest[static_cast<size_t>(at)];
        if (!is_break(c))
            continue;
        // With one cell per character and a limit of 5, "abc def" gives "abc" and leaves "def",
        // while "ab-cdef" gives "ab-" and leaves "cdef".
        const std::string_view piece = rest.substr(0, static_cast<size_t>(c == ' ' ? at : at + 1));
        const double pw = measure(piece, font_class, zoom);
        if (pw <= max_width) {
            p.kind = msg_piece_kind::broken;
            p.text = piece;
            p.width = pw;
            p.rest = rest.substr(static_cast<size_t>(at + 1));
            return p;
        }
    }
    // No break position fits: characters are dropped from the end until the
    // piece fits; the next piece starts at the first one dropped.
    int keep = len - 1;
    while (keep > 1 && measure(rest.substr(0, static_cast<size_t>(keep)), font_class, zoom) > max_width)
        --keep;
    // Keeping one character, even one that is too wide, shortens the rest every time, so the loop
    // in count_text comes to an end.
    keep = std::max(keep, 1);
    p.kind = msg_piece_kind::cut;
    p.text = rest.substr(0, static_cast<size_t>(keep));
    p.width = measure(p.text, font_class, zoom);
    p.rest = rest.substr(static_cast<size_t>(keep));
    return p;
}

msg_box_layout msg_box_compute(const msg_box_request& q)
{
    msg_box_layout l;
    if (q.button_count > msg_box_max_buttons) {
        l.result = msg_box_too_many;
        return l;
    }
    if (q.has_picture) {
        const int cw = std::max(q.cell_width, 1);
        const int pw = q.picture_loaded ? q.picture_width : 0;
        const int ph = q.picture_loaded ? q.picture_height : 0;
        // A picture 100 pixels wide with cells of 8 takes 12 + 2 = 14 columns; one that could not
        // be loaded still reserves 5.
        l.pic_cols = q.picture_loaded ? pw / cw + 2 : 5;
        l.pic_rows = static_cast<double>(ph) / (q.cell_height + 1) + 1;
        l.pic_exact = static_cast<double>(pw) / cw;
    }
    // On 80 columns with window column 0 this gives 77, then 76 after the correction below; a
    // 14-column picture at the left would leave 62.
    l.max_width = q.screen_cols - q.win_pos_col - 3;
    if (q.has_picture && !q.picture_above)
        l.max_width -= l.pic_cols;
    if (q.win_pos_col == 0)
        --l.max_width;
    if (l.max_width < 1) {
        // No column left for the text: nothing can be shown.
        l.result = msg_box_too_wide;
        return l;
    }
    count_text(q, l);
    if (!size_width(q, l)) {
        l.result = msg_box_too_wide;
        return l;
    }
    size_height(q, l);
    place_buttons(q, l);
    return l;
}

std::string msg_box_option_text(std::string_view style, double button_height)
{
    std::string out;
    if (!style.empty() && style[0] == '@') {
        out.assign(style.substr(1));
    } else {
        // A number 0 to 5 selects the style; other numbers and texts give 0.
        int value = style.empty() || style.size() > 3 ? -1 : 0;
        // Once -1, the value stays -1, so a single non-digit spoils the entry: "005" gives style
        // 5, but "5x" gives 0.
        for (char c : style)
            value = value >= 0 && c >= '0' && c <= '9' ? value * 10 + (c - '0') : -1;
        const char digit = value >= 0 && value <= 5 ? static_cast<char>('0' + value) : '0';
        out = "WOLM_TYPE_0";
        out += digit;
    }
    out += ';';
    double h = std::floor(button_height * 1000) / 1000;
    if (h < 0.5 || h >= 10)
        h = 1;
    char number[num_text_size];
    const int32_t n = num_text15(0, h, number);
    out.append(number, static_cast<size_t>(n));
    out += ";;;J;J;L;A;";
    return out;
}

std::string msg_box_button_desc(int row, int column, int width)
{
    std::string d = "000000000 NBMJIAJ           N000001A00              000&";
    // The first 55 characters are fixed fields and the picture follows them, one "&" for each
    // column of width.
    d.resize(static_cast<size_t>(55 + std::max(width, 1)), '&');
    char buf[8];
    // The remainders keep each number within its field, since a longer one would shift everything
    // behind it. Column 105 is therefore written as 05 here and in full at offset 52.
    std::snprintf(buf, sizeof buf, "%02d", row % 100);
    d.replace(0, 2, buf);
    std::snprintf(buf, sizeof buf, "%02d", column % 100);
    d.replace(2, 2, buf);
    std::snprintf(buf, sizeof buf, "%03d", width % 1000);
    d.replace(4, 3, buf);
    std::snprintf(buf, sizeof buf, "%03d", column % 1000);
    d.replace(52, 3, buf);
    return d;
}

std::string_view msg_box_piece(std::string_view list, char separator, int index)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t at = list.find(separator, start);
        // A missing piece looks the same to the caller as an empty one.
        if (at == std::string_view::npos)
            return {};
        start = at + 1;
    }
    const size_t end = list.find(separator, start);
    return list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace wolm
