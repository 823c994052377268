#include "win/paint_text_state.h"

#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/look_palette.h"
#include "win/win_level.h"

namespace wolm {

int out_font_attr = 1;
int out_font_size = 100;
int out_rotation = 0;
int out_frame_style = 0;
int out_highlight = 0;
int out_mark = 0;
int out_field_box = 0;
int out_amount_align = 0;
int out_date_field = 0;
int amount_alignment = 2;
int out_clip_field = 0;
int out_clip_width = 0;
int out_half_cell = 0;
double out_half_cell_width = 0;
int out_right_align = 0;
int out_no_text = 0;
int out_on_main = 0;
int out_inset = 0;
int out_text_rgb[3] = {-1, -1, -1};
int out_back_rgb[3] = {-1, -1, -1};
int line_graphics = 1;
int line_graphics_off = 0;
int run_split = 1;
int fixed_pitch_grid = 1;
int draw_blink = 0;

text_state text_state_save()
{
    text_state s{};
    s.font_attr = out_font_attr;
    s.font_size = out_font_size;
    s.rotation = out_rotation;
    s.frame_style = out_frame_style;
    s.highlight = out_highlight;
    s.mark = out_mark;
    s.field_box = out_field_box;
    s.amount_align = out_amount_align;
    s.date_field = out_date_field;
    s.amount_alignment_ = amount_alignment;
    s.clip_field = out_clip_field;
    s.clip_width = out_clip_width;
    s.half_cell = out_half_cell;
    s.half_cell_width = out_half_cell_width;
    s.right_align = out_right_align;
    s.no_text = out_no_text;
    s.on_main = out_on_main;
    s.inset = out_inset;
    for (int i = 0; i < 3; ++i) {
        s.text_rgb[i] = out_text_rgb[i];
        s.back_rgb[i] = out_back_rgb[i];
    }
    s.line_graphics_ = line_graphics;
    s.line_graphics_off_ = line_graphics_off;
    s.run_split_ = run_split;
    s.text_attribute_ = text_attribute;
    s.standard_colours = ini_settings.gr_standard_color;
    s.level = current_level;
    s.blink = draw_blink;
    return s;
}

void text_state_restore(const text_state& s)
{
    out_font_attr = s.font_attr;
    out_font_size = s.font_size;
    out_rotation = s.rotation;
    out_frame_style = s.frame_style;
    out_highlight = s.highlight;
    out_mark = s.mark;
    out_field_box = s.field_box;
    out_amount_align = s.amount_align;
    out_date_field = s.date_field;
    amount_alignment = s.amount_alignment_;
    out_clip_field = s.clip_field;
    out_clip_width = s.clip_width;
    out_half_cell = s.half_cell;
    out_half_cell_width = s.half_cell_width;
    out_right_align = s.right_align;
    out_no_text = s.no_text;
    out_on_main = s.on_main;
    out_inset = s.inset;
    for (int i = 0; i < 3; ++i) {
        out_text_rgb[i] = s.text_rgb[i];
        out_back_rgb[i] = s.back_rgb[i];
    }
    line_graphics = s.line_graphics_;
    line_graphics_off = s.line_graphics_off_;
    run_split = s.run_split_;
    text_attribute = s.text_attribute_;
    ini_settings.gr_standard_color = s.standard_colours;
    current_level = s.level;
    draw_blink = s.blink;
}

void text_state_reset()
{
    out_font_attr = 1;
    out_font_size = 100;
    out_rotation = out_frame_style = out_highlight = out_mark = out_field_box = 0;
    out_amount_align = out_date_field = 0;
    amount_alignment = 2;
    out_clip_field = out_clip_width = out_half_cell = 0;
    out_half_cell_width = 0;
    out_right_align = out_no_text = out_on_main = out_inset = 0;
    for (int i = 0; i < 3; ++i)
        out_text_rgb[i] = out_back_rgb[i] = -1;
    line_graphics = 1;
    line_graphics_off = 0;
    run_split = 1;
    draw_blink = 0;
}

void __win_attr_colours(plat::Dc& dc, int fg, int bg)
{
    if (fg < 0 || fg > 15 || bg < 0 || bg > 15)
        return;
    out_text_rgb[0] = out_text_rgb[1] = out_text_rgb[2] = -1;
    dc.set_text_colour(palette[fg].brush);
    dc.set_bk_colour(palette[bg].brush);
}

void __win_class_colours(plat::Dc& dc, int k)
{
    if (k < 1 || k > 9)
        k = 1;
    const int fg = colour_class[k][0], bg = colour_class[k][1];
    __win_attr_colours(dc, fg % 16, bg);
    text_attribute = bg * 16 + (fg % 16) + (fg > 15 ? 128 : 0);
}

} // namespace wolm
