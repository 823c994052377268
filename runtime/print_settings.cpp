#include "runtime/print_settings.h"

namespace wolm {

int32_t ansi_mode = 0;
std::string print_font_face;
int32_t print_font_style = 0;
int32_t print_line_height = 0;
int32_t print_char_width = 0;
int32_t print_rotation = 0;
int32_t print_right_align = 0;
int32_t print_no_wrap = 1;
int32_t print_symbol_fonts = 1;
int32_t print_foreground = 0;
int32_t print_background = 15;
int32_t print_preview = 0;
int32_t print_to_file = 0;
std::string recorder_file_name;
int32_t preview_kind = 1;
std::string preview_title_list;
int32_t print_orientation = 0;
int32_t print_paper_bin = 0;
int32_t rep_chunk_gap = 2;
output_translation output_translation_table[256];
int32_t output_translation_off = 0;

void prn_settings_reset()
{
    ansi_mode = 0;
    print_font_face.clear();
    print_font_style = 0;
    print_line_height = 0;
    print_char_width = 0;
    print_rotation = 0;
    print_right_align = 0;
    print_no_wrap = 1;
    print_symbol_fonts = 1;
    print_foreground = 0;
    print_background = 15;
    print_preview = 0;
    print_to_file = 0;
    recorder_file_name.clear();
    preview_kind = 1;
    preview_title_list.clear();
    print_orientation = 0;
    print_paper_bin = 0;
    rep_chunk_gap = 2;
    for (output_translation& t : output_translation_table)
        t = output_translation{};
    output_translation_off = 0;
}

} // namespace wolm
