#pragma once
// Message numbers and key numbers of this program's window system.
//
// Window procedures receive (window, message, wparam, lparam). The numbers
// are the program's own constants; where a message carries a point, lparam
// holds x in its low and y in its high 16 bits (both signed); a size is
// width low, height high.
//
// Private messages of the window layer are numbered from msg::user upwards.
#include <cstdint>

namespace plat::msg {

constexpr unsigned create = 0x0001;       // sent once after the window exists; 0 keeps it
constexpr unsigned destroy = 0x0002;      // sent while the window is being destroyed
constexpr unsigned move = 0x0003;         // lparam: new client origin (screen)
constexpr unsigned size = 0x0005;         // wparam: size_restored/minimised/maximised; lparam: client size
constexpr unsigned activate = 0x0006;     // wparam 1 active, 0 inactive (top-level windows)
constexpr unsigned setfocus = 0x0007;
constexpr unsigned killfocus = 0x0008;
constexpr unsigned enable = 0x000A;       // wparam 1 enabled, 0 disabled
constexpr unsigned paint = 0x000F;        // the window needs painting (routed to the painting layer)
constexpr unsigned close = 0x0010;        // the user asked to close the window (close box, window manager)
constexpr unsigned query_end_session = 0x0011;
constexpr unsigned quit = 0x0012;
constexpr unsigned activate_app = 0x001C; // wparam 1 the program became active, 0 inactive
constexpr unsigned keydown = 0x0100;      // wparam: virtual key (vk::); lparam bit 30: key was down before
constexpr unsigned keyup = 0x0101;
constexpr unsigned char_ = 0x0102;        // wparam: code page 850 character
constexpr unsigned syskeydown = 0x0104;   // keys with Alt held, and F10
constexpr unsigned syskeyup = 0x0105;
constexpr unsigned syschar = 0x0106;      // Alt + character, wparam code page 850
constexpr unsigned command = 0x0111;      // wparam: notification code high, identifier low; lparam control
constexpr unsigned syscommand = 0x0112;
constexpr unsigned timer = 0x0113;        // wparam: the timer's identifier
constexpr unsigned hscroll = 0x0114;
constexpr unsigned vscroll = 0x0115;
constexpr unsigned mousemove = 0x0200;    // lparam: client point; wparam: mk_ button bits
constexpr unsigned lbuttondown = 0x0201;
constexpr unsigned lbuttonup = 0x0202;
constexpr unsigned lbuttondblclk = 0x0203;
constexpr unsigned rbuttondown = 0x0204;
constexpr unsigned rbuttonup = 0x0205;
constexpr unsigned rbuttondblclk = 0x0206;
constexpr unsigned mousewheel = 0x020A;   // wparam high 16 bits: signed delta (120 per notch, > 0 away from the user); lparam: client point
constexpr unsigned copydata = 0x004A;     // lparam: const copydata_record*; wparam: the sending window.
                                          // Only sent (send_message), between windows of this program
constexpr unsigned user = 0x0400;         // first private message number

// wparam of msg::size
constexpr uintptr_t size_restored = 0;
constexpr uintptr_t size_minimised = 1;
constexpr uintptr_t size_maximised = 2;

// Low word of wparam of hscroll/vscroll (high word: the thumb position);
// lparam is the scroll-bar control, or 0 for the window's own bar.
constexpr int sb_line_up = 0;     // line left for hscroll
constexpr int sb_line_down = 1;   // line right
constexpr int sb_page_up = 2;     // page left
constexpr int sb_page_down = 3;   // page right
constexpr int sb_thumb_position = 4;
constexpr int sb_thumb_track = 5;

// Button bits in wparam of mouse messages
constexpr uintptr_t mk_lbutton = 0x0001;
constexpr uintptr_t mk_rbutton = 0x0002;
constexpr uintptr_t mk_shift = 0x0004;
constexpr uintptr_t mk_control = 0x0008;

// What msg::copydata carries: a kind chosen by the sender and a block of
// bytes, valid while the message is being handled.
struct copydata_record {
    uintptr_t kind = 0;
    const void* data = nullptr;
    int size = 0;
};

// Packing helpers for points and sizes.
constexpr intptr_t make_point(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
constexpr int point_x(intptr_t lparam) { return static_cast<int16_t>(static_cast<uint16_t>(lparam & 0xFFFF)); }
constexpr int point_y(intptr_t lparam) { return static_cast<int16_t>(static_cast<uint16_t>((lparam >> 16) & 0xFFFF)); }
constexpr int low_word(uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
constexpr int high_word(uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
constexpr uintptr_t make_wparam(int low, int high)
{
    return (static_cast<uintptr_t>(static_cast<uint16_t>(high)) << 16) | static_cast<uint16_t>(low);
}

} // namespace plat::msg

// Virtual key numbers carried by keydown/keyup (the classic PC numbering, so
// tables of the program can name keys by number).
namespace plat::vk {

constexpr int back = 0x08, tab = 0x09, ret = 0x0D, shift = 0x10, control = 0x11, alt = 0x12;
constexpr int pause = 0x13, capital = 0x14, escape = 0x1B, space = 0x20;
constexpr int prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28;
constexpr int select = 0x29, print = 0x2A, execute = 0x2B, snapshot = 0x2C;
constexpr int insert = 0x2D, del = 0x2E;
// '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
constexpr int f1 = 0x70;  // f1 + n - 1 for Fn, n = 1..24
constexpr int f10 = 0x79, f11 = 0x7A, f12 = 0x7B;
constexpr int numlock = 0x90, scroll = 0x91;
constexpr int oem_1 = 0xBA;      // German layout: Ü
constexpr int oem_plus = 0xBB, oem_comma = 0xBC;
constexpr int oem_minus = 0xBD;  // "-" of the main keyboard
constexpr int oem_period = 0xBE;
constexpr int oem_3 = 0xC0;      // German layout: Ö
constexpr int oem_4 = 0xDB;      // German layout: ß
constexpr int oem_7 = 0xDE;      // German layout: Ä
constexpr int subtract = 0x6D;   // "-" of the number pad

} // namespace plat::vk
