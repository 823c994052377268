// The colour dialog on a pseudo-level of the window stack.
#include "win/dlg_colour.h"

#include "win/dlg_font.h"
#include "win/dlg_level.h"
#include "win/dlg_text.h"
#include "win/win_level.h"

namespace wolm {

int __win_choose_colour(const str_obj* title, int* red, int* green, int* blue, int* chosen)
{
    *chosen = 0;
    plat::colour_dialog_request request;
    // Read before the pseudo-level is pushed, because that level becomes the current one and has
    // no window to own the dialog.
    request.owner = levels[current_level].window;
    request.title = dlg_text(title);
    request.red = *red;
    request.green = *green;
    request.blue = *blue;
    request.place = __win_colour_dialog_hook;
    // Without room on the stack the dialog is skipped: chosen is already 0, the colours keep their
    // values and the key bar has not been changed yet.
    if (dlg_level_open() == 0)
        return 1;
    dlg_key_bar(1);

    const plat::colour_dialog_result r = plat::colour_dialog(request);
    if (r.status == plat::dialog_status::chosen) {
        *red = r.red;
        *green = r.green;
        *blue = r.blue;
        *chosen = 1;
    }

    dlg_level_close(true);
    dlg_key_bar(0);
    return 1;
}

void __win_colour_dialog_hook(plat::dialog_frame& frame)
{
    __win_font_dialog_hook(frame);
}

} // namespace wolm
