#include "mask/reorg_window.h"

#include <cstring>

#include "db/reorg_view.h"
#include "runtime/con_screen.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {
namespace {

// The level the window stands on; 0 while none is open (or it could not
// be opened: the texts then only reach the message line).
int window_level = 0;

void open_window(const char* title, int rows, int columns)
{
    const int row = win_pos_row, column = win_pos_col;
    win_pos_row = win_pos_col = 0;  // centred
    window_level = __win_open(0, 0, rows, columns, 1, 0, title, 0) == 1 ? current_level : 0;
    win_pos_row = row;
    win_pos_col = column;
}

void show_text(int row, int column, const char* text)
{
    if (window_level > 0 && current_level == window_level)
        __con_print_at(row, column, text, static_cast<int32_t>(std::strlen(text)));
}

void close_window()
{
    if (window_level > 0 && current_level == window_level)
        __win_close(0);
    window_level = 0;
}

} // namespace

void msk_install_reorg_window()
{
    isam_reorg_view view;
    view.open = open_window;
    view.show = show_text;
    view.close = close_window;
    isam_set_reorg_view(view);
}

} // namespace wolm
