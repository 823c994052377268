#pragma once
// Controls: push buttons, check boxes, radio buttons, single- and multi-line
// edit fields, rich-text fields (plain text streamed in and out), combo boxes
// (drop-down list or editable), list boxes, scroll bars and static texts.
//
// A control is a child window (window.h): it has a Window number, and
// destroy_window, move_window, show_window, enable_window, is_enabled,
// set_focus, window_rect and invalidate_window work on it as on any window.
// Its text is set and read with control_set_text / control_text (code page
// 850): the caption of a button or static text, the content of an edit field,
// the edit text of an editable combo box.
//
// NOTIFICATIONS reach the parent's procedure synchronously as msg::command,
// wparam = make_wparam(identifier, code), lparam = the control's Window:
//   button:      notify_clicked (user click, or Space while it has the focus)
//   edit, rich:  notify_edit_setfocus, notify_edit_killfocus, notify_edit_change
//                (the user changed the text; never for control_set_text)
//   combo box:   notify_combo_selchange, notify_combo_dblclk,
//                notify_combo_setfocus, notify_combo_killfocus,
//                notify_combo_editchange, notify_combo_dropdown, notify_combo_closeup
//   list box:    notify_list_selchange, notify_list_dblclk,
//                notify_list_setfocus, notify_list_killfocus
// A scroll-bar control reports the user's actions as msg::hscroll /
// msg::vscroll to the parent (as scrollbar.h describes for window bars) with
// lparam = the control; line and page actions leave the position to the
// parent. A mouse button pressed on any control first sends
// msg::parent_notify to the parent (wparam = make_wparam(msg::lbuttondown or
// rbuttondown, identifier), lparam = the control).
//
// FILTER: set_control_filter gives a control a procedure that sees its key
// messages (keydown, keyup, char, syskeydown, syskeyup, syschar) and mouse
// messages (button presses, releases, double clicks, moves, wheel; points in
// the control's client coordinates) before the control does, and its
// msg::erasebkgnd. The filter answers ctl_forward to let the control handle
// the message, anything else keeps it from the control. A filter may chain to
// the filter it replaced (the return value of set_control_filter).
//
// COLOURS: before a control paints, its parent's procedure is sent
// msg::ctlcolor with wparam = a ctl_colours* to fill and lparam = the
// control. An answer of 0 leaves the control in the desktop's colours.
// Otherwise the control's background is cleared as the record says (solid
// colour, or transparent: the parent's backing image shows through) and its
// text is drawn in text_rgb. The background is cleared through
// msg::erasebkgnd (wparam: 0, lparam: the control) sent to the filter; a
// filter that keeps it has drawn the background into the control's backing
// image itself (Dc::for_window(control)).
#include <cstdint>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "plat/font.h"
#include "plat/scrollbar.h"
#include "plat/window.h"

namespace plat::msg {
constexpr unsigned erasebkgnd = 0x0014;     // to a control's filter before the control paints
constexpr unsigned ctlcolor = 0x0138;       // to the parent: wparam ctl_colours*, lparam control
constexpr unsigned parent_notify = 0x0210;  // to the parent: a button pressed on a control
} // namespace plat::msg

