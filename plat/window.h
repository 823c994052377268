#pragma once
// Windows of the program: classes with window procedures, creation and
// destruction, geometry, visibility, enabling, titles, focus and capture.
//
// A Window is a number that names one window for its whole life; numbers are
// never reused, so a message or a call for a window that no longer exists is
// recognised (window_exists) and has no effect. All calls run on the one
// thread of the program; the first call starts the GUI.
//
// Geometry is always the client area in screen pixels (a child window: in its
// parent's client coordinates). Decorations (title bar, close box, border)
// are drawn by the desktop outside that area, so the frame and caption
// metrics of this platform are 0 (screen.h).
#include <cstdint>
#include <string>

namespace plat {

using Window = std::uint32_t;
constexpr Window no_window = 0;

// The window procedure of a class. Returns the message's answer.
using WndProc = intptr_t (*)(Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

enum class_style : unsigned {
    class_dblclks = 1u << 0,  // double clicks arrive as msg::lbuttondblclk / rbuttondblclk
};

// Registers a window class. false when the name is already registered or
// proc is null.
bool register_class(const std::string& name, WndProc proc, unsigned style);
// false when no such class. Existing windows of the class keep working.
bool unregister_class(const std::string& name);

enum window_style : unsigned {
    ws_visible = 1u << 0,
    ws_disabled = 1u << 1,
    ws_child = 1u << 2,     // placed inside the parent's client area
    ws_popup = 1u << 3,     // own top-level window kept above its parent (owner)
    ws_caption = 1u << 4,   // title bar with close box
    ws_border = 1u << 5,
    ws_sysmenu = 1u << 6,
    ws_dlgframe = 1u << 7,
    ws_thickframe = 1u << 8, // user can resize
    ws_vscroll = 1u << 9,    // recorded for the painting layer
    ws_hscroll = 1u << 10,
    ws_overlapped = 1u << 11, // the program's main window
};

struct create_params {
    std::string class_name;
    std::string title;     // code page 850
    unsigned style = 0;    // window_style bits
    int x = 0, y = 0, width = 0, height = 0;
    Window parent = no_window;  // owner of a popup, parent of a child
};

// Creates the window and sends msg::create to its procedure (a result of -1
// refuses the creation). Returns the new window, or no_window when the class
// is unknown, a ws_child has no existing parent, or msg::create refused.
Window create_window(const create_params& params);

// Sends msg::destroy to the window's procedure (children first) and removes
// it. Returns false when the window does not exist.
bool destroy_window(Window w);
bool window_exists(Window w);
// The window's procedure-side class name ("" when the window does not exist).
std::string window_class(Window w);
unsigned window_style_bits(Window w);
Window window_parent(Window w);

struct rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Client area of the window in screen coordinates (child windows: parent
// client coordinates). Empty rect when the window does not exist.
rect window_rect(Window w);
// The desktop's decorations around a top-level window w (title bar, frame):
// how far they reach beyond the client area on each side, as the window
// manager reports them once the window is shown; all 0 while it has not
// reported them, and on displays without decorations.
rect frame_margins(Window w);
// Width and height of the client area; 0/0 when the window does not exist.
int client_width(Window w);
int client_height(Window w);
bool move_window(Window w, int x, int y, int width, int height);
// Point conversions between a window's client area and the screen.
void client_to_screen(Window w, int& x, int& y);
void screen_to_client(Window w, int& x, int& y);

enum show_command { show_hide = 0, show_normal = 1, show_minimised = 2, show_maximised = 3, show_no_activate = 4 };
bool show_window(Window w, show_command cmd);
bool is_visible(Window w);
bool is_minimised(Window w);
bool is_maximised(Window w);

// Enabling sends msg::enable; a disabled window gets no keyboard or mouse input.
bool enable_window(Window w, bool enabled);
bool is_enabled(Window w);

// Titles are code page 850.
bool set_window_title(Window w, const std::string& cp850);
std::string window_title(Window w);

// Keyboard focus and activation (top-level window of w is raised and made
// the active window).
bool set_focus(Window w);
Window focus_window();    // window holding the focus, or no_window
bool activate_window(Window w);
Window active_window();   // active top-level window of the program, or no_window
bool app_is_active();     // one of the program's windows is the active window

// Mouse capture: while set, all mouse messages of the program go to that
// window, with points in its client coordinates.
Window set_capture(Window w);  // returns the previous capture window
void release_capture();
Window capture_window();

// The procedure's default handling: msg::close destroys the window; every
// other message answers 0.
intptr_t default_proc(Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// How many window procedures are running now, one inside the other (0 when
// the program's own code runs outside every message). Code that must not
// leave through a procedure's frame (the tile control's page switch) tests
// this against the depth it started at.
int procedure_depth();

// The window under a screen point among the program's visible windows
// (children before parents, later top-level windows first), or no_window.
Window window_from_point(int screen_x, int screen_y);

} // namespace plat
