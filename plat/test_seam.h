#pragma once
// Seams for tests: input injected as if the user had typed or clicked, the
// pump run until idle, and windows saved as pictures. Injected input takes
// the same road as real input (key filter, translation, window procedure).
#include <string>
#include <vector>

#include "plat/window.h"

namespace plat::test {

// Presses and releases key vk (vk::) with modifiers (modifier_bits) on the
// window with the focus (w when w is given and focus is elsewhere). A key
// that produces a character carries it as UTF-8 text.
void key(int vk, unsigned modifiers = 0, const std::string& text_utf8 = "", Window w = no_window);
// Types each character of the UTF-8 text (letters, digits, umlauts, ...).
void type(const std::string& text_utf8, Window w = no_window);

enum button { left = 1, right = 2 };
enum click_kind { press = 1, release = 2, click = 3, double_click = 4 };
// Mouse action at client point (x, y) of window w.
void mouse(Window w, int x, int y, button b, click_kind kind, unsigned modifiers = 0);
// Wheel turned by notches (> 0 away from the user) at client point (x, y).
void wheel(Window w, int x, int y, int notches);
void move_pointer(Window w, int x, int y);
// The desktop's close request (close box) for the window.
void close_request(Window w);

// Runs the pump without waiting until nothing is pending, at most max_rounds.
void pump_until_idle(int max_rounds = 100);
// Runs the pump (waiting) for about ms milliseconds, so timers can fire.
void pump_for(int ms);

// Saves a picture of the window w and of every visible window of the program
// that lies over it, and of the menus open over it, composed as on the
// screen. false when w does not exist or the file cannot be written.
bool save_png(Window w, const std::string& path);

// Qt's text for a source text of its own (context as Qt names it, "QFileDialog"),
// translated as the program's dialogs show it; UTF-8.
std::string qt_text(const char* context, const char* source);

// The date column of file_name in the file dialog on the screen now, as it
// shows it (UTF-8); waits until the dialog's list holds the file. Empty
// when no file dialog is shown.
std::string shown_file_dialog_date(const std::string& file_name);

// The text of a question or message box of Qt's dialogs that is on the
// screen now (UTF-8); empty when none is.
std::string shown_message_box();

// The texts the desktop's dialog on the screen now (not a question box)
// shows cut: a combo box entry, a button's or a label's text wider than
// the room its widget gives it, measured with the widget's own font. One
// line each: the widget's kind, the text (UTF-8), its width and the room.
// false when no such dialog is on the screen.
bool cut_dialog_texts(std::vector<std::string>& cut);

// The native window number (an X window under the xcb platform) of the
// top-level window that holds w; 0 when w does not exist.
unsigned long native_top_id(Window w);
// The native window number is that of a top-level window of the program
// that is shown (not one it has closed, nor another program's).
bool shown_native_top(unsigned long id);

// The screen point in the middle of the top-level item at position (0-based,
// as open_menu_path counts) of w's menu bar; false when there is none.
bool menu_bar_item_point(Window w, int position, int& screen_x, int& screen_y);
// The screen point in the middle of the item at position (counted as
// open_menu_path counts) of the menu open below w's menu bar; false when
// none is open.
bool open_menu_item_point(Window w, int position, int& screen_x, int& screen_y);
// Runs call once, as soon as the program next opens its menu bar's menus
// by keys (as it does again after a mask was left), before the window
// system has shown them: a click that comes then comes while the menu is
// still being mapped.
void on_next_menu_opening(void (*call)());

// Qt hears that the top-level window that holds w lost the focus, with
// the X server's focus left where it is and no FocusIn to follow, as when
// the window manager gives the focus back before Qt read the FocusOut:
// about 100 ms later Qt counts the program deactivated. false on a platform
// other than X.
bool qt_focus_lost(Window w);
// How many FocusIn events Qt has read since the first qt_focus_lost: one
// read after it (the window manager's, late) ends Qt's wait, and Qt does not
// count the program deactivated then.
int focus_ins_read();
// How many of Qt's deactivations of the program were refused because the
// X server's focus was still on a shown window of the program.
int deactivations_refused();

// How many mouse buttons the program's windows have seen released since the
// first call (which starts the count and gives 0): a click that came from
// outside the program (a pointer driven on the display) has been taken once
// the count has risen.
int mouse_releases();
// How many keys the program's windows have seen released since the first
// call of either count, counted as mouse_releases counts the buttons: a
// key pressed on the display has been taken once the count has risen.
int key_releases();
// How many turns of the mouse wheel (notches, or a touchpad's steps) the
// program's windows have seen since the first call of any of these counts:
// a wheel turned on the display has been taken once the count has risen.
int wheel_turns();

// A multi-line edit control whose text is taller or wider than the control
// shows, with no scroll bar that reaches the rest: the user sees part of
// the text and nothing tells there is more. false for a text that fits, or
// one that a scroll bar reaches, and for any other window.
bool edit_text_hidden(Window w);

// A multi-line edit control that shows a line of its text only in part: the
// lowest line it shows reaches past its bottom edge. false for any other
// window.
bool edit_line_cut(Window w);

// A static text control whose text, laid out as it shows it (wrapped at its
// width when it wraps), is taller or wider than the control: its end cannot
// be seen. false for any other window.
bool static_text_cut(Window w);

// Forgets the fonts fitted in this process, as a new start of the program
// does: the next font made reads the fits kept by earlier starts anew.
void font_fits_forget();
// Trial fonts measured (each a font engine loaded) since the process
// started or the fits were last forgotten.
int font_trials();

} // namespace plat::test
