/*
 * Shows a message in a stop-sign dialog by handing fixed captions, picture and colours to
 * __msg_box, then puts the window-position and colour globals back. A negative result means that
 * nothing was shown, and the text then goes to the waiting message line. msg_box_install hooks the
 * box and the dialog tidy-up into the runtime and the menu.
 */
#include "mask/msg_box_error.h"

#include <cstring>
#include <string>

#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "runtime/msg_output.h"
#include "runtime/str_obj.h"
#include "win/menu_select.h"
#include "win/win_level.h"

namespace wolm {

char msg_stop_icon[128] = "stop.ico";

namespace {

// The error box's line end: never part of a message, so that semicolons in
// a message stay on their line.
constexpr char box_separator = '\xFF';

// The result points into s without copying, so s must outlive it and stay unchanged. That is why
// the caller keeps each text in a named local.
str_obj text_obj(std::string& s)
{
    str_obj o;
    o.data = s.data();
    o.len = static_cast<int32_t>(s.size());
    o.capacity = o.len;
    return o;
}

// Without a dialog the message is shown as a waiting message line.
void show_without_box(const char* text)
{
    // Waiting messages go through this hook, so it is empty during the call; otherwise the box
    // that has just failed would be entered again.
    const msg_hook_table hooks = msg_hooks;
    msg_hooks.error_box = nullptr;
    __msg_wait_return(text);
    msg_hooks = hooks;
}

void tidy_open_dialog()
{
    if (msg_box_open == 1)
        __msg_box_restore();
}

} // namespace

int __msg_error_box(const char* text)
{
    if (!plat::app_is_active() && levels[0].window != plat::no_window)
        plat::set_focus(levels[0].window);
    const pool_frame frame;
    const int row = win_pos_row, col = win_pos_col, caption = window_caption;
    const int fg = con_foreground, bg = con_background, attr = text_attribute;
    win_pos_row = 0;
    win_pos_col = 0;
    window_caption = 1;

    std::string title = " ";
    std::string message = text ? text : "";
    // The separator ends a line, so one at the end adds an empty last line: "abc" is laid out as
    // "abc" and "".
    message += box_separator;
    std::string captions = "&OK";
    std::string styles;
    std::string separator(1, box_separator);
    std::string picture(msg_stop_icon, strnlen(msg_stop_icon, sizeof msg_stop_icon - 1));
    if (picture.empty())
        picture = "STOP.ICO";
    const str_obj t = text_obj(title), m = text_obj(message), c = text_obj(captions), s = text_obj(styles),
                  sep = text_obj(separator), p = text_obj(picture);
    const int grey = ini_settings.gr_standard_color == 0 ? 192 : -1;
    const int result =
        __msg_box(&t, &m, &c, &s, &sep, &p, 0, 1, 2, 1.0, 1.5, 12, 0, 0, 0, 0, 0, 0, grey, grey, grey);
    if (result < 0)
        show_without_box(text ? text : "");

    win_pos_row = row;
    win_pos_col = col;
    window_caption = caption;
    con_foreground = fg;
    con_background = bg;
    text_attribute = attr;
    return 1;
}

void msg_box_install()
{
    msg_hooks.error_box = __msg_error_box;
    menu_hooks.message_dialog_tidy = tidy_open_dialog;
}

} // namespace wolm
