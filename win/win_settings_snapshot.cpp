// The window settings as the configuration dialog starts from them.
#include "win/win_settings_snapshot.h"

#include "runtime/config_file.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/win_grid.h"

namespace wolm {
namespace {

void copy_colour(int element, int (&to)[3])
{
    const int* c = win_gui_colour(element);
    for (int i = 0; i < 3; ++i)
        to[i] = c ? c[i] : -1;
}

} // namespace

void __win_settings_snapshot(win_settings_copy* out)
{
    // The path is known once the configuration was located (first load);
    // the dialog saves to it before it reads its pages back.
    out->no_config_file = ini_config_path[0] == '\0' ? 1 : 0;
    out->rows = grid_rows;
    out->columns = grid_cols;
    copy_colour(10, out->colour10);
    copy_colour(11, out->colour11);
    out->keybar_slots = keybar_slot_count;
    out->tab_header_font = look_tab_header_font;
    copy_colour(12, out->colour12);
}

} // namespace wolm
