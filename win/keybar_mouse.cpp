/*
 * Follows the mouse over the bar and turns a completed click into a key. Press, drag and release
 * each begin with __fk_hit_test, which finds the slot and brings hint and hover up to date. A
 * slot's press field carries the state between the calls: 0 is up, 1 is held and shown pressed, 2
 * is held with the mouse dragged off it. Only a release over a slot in state 1 delivers its key.
 */
#include "win/keybar_mouse.h"

#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/mail_send.h"
#include "runtime/msg_sink.h"
#include "win/dlg_level.h"
#include "win/keybar_hint.h"
#include "win/keybar_paint.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/menu_select.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"
#include "win/vscreen_scroll.h"

namespace wolm {

namespace {

// Has to equal bar_top in keybar_paint.cpp, or the hit area moves away from the painted buttons.
constexpr int bar_top = 4;
// A click is queued as the slot's key string with this added to its scan
// byte; taking it out of the queue turns it back into the slot's key.
constexpr int click_scan_offset = 100;

// Does the reverse of the painter's box_of: adds the scroll offsets and takes off the menu bar's
// height, which gives bar coordinates.
int slot_at(int x, int y)
{
    fk_update_geometry();
    x += scroll_offset_x;
    y += win_keybar_scroll_y() - fk_menu_bar_offset;
    // A button border setting of 1 takes in the extra line above the button, so y = 3 hits too.
    if (y < bar_top - ini_settings.iconrand || y > fk_button_h + bar_top)
        return 0;
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        int left = __fk_button_left(slot);
        // Both edges count. Neighbours in a group share the pixel at left + fk_button_w, and the
        // lower slot gets it because the loop meets it first.
        if (x >= left && x <= left + fk_button_w)
            return slot;
    }
    return 0;
}

// A common dialog or a message dialog is open: the bar takes no press.
bool on_dialog_level()
{
    return fk_modal_dialogs > 0 || (current_level >= 0 && current_level < win_level_slots &&
                                    levels[current_level].is_common_dialog());
}

void release_all()
{
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        fk_bar[slot].press = 0;
    fk_mouse_held = 0;
}

bool services_down(int x, int y) { return __fk_mouse_down(x, y) != 0; }
void menu_layout() { __fk_refresh_bar(4); }
// While the mail client has a mail the bar shows empty keys.
void mail_layout(int mode) { __fk_refresh_bar(mode == 1 ? 1 : 0); }
bool services_up(int x, int y) { return __fk_mouse_up(x, y) != 0; }

} // namespace

int __fk_hit_test(int flag, int x, int y)
{
    const int hit = flag == -1 || app_active == 0 ? 0 : slot_at(x, y);
    const bool flat = ini_settings.grayicons != 0;
    if (hit != 0) {
        // The hint is requested only when the slot changes, not on every mouse move within a
        // button.
        if (fk_hint_slot != hit)
            __fk_tooltip_text(hit);
        if (flat && fk_hover_slot != hit) {
            int before = fk_hover_slot;
            // Set before the repaint, because fk_paint_normal draws the slot in fk_hover_slot
            // raised and would leave the old button standing.
            fk_hover_slot = hit;
            if (before != 0)
                fk_paint_normal(before);
            __fk_paint_button(hit, nullptr, 0);
        }
        return hit;
    }
    __fk_hint_popup(0, "");
    if (flat && fk_hover_slot != 0) {
        int before = fk_hover_slot;
        fk_hover_slot = 0;
        fk_paint_normal(before);
    }
    return 0;
}

int __fk_mouse_down(int x, int y)
{
    int slot = __fk_hit_test(0, x, y);
    if (slot == 0)
        return 0;
    if (on_dialog_level()) {
        msg_beep();
        // The press counts as handled but sets no state, so the release that follows delivers
        // nothing.
        return 1;
    }
    fk_bar[slot].press = 1;
    __fk_paint_pressed(slot, nullptr);
    fk_mouse_held = 1;
    return 1;
}

int __fk_mouse_move(int x, int y)
{
    int slot = __fk_hit_test(0, x, y);
    if (slot != 0 && fk_bar[slot].press == 1)
        return 1;
    if (slot != 0 && fk_bar[slot].press == 2) {
        fk_bar[slot].press = 1;
        __fk_paint_pressed(slot, nullptr);
        return 1;
    }
    // The mouse is off the held button: state 2 shows it released but remembers it, so that coming
    // back can press it again.
    for (int s = 1; s <= fk_bar_slots; ++s) {
        if (fk_bar[s].press == 1) {
            fk_bar[s].press = 2;
            fk_paint_normal(s);
        }
    }
    return 1;
}

int __fk_mouse_up(int x, int y)
{
    int slot = __fk_hit_test(0, x, y);
    // Pressing slot 5 and releasing over slot 7 ends here, since slot 7 was never pressed.
    if (slot == 0 || fk_bar[slot].press != 1) {
        release_all();
        return 0;
    }
    if (on_dialog_level()) {
        msg_beep();
        release_all();
        return 1;
    }
    fk_paint_normal(slot);
    // A key_code of 1059 gives the second byte 59 + 100 = 159.
    const unsigned char keys[2] = {0xFF,
                                   static_cast<unsigned char>(fk_bar[slot].key_code - 1000 + click_scan_offset)};
    key_push_bytes(keys, 2);
    release_all();
    return 1;
}

void fk_install_services()
{
    win_services.keybar_mouse_down = services_down;
    win_services.keybar_mouse_up = services_up;
    dlg_key_bar_refresh = __fk_refresh_bar;
    menu_hooks.keybar_menu_layout = menu_layout;
    mail_hooks.keybar_mode = mail_layout;
}

} // namespace wolm
