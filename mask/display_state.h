#pragma once
// Settings of the field display that are not part of a dialogue's option
// block, and the size of the display buffer every shown text is built in.
namespace wolm {

// Longest value the display copies; longer values are shown cut to it.
constexpr int display_value_max = 1000;
// Bytes of a display buffer: the value, the picture's literals around it and the NUL.
constexpr int display_buffer_size = 2048;

// Replaces trailing blanks of text fields and suppressed zeros of numbers
// (initially a blank). A disabled field and standard colours print with a blank.
extern char fill_char;
// 1: a numeric text is shifted right by its cell width minus its pixel
// width; 0: likewise, only when it is narrower; other values: no shift.
extern int numeric_align;

// Puts the settings back to their start values.
void msk_display_state_reset();

} // namespace wolm
