#pragma once
// Where PRINT and PRINT USING send their text.
//
// A statement names its target by number: 1 to 256 a file channel, -1 the
// character screen, -2 the printer's LPRINT channel. The channel layer, the
// character screen and the printer layer lie beside or above the statements,
// so they reach them through one table of operations that start-up installs
// (tests install one that records). Until one is installed, every channel
// counts as closed, the printer cannot be opened and the screen shows
// nothing.
#include <cstdint>

namespace wolm {

constexpr int32_t print_to_screen = -1;
constexpr int32_t print_to_printer = -2;
constexpr int32_t print_first_channel = 1;
constexpr int32_t print_last_channel = 256;

struct print_target_ops {
    // Handle of channel 1..256, -1 when the channel is not open.
    int32_t (*channel_handle)(int32_t channel);
    // Handle of the LPRINT channel, opened first when it is not open; -1
    // when it cannot be opened (the printer layer has told the user).
    int32_t (*printer_handle)();
    // Writes n bytes (which may contain NULs) to a channel or printer handle
    // and keeps its output column; 0, or the system error number.
    int32_t (*write_text)(int32_t handle, const char* bytes, int32_t n);
    // 1-based column of the next character written to the handle.
    int32_t (*handle_column)(int32_t handle);
    // Prints n bytes at the screen cursor (measuring, wrapping, scrolling).
    void (*screen_print)(const char* bytes, int32_t n);
    // 1-based column of the screen cursor.
    int32_t (*screen_column)();
    // Screen line end: the cursor goes to column 1 of the next row, and the
    // text area scrolls up by one row when it was on the last one.
    void (*screen_line_end)();
    // Takes the character screen's pending output attributes into the
    // drawing state; called before every PRINT and PRINT USING.
    void (*take_attributes)();
    // Resets the one-shot output attributes; called after every PRINT and
    // PRINT USING, also when it failed.
    void (*reset_attributes)();
};

// Installs ops (every entry must be set; the table must outlive its use);
// null restores the unconnected table. Returns the previous table.
const print_target_ops* print_set_target(const print_target_ops* ops);

// The installed table (never null).
const print_target_ops* installed_print_target();

} // namespace wolm
