// Keyboard and mouse state as of the latest input, the program-wide key
// filter, and the table between the GUI's key codes and virtual keys.
#include "plat/key_state.h"

#include <Qt>

#include "plat/msg.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

// The state below changes only through the note_ functions; the public getters return the last
// values noted, without asking the system.
unsigned modifiers = 0;
unsigned buttons = 0;
int cursor_x = 0, cursor_y = 0;
bool caps_on = false, num_on = false, scroll_on = false;
key_filter_fn filter = nullptr;

// One row of the table, which is searched in both directions and where the first match wins. Order
// therefore matters: Key_Return stands before Key_Enter, so vk::ret goes back to Key_Return, and
// likewise vk::tab to Key_Tab and vk::alt to Key_Alt.
struct key_pair {
    int qt;
    int vk;
};

// Keys whose virtual key is not their Latin-1 code.
constexpr key_pair key_table[] = {
    {Qt::Key_Backspace, vk::back}, {Qt::Key_Tab, vk::tab}, {Qt::Key_Backtab, vk::tab},
    {Qt::Key_Return, vk::ret}, {Qt::Key_Enter, vk::ret}, {Qt::Key_Shift, vk::shift},
    {Qt::Key_Control, vk::control}, {Qt::Key_Alt, vk::alt}, {Qt::Key_AltGr, vk::alt},
    {Qt::Key_Pause, vk::pause}, {Qt::Key_CapsLock, vk::capital}, {Qt::Key_Escape, vk::escape},
    {Qt::Key_Space, vk::space}, {Qt::Key_PageUp, vk::prior}, {Qt::Key_PageDown, vk::next},
    {Qt::Key_End, vk::end}, {Qt::Key_Home, vk::home}, {Qt::Key_Left, vk::left},
    {Qt::Key_Up, vk::up}, {Qt::Key_Right, vk::right}, {Qt::Key_Down, vk::down},
    {Qt::Key_Select, vk::select}, {Qt::Key_Print, vk::snapshot}, {Qt::Key_Execute, vk::execute},
    {Qt::Key_Insert, vk::insert}, {Qt::Key_Delete, vk::del}, {Qt::Key_NumLock, vk::numlock},
    {Qt::Key_ScrollLock, vk::scroll}, {Qt::Key_Minus, vk::oem_minus}, {Qt::Key_Plus, vk::oem_plus},
    {Qt::Key_Comma, vk::oem_comma}, {Qt::Key_Period, vk::oem_period},
    {Qt::Key_Adiaeresis, vk::oem_7}, {Qt::Key_Odiaeresis, vk::oem_3},
    {Qt::Key_Udiaeresis, vk::oem_1}, {Qt::Key_ssharp, vk::oem_4},
};

} // namespace

unsigned key_modifiers() { return modifiers; }

// Any key other than the three lock keys reports false.
bool lock_key_on(int vk)
{
    if (vk == vk::capital) return caps_on;
    if (vk == vk::numlock) return num_on;
    if (vk == vk::scroll) return scroll_on;
    return false;
}

unsigned mouse_buttons() { return buttons; }

void cursor_position(int& x, int& y)
{
    x = cursor_x;
    y = cursor_y;
}

// Only one filter is held at a time; the previous one, null if there was none, is returned so that
// the caller can put it back.
key_filter_fn set_key_filter(key_filter_fn f)
{
    key_filter_fn previous = filter;
    filter = f;
    return previous;
}

namespace detail {

void note_modifiers(unsigned bits) { modifiers = bits; }
// Drops the Shift and Ctrl bits that mk_bits_of mixes in, so mouse_buttons() reports buttons
// alone.
void note_buttons(unsigned mk_bits) { buttons = mk_bits & (msg::mk_lbutton | msg::mk_rbutton); }
void note_cursor(int x, int y)
{
    cursor_x = x;
    cursor_y = y;
}
void note_lock_keys(bool caps, bool num, bool scroll)
{
    caps_on = caps;
    num_on = num;
    scroll_on = scroll;
}

key_filter_raw current_key_filter() { return filter; }

int vk_from_qt(int qt_key, bool keypad)
{
    // Must come before the table, which would turn any Key_Minus into vk::oem_minus.
    if (keypad && qt_key == Qt::Key_Minus)
        return vk::subtract;
    // Qt's codes for these keys equal their ASCII codes, as do the virtual keys.
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return qt_key;
    // Both ranges run without gaps, so the offset carries over: F5 gives vk::f1 + 4.
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
        return vk::f1 + (qt_key - Qt::Key_F1);
    for (const key_pair& p : key_table)
        if (p.qt == qt_key)
            return p.vk;
    return 0;
}

// Not an exact inverse of vk_from_qt: vk::subtract and vk::oem_minus both give Key_Minus, so the
// keypad distinction is lost. 0 means there is no matching key.
int qt_from_vk(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= vk::f1 && vk < vk::f1 + 24)
        return Qt::Key_F1 + (vk - vk::f1);
    // Handled here because the table has no row for vk::subtract.
    if (vk == vk::subtract)
        return Qt::Key_Minus;
    for (const key_pair& p : key_table)
        if (p.vk == vk)
            return p.qt;
    return 0;
}

} // namespace detail
} // namespace plat
