#pragma once
// The field descriptor: the fixed-column text that declares one field of a
// mask, with the caption reference that the mask builder keeps beside it.
//
// COLUMNS (0-based; numbers are fixed-width decimal, blanks read as 0)
//   0-1    row of the field in the mask window, from 1
//   2-3    column, two-digit form (not read; equals 52-54)
//   4-6    width: input positions (placeholders of the picture)
//   7-8    decimals of a number field
//   9      negative numbers allowed "J" / refused "N" (blank for texts)
//   10     blinking display "J" / "N"
//   11     kind letter (D M H B P C R T O L I E S, see field_kind_*)
//   12     colour class letter N D I M S E U
//   13     enabled "J" / shown only "N"
//   14     input/output mark "I" / "A" (no behaviour depends on it)
//   15     case of text input: A as typed, G upper, K lower, P password
//   16     character class: "J" any, "N" letters A-Z a-z, digits, blank
//   17-26  allowed characters 1-10 (text fields); radio button: 17 is its
//          value; pushbutton: "@" in 17 and the height in cells in 18-21;
//          edit control: 26 "D" = fixed-width variable
//   27     file key number, units digit
//   28     leave automatically after the last position / move on after an
//          activation by key "J" / "N"
//   29-31  entry routine number (000 none)
//   32-34  exit routine number (000 none)
//   35     data type: A text, N number, D date
//   36-37  data file of the shown record variable (00 none)
//   38-39  text style; two blanks = the default field style
//   40     file key number, tens digit
//   41     reserved
//   42-51  allowed characters 11-20
//   52-54  column of the field in the mask window, from 1
//   55-    picture; for check boxes and radio buttons one placeholder at 55
//          followed by the caption
//
// Columns 20-23 once held a machine address of the caption. A 64-bit address
// does not fit in four columns, so the reference lives in the record beside
// the text (field_desc::caption) and those columns are never read as an
// address.
#include <cstdint>

#include "runtime/str_obj.h"
#include "win/field_kind.h"

namespace wolm {

// Shortest descriptor: up to and including the first picture column.
constexpr int field_desc_min_length = 56;

// Column numbers the readers use.
constexpr int fd_row = 0, fd_column2 = 2, fd_width = 4, fd_decimals = 7, fd_negative = 9, fd_blink = 10;
constexpr int fd_kind = 11, fd_colour = 12, fd_enabled = 13, fd_io_mark = 14, fd_case = 15, fd_char_class = 16;
constexpr int fd_allowed1 = 17, fd_key_units = 27, fd_auto_leave = 28, fd_entry = 29, fd_exit = 32;
constexpr int fd_type = 35, fd_file = 36, fd_style = 38, fd_key_tens = 40, fd_allowed2 = 42;
constexpr int fd_column = 52, fd_picture = 55, fd_caption_text = 56;
// Column 26 "D" on a control field: a variable of fixed width (an edit
// control's, or a list or combo field's date), written in place.
constexpr int fd_fixed_width = 26;

// One entry of a mask's descriptor table.
//   text     the descriptor, code page 850, NUL-terminated, at least
//            field_desc_min_length characters. Owned by whoever declared the
//            field (builder, run-time mask); the engine only reads it, except
//            that enabling and disabling a field writes column 13.
//   caption  for check boxes and radio buttons the caption, for combo and
//            list boxes the item text; null = the text from column 56 on.
//            Not owned.
struct field_desc {
    char* text = nullptr;
    const str_obj* caption = nullptr;
};

// A descriptor read into its values (what every reader needs, read once).
struct field_info {
    int row = 0;
    int column = 0;          // columns 52-54
    int width = 0;
    int decimals = 0;
    char negative = ' ';     // 'J', 'N' or blank
    char blink = 'N';
    char kind = ' ';
    char colour = 'N';
    bool enabled = false;    // column 13 "J"
    char case_mode = ' ';    // 'A', 'G', 'K', 'P' or blank
    char char_class = ' ';   // 'J', 'N' or blank
    char allowed[21] = {};   // columns 17-26 then 42-51, trailing blanks dropped
    int key_number = 0;      // tens from column 40, units from column 27
    bool auto_leave = false; // column 28 "J"
    int entry_routine = 0;
    int exit_routine = 0;
    char data_type = 'A';
    int file_number = 0;
    int text_style = -1;     // -1: two blanks, the default field style
    const char* picture = "";
};

// The integer of `width` columns from `column` (__str_atoi_n rules: leading
// blanks, an optional sign, digits up to the first other character; "0 "
// reads 0, two blanks read 0). 0 when the descriptor has no text or is
// shorter than the column.
int32_t fld_desc_num(const field_desc& d, int column, int width);

// The character in a column; a blank when the text is absent or shorter.
char fld_desc_char(const field_desc& d, int column);

// Reads the whole descriptor. 1; 0 when the text is absent or shorter than
// field_desc_min_length (info is then reset to its defaults).
int fld_desc_read(const field_desc& d, field_info& info);

// 1 when the field is shown as a window control (kind B P C O R L I E T),
// 0 otherwise or without a descriptor.
int __fld_is_control(const field_desc* d);

// The caption of a check box or radio button (or the item text of a combo
// or list box): the referenced text, else the descriptor's text from column
// 56 on ("" when it is shorter). Never null.
const char* fld_caption(const field_desc& d);

} // namespace wolm
