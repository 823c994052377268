/*
 * Turns label descriptors into coloured text in the cells of the current level. Each descriptor is
 * first parsed into a label_info; the drawing loop then sets colours, font, size and text style
 * from it and prints the text. Font, size and style travel through the shared text_paint fields,
 * so they must be set before each print. At the end these fields get the default text look, not
 * their earlier values, while the console colours and run_split go back to what they were.
 */
#include "mask/label_draw.h"

#include <cstring>

#include "mask/display_mark.h"
#include "mask/mask_state.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "win/box_list.h"
#include "win/look_query.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// Characters that are not digits are skipped, not refused: " 12" and "1 2" both give 12, and a
// field of blanks gives 0. The caller must have checked that the text reaches from + width.
int digits(const char* s, int from, int width)
{
    int v = 0;
    for (int i = from; i < from + width; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            v = v * 10 + (s[i] - '0');
    return v;
}

int colour_class_of(char c)
{
    static const char letters[] = "NDIMSEU";
    // strchr also finds the closing zero byte, so without the test a 0 would come out as class 8.
    // 'N' gives 1 and 'U' gives 7.
    const char* p = c != 0 ? std::strchr(letters, c) : nullptr;
    return p != nullptr ? static_cast<int>(p - letters) + 1 : 0;
}

int look_font(const char* name, int otherwise)
{
    const int v = __win_look_font(__str_temp(name));
    __str_pool_reset();
    return v == -9999 ? otherwise : v;
}

} // namespace

int msk_label_read(const char* desc, label_info& out)
{
    out = label_info{};
    if (desc == nullptr)
        return 0;
    const int n = static_cast<int>(std::strlen(desc));
    if (desc[0] >= '0' && desc[0] <= '9') {
        if (n < 5)
            return 0;
        out.row = digits(desc, 0, 2);
        out.column = digits(desc, 2, 3);
        return 1;
    }
    out.styled = true;
    out.numbered = n > 1 && desc[1] == 'J';
    if (n < (out.numbered ? 15 : 12))
        return 0;
    out.colour = desc[0];
    out.font = static_cast<unsigned char>(desc[2]) & 0x7F;
    out.size = digits(desc, 3, 4);
    if (out.size == 0)
        out.size = 100;
    // "NNA008005012" has size 80 in columns 3 to 6, row 5 in 7 and 8, and column 12 in 9 to 11.
    // The "J" form shifts row and column by three, hence its minimum of 15 characters.
    const int at = out.numbered ? 10 : 7;
    out.row = digits(desc, at, 2);
    out.column = digits(desc, at + 2, 3);
    return 1;
}

bool msk_label_has_lines(const str_obj* text)
{
    if (text == nullptr || text->data == nullptr)
        return false;
    for (int i = 0; i < text->len; ++i) {
        const unsigned char c = static_cast<unsigned char>(text->data[i]);
        if ((c >= 179 && c <= 218) || (c >= 1 && c < 32))
            return true;
    }
    return false;
}

int __msk_draw_labels(const str_obj* const* descs, const str_obj* const* texts, int first, int last)
{
    edit_mark.valid = false;
    const int saved_split = text_paint.run_split;
    const int text_font = look_font("TEXTFONT", 0);
    const int text_style = look_font("TEXTSTYLE", 0);
    int default_fg = con_foreground, default_bg = con_background;
    if (mask_dialog_style == 0) {
        default_fg = colour_class[5][0];
        default_bg = colour_class[5][1];
    }
    const int saved_fg = con_foreground, saved_bg = con_background;
    // Null tables skip both passes, but the resetting below still runs.
    for (int pass = 0; pass < 2 && descs != nullptr && texts != nullptr; ++pass) {
        for (int i = first; i <= last; ++i) {
            if (descs[i] == nullptr || texts[i] == nullptr || texts[i]->data == nullptr)
                continue;
            label_info l;
            if (!msk_label_read(descs[i]->data, l) || l.styled != (pass == 0))
                continue;
            text_paint.out_font_attr = text_font;
            // A plain label with line characters gets -1 instead of the configured text style, as
            // does a configured style of 0. Styled labels replace this value below.
            text_paint.out_frame_style = msk_label_has_lines(texts[i]) || text_style == 0 ? -1 : text_style;
            text_paint.run_split = saved_split;
            text_paint.out_mark = 0;
            text_paint.out_highlight = 0;
            int fg = default_fg, bg = default_bg;
            if (l.styled) {
                text_paint.out_font_attr = l.font;
                text_paint.out_frame_style = l.numbered ? 14 : 15;
                if (!l.numbered)
                    text_paint.run_split = 1;
                if (const int k = colour_class_of(l.colour); k != 0) {
                    fg = colour_class[k][0];
                    bg = colour_class[k][1];
                }
                text_paint.out_mark = l.colour == 'D' ? 1 : 0;
                text_paint.out_highlight = l.colour == 'I' ? 1 : 0;
            }
            __con_color(fg, bg);
            text_paint.out_font_size = l.size;
            __con_print_at(l.row, l.column, texts[i]->data, texts[i]->len);
        }
    }
    text_paint.out_font_attr = text_font;
    text_paint.out_frame_style = text_style == 0 ? -1 : text_style;
    text_paint.out_mark = 0;
    text_paint.out_highlight = 0;
    text_paint.out_font_size = 100;
    __con_color(saved_fg, saved_bg);
    __win_redraw_boxes(1, current_level);
    text_paint.run_split = saved_split;
    return 1;
}

} // namespace wolm
