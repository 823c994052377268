#pragma once
// Mask labels: the fixed texts of a mask, declared by a short descriptor
// beside their text and printed into the cells of the mask's level.
//
// Plain descriptor (first character a digit), columns from 0:
// | columns | meaning                 |
// |---------|-------------------------|
// | 0-1     | row (cells, from 1)     |
// | 2-4     | column (cells, from 1)  |
//
// Styled descriptor (first character a letter), 12 or 15 characters:
// | columns | meaning                                                      |
// |---------|--------------------------------------------------------------|
// | 0       | colour letter N D I M S E U (others: default colours)         |
// | 1       | "J": a three-digit number follows the size, text style 14;   |
// |         | "N": no number, text style 15                                 |
// | 2       | font character: low seven bits = font index (128 = index 0)  |
// | 3-6     | size in percent of the cell height (0 = 100)                 |
// | 7-8     | row ("N"); with "J" 7-9 the number, 10-11 the row             |
// | 9-11    | column ("N"); with "J" 12-14                                  |
#include "runtime/str_obj.h"

namespace wolm {

struct label_info {
    bool styled = false;
    char colour = ' ';     // colour letter of a styled label
    bool numbered = false; // "J" in column 1
    int font = 0;          // font index of a styled label
    int size = 100;        // percent
    int row = 0, column = 0;
};

// Reads a label descriptor. 1; 0 when it is too short for its form.
int msk_label_read(const char* desc, label_info& out);

// 1 when the text holds a line-graphics character (code page 850 179 to
// 218, or a control code the window layer draws as a line).
bool msk_label_has_lines(const str_obj* text);

// Draws the labels first..last of the tables (1-based, descriptor and text
// of the same index): the styled ones first, then the plain ones over
// them; then the level's frames are drawn again. Labels with a missing or
// short descriptor are skipped. Invalidates the edit mark. 1.
int __msk_draw_labels(const str_obj* const* descs, const str_obj* const* texts, int first, int last);

} // namespace wolm