namespace plat {

enum class control_kind {
    push_button,
    check_box,
    radio_button,
    edit,        // single- or multi-line (ctl_multi_line)
    rich_edit,   // multi-line text field with the stream interface
    combo_box,   // drop-down list, or editable with ctl_editable
    list_box,
    scroll_bar,  // horizontal, or vertical with ctl_vertical
    static_text,
};

// Style bits of a control; each kind reads the ones that concern it.
enum control_style : unsigned {
    ctl_default_button = 1u << 0,   // push button drawn as the default button
    ctl_multi_line = 1u << 1,       // edit
    ctl_password = 1u << 2,         // edit: shown as '*'
    ctl_read_only = 1u << 3,        // edit, rich edit
    ctl_want_return = 1u << 4,      // multi-line edit: Return inserts a line break
    ctl_hscroll = 1u << 5,          // edit, rich edit, list box: horizontal scroll bar
    ctl_vscroll = 1u << 6,          // edit, rich edit, list box, combo box: vertical scroll bar
    ctl_auto_hscroll = 1u << 7,     // edit: scrolls sideways while typing (else: wraps / stops)
    ctl_auto_vscroll = 1u << 8,     // multi-line edit
    ctl_upper_case = 1u << 9,       // edit: typed letters become upper case
    ctl_lower_case = 1u << 10,      // edit: lower case
    ctl_align_centre = 1u << 11,    // edit, static
    ctl_align_right = 1u << 12,     // edit, static
    ctl_border = 1u << 13,          // a thin frame
    ctl_client_edge = 1u << 14,     // a sunken 3-D frame
    ctl_editable = 1u << 15,        // combo box with its own edit field
    ctl_sort = 1u << 16,            // combo box, list box: items kept sorted
    ctl_extended_sel = 1u << 17,    // list box: several items selectable
    ctl_vertical = 1u << 18,        // scroll bar
    ctl_no_wrap = 1u << 19,         // static: one line, no word wrap
    ctl_no_prefix = 1u << 20,       // static, buttons: "&" is shown, not an accelerator mark
    ctl_sunken = 1u << 21,          // static
    ctl_modal_frame = 1u << 22,     // static: a raised double frame
    ctl_sizable = 1u << 23,         // rich edit: a size grip at the bottom-right corner
    ctl_disable_no_scroll = 1u << 24, // list box: the vertical bar is always shown
};

// Notification codes (high word of wparam of msg::command).
constexpr int notify_clicked = 0;
constexpr int notify_list_selchange = 1, notify_list_dblclk = 2, notify_list_setfocus = 4,
              notify_list_killfocus = 5;
constexpr int notify_combo_selchange = 1, notify_combo_dblclk = 2, notify_combo_setfocus = 3,
              notify_combo_killfocus = 4, notify_combo_editchange = 5, notify_combo_dropdown = 7,
              notify_combo_closeup = 8;
constexpr int notify_edit_setfocus = 0x100, notify_edit_killfocus = 0x200, notify_edit_change = 0x300;

// While a set-focus notification is handled: true when the control has the
// focus only because its window became active again (the window system
// gives the window's last focus back), not because the user clicked or
// keyed into it or the program set it.
bool focus_back_with_activation();

struct control_params {
    control_kind kind = control_kind::push_button;
    unsigned style = 0;         // control_style bits
    unsigned window_style = ws_visible;  // ws_visible, ws_disabled (window.h)
    int id = 0;                 // identifier reported in notifications (0..65535)
    std::string text;           // code page 850
    int x = 0, y = 0, width = 0, height = 0;  // in the parent's client area
    Window parent = no_window;
};

// Creates the control as a child of parent. no_window when the parent does
// not exist or the identifier is out of range.
Window create_control(const control_params& params);

bool is_control(Window w);
control_kind control_kind_of(Window w);
int control_id(Window w);
unsigned control_style_bits(Window w);
// The control of parent with that identifier (the first created), or no_window.
Window control_by_id(Window parent, int id);

// Text (code page 850). false when w is no control.
bool control_set_text(Window w, const std::string& cp850);
std::string control_text(Window w);

// The font of the control's text; no_font: the desktop's font again. The
// caller keeps owning the font and must not delete it while it is set.
bool control_set_font(Window w, Font f);
Font control_font(Window w);

// Buttons, check boxes and radio buttons. check: 0 or 1. The pressed look
// (state) and the default-button look change only the drawing.
bool button_set_check(Window w, int check);
int button_check(Window w);
bool button_set_pressed(Window w, bool pressed);
bool button_pressed(Window w);
bool button_set_default(Window w, bool is_default);
bool button_is_default(Window w);
// Pixel size of the check mark of check boxes and radio buttons.
int check_mark_size();

// Edit and rich-edit fields (the limit and the selection also for the edit
// field of an editable combo box). Selections are character offsets, start..end
// (end exclusive); end -1 selects to the end of the text. The caret stands at
// the end of the selection.
bool edit_set_limit(Window w, int max_chars);   // 0: no limit
int edit_limit(Window w);
bool edit_set_selection(Window w, int start, int end);
bool edit_selection(Window w, int* start, int* end);
bool edit_scroll_caret(Window w);
// Leaves room of pixels at the left edge of the text (the formatting rectangle).
bool edit_set_left_margin(Window w, int pixels);

// Rich-text streams of plain text. The callback is called until it reports
// 0 characters or answers non-zero: stream in fills buffer with at most
// size bytes (code page 850) and reports the count; stream out is handed
// count bytes of the text. Answers 0 to go on. Returns the characters moved,
// -1 when w is no rich-edit field.
using stream_callback = int (*)(void* cookie, char* buffer, int size, int* count);
int rich_stream_in(Window w, stream_callback callback, void* cookie);
int rich_stream_out(Window w, stream_callback callback, void* cookie);

// Combo boxes and list boxes. Items are code page 850; a sorted control
// inserts in order. Index from 0; -1 none.
int list_add_item(Window w, const std::string& cp850);  // the item's index, -1 when w is no list
bool list_clear(Window w);
int list_count(Window w);
std::string list_item(Window w, int index);
int list_selection(Window w);
bool list_set_selection(Window w, int index);  // -1 clears
// List box with extended selection: the item is selected as well, the
// others stay as they are. false when w is no list box or index no item.
bool list_add_selection(Window w, int index);
// Index of the first item equal to the text (case-insensitive), or -1.
int list_find_exact(Window w, const std::string& cp850);
// List box with extended selection: the selected indexes in order.
std::vector<int> list_selected_items(Window w);
// List box: tab stops in pixels from the left edge of an item.
bool list_set_tab_stops(Window w, const std::vector<int>& pixels);
// List box: the width the horizontal bar scrolls over (pixels).
bool list_set_horizontal_extent(Window w, int pixels);
int list_horizontal_extent(Window w);
// Pixel width of an item's text in the control's font (tabs expanded).
int list_item_width(Window w, int index);
// Pixel height of one line of a list or of a combo box's drop-down list.
int list_item_height(Window w);
// Combo box: the lines its drop-down list shows before it scrolls.
bool combo_set_visible_items(Window w, int lines);
int combo_visible_items(Window w);
// Combo box: shows or closes the drop-down list.
bool combo_show_dropdown(Window w, bool show);
bool combo_dropped(Window w);

// Scroll-bar control: range, page and position as in scrollbar.h.
bool scroll_control_set(Window w, int minimum, int maximum, int page, int position);
bool scroll_control_set_position(Window w, int position);
scroll_info scroll_control_info(Window w);

// Colours asked of the parent (msg::ctlcolor). The parent fills the record
// and answers non-zero.
struct ctl_colours {
    enum background_mode { solid = 0, transparent = 1 };
    colour text_rgb = 0;
    colour background_rgb = make_rgb(255, 255, 255);
    background_mode mode = solid;
};

// Filters: the answer that passes a message on to the control.
constexpr intptr_t ctl_forward = INTPTR_MIN;
// Sets the filter procedure of control w (null removes it) and returns the
// one it replaces (null when none). The filter receives (control, message,
// wparam, lparam).
WndProc set_control_filter(Window w, WndProc filter);
WndProc control_filter(Window w);

// A rounded frame (6 x 6 corners) in the pen colour drawn over the
// control's background, from left_inset pixels to the right edge and from
// one pixel below the top to the bottom; on false removes it.
bool control_set_focus_frame(Window w, bool on, colour pen, int left_inset);
bool control_focus_frame(Window w);

// Repaints the control (asking its parent for its colours again).
bool control_refresh(Window w);

} // namespace plat
