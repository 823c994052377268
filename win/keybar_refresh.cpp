/*
 * Decides what each slot of the bar shows and repaints the slots whose content changed. Each slot
 * holds a default icon, a current name and the name last painted; show_if_changed compares the
 * last two and loads and paints only on a difference. __fk_refresh_bar with mode 0 derives the
 * current names of the slots marked dirty from key state and bound texts, while the other modes
 * put a layout over the whole bar. __fk_set_field_icons changes the defaults when the input field
 * changes and then refreshes.
 */
#include "win/keybar_refresh.h"

#include <cstring>

#include "runtime/config_settings.h"
#include "win/keybar_bind.h"
#include "win/keybar_hint.h"
#include "win/keybar_paint.h"

namespace wolm {

namespace {

const char print_icon[] = "@F11.ICO";
// Differs from print_icon in that is_editor_icon does not list it, so layout 4 leaves it on the
// bar.
const char printer_icon[] = "@PRNTR.ICO";

// Editor function (1..16) -> icon number (0: the function has no icon).
constexpr int icon_of_function[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 0, 13, 14};

bool enabled(int slot)
{
    return editor_key_enabled[fk_icon_number(slot)] != 0;
}

// The slot's bound text in the bar's current mode, null when none.
const char* slot_text(int slot)
{
    return bar_texts[fk_text_index(slot, bar_text_mode == 1 ? 1 : 0)];
}

void set_current(fk_bar_slot& s, const std::string& name)
{
    // A long name grows the buffers; the slot is then painted afresh.
    if (name.size() >= 14 && name.size() > s.current.size())
        s.painted = " ";
    s.current = name;
}

// Shows a changed name: icon loaded, hint removed, button painted.
void show_if_changed(int slot, bool always)
{
    // Comparing names avoids needless loading and flicker. painted is updated last, after the
    // button shows the new name.
    fk_bar_slot& s = fk_bar[slot];
    if (!always && s.current == s.painted)
        return;
    fk_load_icon(slot);
    if (fk_hint_slot == slot)
        __fk_hint_popup(slot, "");
    fk_paint_normal(slot);
    s.painted = s.current;
}

// Settles the fallback first and lets a bound text replace it at the end. Outside text mode 1 an
// unbound slot shows its default icon while its key is enabled and the empty icon otherwise.
void refresh_slot(int slot)
{
    fk_bar_slot& s = fk_bar[slot];
    const char* text = slot_text(slot);
    const bool on = enabled(slot);
    if (bar_text_mode != 1) {
        if (text == nullptr) {
            if (!(s.current == s.default_icon && on))
                s.current = on ? s.default_icon : std::string(fk_empty_icon);
        } else {
            if (s.current == s.default_icon && !on)
                s.current = fk_empty_icon;
        }
    } else if (text == nullptr) {
        // In text mode 1 only the print key may fall back to its default icon. Other unbound slots
        // get the empty icon, unless their name is empty already.
        const bool print = fk_icon_number(slot) == fk_print_icon;
        if ((print && s.current != s.default_icon) || (!print && !s.current.empty()))
            s.current = print && editor_key_enabled[fk_print_icon] ? s.default_icon : std::string(fk_empty_icon);
    }
    if (text != nullptr) {
        std::string prepared = fk_prepare_text(text);
        if (prepared != s.current)
            set_current(s, prepared);
    }
    show_if_changed(slot, false);
}

bool keeps_print_icon(const fk_bar_slot& s)
{
    return s.default_icon == print_icon && editor_key_enabled[fk_print_icon] != 0;
}

bool is_editor_icon(const std::string& name)
{
    static const char* const names[] = {"@F1.ICO",  "@F2.ICO",  "@F3.ICO",  "@F4.ICO",  "@F5.ICO",
                                        "@F6.ICO",  "@F7.ICO",  "@F8.ICO",  "@F9.ICO",  "@F11.ICO",
                                        "@F12.ICO", "@F13.ICO", "@F14.ICO"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

// Layouts replace only the current names; the default icons stay, so a later refresh with mode 0
// can work out the normal content again.
void apply_layout(int mode)
{
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        fk_bar_slot& s = fk_bar[slot];
        // Marks the slot so that the next mode 0 refresh works it out anew instead of keeping the
        // layout's name.
        s.dirty = 1;
        switch (mode) {
        case 1:
            s.current = fk_empty_icon;
            break;
        case 2:
        case 3:
        case 5:
            // Modes 2 and 5 put the printer icon on the print slot, and mode 5 also shows the two
            // browse icons on slots 3 and 4. The remaining slots keep at most an enabled print
            // key.
            if (mode != 3 && slot == fk_print_slot)
                s.current = printer_icon;
            else if (mode == 5 && slot == 3)
                s.current = "@F3.ICO";
            else if (mode == 5 && slot == 4)
                s.current = "@F4.ICO";
            else
                s.current = keeps_print_icon(s) ? print_icon : fk_empty_icon;
            break;
        case 4:
            // Takes away only the editor's own icons; labels and other pictures stay.
            if (is_editor_icon(s.current))
                s.current = fk_empty_icon;
            break;
        default:
            break;
        }
    }
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        show_if_changed(slot, mode == 6);
}

// The slot whose key is the key of icon number n (the last one), 0 when none.
int slot_of_icon(int n)
{
    int found = 0;
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        if (n != 0 && fk_icon_number(slot) == n)
            found = slot;
    return found;
}

// The browse file number in columns 36-37 of a field descriptor.
int browse_file(const char* descriptor)
{
    // Column 37 is index 36, so a shorter descriptor has no number and gives 0.
    if (std::strlen(descriptor) < 37)
        return 0;
    int value = 0;
    for (int i = 35; i <= 36; ++i) {
        char c = descriptor[i];
        // Characters other than digits are skipped: a blank and 7 give 7, 1 and 2 give 12, two
        // blanks give 0.
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int __fk_refresh_bar(int mode)
{
    fk_update_geometry();
    // A layout ignores the dirty marks and the text mode; only mode 0 goes by them.
    if (mode != 0) {
        apply_layout(mode);
        return 1;
    }
    bool any_dirty = false;
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        any_dirty = any_dirty || fk_bar[slot].dirty != 0;
    if (bar_text_mode == bar_painted_mode && !any_dirty)
        return 1;
    bar_painted_mode = bar_text_mode;
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        if (fk_bar[slot].dirty == 0)
            continue;
        // Cleared before the slot is worked out, so a mark set during that work is kept for the
        // next refresh.
        fk_bar[slot].dirty = 0;
        refresh_slot(slot);
    }
    return 1;
}

// Marks the slot that carries the function's icon and refreshes. Function 13 leads to icon 12 and
// function 15 to icon 13; functions 12 and 14 have no icon, so they mark nothing, though slots
// already marked are still brought up to date.
int __fk_refresh_key(int function)
{
    if (bar_text_mode == 1 || function < 1 || function > 16)
        return 1;
    int slot = slot_of_icon(icon_of_function[function]);
    if (slot != 0)
        fk_bar[slot].dirty = 1;
    return __fk_refresh_bar(0);
}

// Sets default icons by icon number, not by slot, so it follows the keys wherever they are bound.
// With a null descriptor the icons that depend on the field (3, 4, 5, 6 and 14) keep their last
// value, while 7, 8, 9 and 13 are set on each call.
int __fk_set_field_icons(int master_data, int roll_area, char** texts, const char* descriptor,
                         bool is_control)
{
    const bool colours = ini_settings.gr_standard_color == 0;
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        std::string& icon = fk_bar[slot].default_icon;
        switch (fk_icon_number(slot)) {
        case 3:
        case 4:
            if (descriptor != nullptr)
                icon = browse_file(descriptor) > 0 ? (fk_icon_number(slot) == 3 ? "@F3.ICO" : "@F4.ICO")
                                                   : fk_empty_icon;
            break;
        case 5:
            if (descriptor != nullptr)
                icon = is_control ? fk_empty_icon : "@F5.ICO";
            break;
        case 6:
            if (descriptor != nullptr)
                icon = is_control ? fk_empty_icon : "@F6.ICO";
            break;
        case 14:
            if (descriptor != nullptr)
                icon = is_control ? fk_empty_icon : "@F14.ICO";
            break;
        case 7:
            icon = master_data != 0 ? "@F7.ICO" : fk_empty_icon;
            break;
        case 8:
            icon = roll_area != 0 ? "@F8.ICO" : fk_empty_icon;
            break;
        case 9:
            icon = colours ? "@F9.ICO" : fk_empty_icon;
            break;
        case 13:
            icon = colours ? "@F13.ICO" : fk_empty_icon;
            break;
        default:
            break;
        }
    }
    // The texts go in before the refresh, because a bound text takes precedence over the default
    // icon.
    __fk_set_texts(0, 0, texts);
    return __fk_refresh_bar(0);
}

} // namespace wolm
