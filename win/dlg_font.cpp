// The font dialog on a pseudo-level of the window stack.
#include "win/dlg_font.h"

#include "plat/screen.h"
#include "win/dlg_level.h"
#include "win/dlg_text.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// The dialog's face and style fields hold at most 31 characters.
constexpr std::size_t face_chars = 31;

} // namespace

int __win_choose_font(int mode, str_obj* face, str_obj* style, int* size, int* chosen)
{
    (void)mode;  // screen and printer offer the same installed fonts here
    *chosen = 0;
    const int level = dlg_level_open();
    if (level == 0)
        return 1;
    dlg_key_bar(1);

    plat::font_dialog_request request;
    request.owner = levels[level - 1].window;
    request.face = dlg_text(face, face_chars);
    request.style = dlg_text(style, face_chars);
    request.point_size = *size == -1 ? 0 : *size;
    request.place = __win_font_dialog_hook;
    const plat::font_dialog_result r = plat::font_dialog(request);
    if (r.status == plat::dialog_status::chosen) {
        *chosen = 1;
        dlg_put(face, r.face);
        if (!request.style.empty())
            dlg_put(style, r.style);
        if (*size != -1)
            *size = r.point_size_tenths / 10;
    }

    dlg_level_close(true);
    dlg_key_bar(0);
    return 1;
}

void __win_font_dialog_hook(plat::dialog_frame& frame)
{
    const plat::screen_metrics s = plat::screen();
    frame.x = (s.width - frame.width) / 2;
    frame.y = (s.height - frame.height) / 2 - s.height / 24;
}

} // namespace wolm
