#pragma once
// The PRINT and PRINT USING statements.
//
// Each call prints one item of the statement's list to a target (1..256 a
// channel, -1 the screen, -2 the printer; runtime/print_target.h) and then
// handles the item's separator, the first byte of a separator text:
//   "T"  the call is TAB(n): it prints no item and moves to column n
//   " "  the item ends the line
//   ","  the item is followed by blanks up to the next print zone (zones are
//        14 columns wide from column 1); only without a picture
//   else (the statement's ";") nothing follows the item.
// For pictures, n is the item's place in the list (1 for the first item);
// for "T" it is the TAB column.
//
// Status: the status pair's code becomes 2001 for a bad target, 2003 for a
// channel that is not open, and for a channel or the printer the result of
// the last write (0, or the system error number that stopped the
// statement). The screen leaves it unchanged; so does a printer that cannot
// be opened (nothing is printed then). Whatever the outcome, the screen's
// pending output attributes are taken over before and the one-shot ones
// reset after.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

constexpr int32_t print_status_bad_target = 2001;
constexpr int32_t print_status_not_open = 2003;
constexpr int32_t print_zone_width = 14;

// 1 (from start-up): PRINT of a text item to the screen shows the bytes 1
// to 31 of its output, LF and 0x1A excepted, as umlauts, ß and box-drawing
// characters. The key help screen of the mask engine switches it.
extern int32_t con_code_translate;

// The code page 850 character the screen shows for control byte c (1..31)
// while con_code_translate is 1; c itself for every other byte.
unsigned char print_control_char(unsigned char c);

// PRINT of a text item, with picture (empty or null: none). Ends with
// __str_pool_reset. Result 1.
int __ch_print_item(int32_t target, const char* picture, int32_t n, const str_obj* item, const char* separator);

// PRINT USING of a value: mode 1 the number x, mode 2 the integer v.
// Result 1.
int __ch_print_using(int32_t target, const char* picture, int32_t n, double x, const char* separator, int32_t v,
                     int32_t mode);

// __ch_print_using in mode 1, then __str_pool_reset. Result 1.
int __ch_print_using_num(int32_t target, const char* picture, int32_t n, double x, const char* separator);

// __ch_print_using in mode 2, then __str_pool_reset. Result 1.
int __ch_print_using_str(int32_t target, const char* picture, int32_t n, int32_t v, const char* separator);

} // namespace wolm
