#pragma once
// The settings of printing that the program's statements and the
// application set and the printing layer reads: one record,
// print_settings. prn_settings_reset puts it back to its start values.
#include <cstdint>
#include <string>

namespace wolm {

// The output translation of printed bytes: for each byte an explicit
// length and a replacement text (both empty: the byte stays). Report output
// uses it unless output_translation_off is 1.
struct output_translation {
    int32_t length = 0;  // bytes of text that replace the byte; 0: the text's length
    std::string text;
};

struct print_setting_set {
    // 1 while program text is held in the Windows code page already:
    // printed text is then not converted, and the line-drawing bytes print
    // as text.
    int32_t ansi_mode = 0;

    // 1 (the start value): printing goes through the system's printer
    // driver, and the channel layer's device open sends every name to a
    // printer job; 0: raw output, only printer and port names are printers.
    int32_t print_via_windows = 1;

    // The print font: face (code page 850; empty: the printer's own face),
    // style (bit 1 bold, 2 italic, 4 underline), line height and character
    // width in twips (0: the font's own), rotation in degrees (clockwise).
    std::string print_font_face;
    int32_t print_font_style = 0;
    int32_t print_line_height = 0;
    int32_t print_char_width = 0;
    int32_t print_rotation = 0;

    // 1: text ends at the right edge of its cell instead of starting there.
    int32_t print_right_align = 0;
    // 1 (the start value): text that does not fit the line is dropped; 0: it
    // goes on on the next line.
    int32_t print_no_wrap = 1;
    // 1 (the start value): only the faces Symbol, Wingdings and Marlett
    // print their bytes unchanged; 0: every face does.
    int32_t print_symbol_fonts = 1;

    // The colour pair of printed text as indexes of the screen palette:
    // black (0) on white (15) at start.
    int32_t print_foreground = 0;
    int32_t print_background = 15;

    // Where a print goes besides the printer: 1 records it for the preview;
    // print_to_file 1 records it into recorder_file_name (program path).
    int32_t print_preview = 0;
    int32_t print_to_file = 0;
    std::string recorder_file_name;
    // How the preview shows a recording (1 at start).
    int32_t preview_kind = 1;
    // The preview's captions, one per document, ';'-separated (empty at
    // start: the preview names its documents itself).
    std::string preview_title_list;

    // Page set-up of the next print: orientation 0 the printer's default,
    // 1 portrait, 2 landscape; paper bin 0 the printer's default.
    int32_t print_orientation = 0;
    int32_t print_paper_bin = 0;

    // Reports: the blanks that separate two pieces of a line (2 at start).
    int32_t rep_chunk_gap = 2;

    output_translation output_translation_table[256];
    int32_t output_translation_off = 0;
};

extern print_setting_set print_settings;

// Puts every setting above back to its start value.
void prn_settings_reset();

} // namespace wolm
