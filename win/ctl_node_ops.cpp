// Scroll actions, accelerators, characters, tab stops and extents of the
// field controls of the levels.
#include "win/ctl_node_ops.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "plat/control.h"
#include "plat/font.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/key_queue.h"
#include "runtime/num_convert.h"
#include "runtime/str_plain.h"
#include "win/field_kind.h"
#include "win/font_classes.h"
#include "win/win_control.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/win_scroll.h"

namespace wolm {

control_field_hooks control_field_access;

namespace {

// Scroll codes beyond the two thumb actions.
constexpr int code_to_minimum = 6;
constexpr int code_to_maximum = 7;

// Option columns of a scroll-bar field: minimum, maximum, page.
constexpr int option_minimum = 7, option_maximum = 12, option_page = 17, option_number_width = 5;

// How far along a list line the repeated tab stops are given.
constexpr int tab_stops_reach = 8192;
constexpr size_t tab_stops_max = 256;

// Descriptor column 13: "N" for a field that cannot be entered.
constexpr int desc_enterable_column = 13;

bool enterable(const control_node& n)
{
    if (!n.desc)
        return true;
    for (int i = 0; i < desc_enterable_column; ++i)
        if (n.desc[i] == '\0')
            return true;  // a descriptor that short says nothing against it
    return n.desc[desc_enterable_column] != 'N';
}

int option_number(const control_node& n, int column)
{
    if (!n.option || !n.option->data)
        return 0;
    return __str_atoi_n(n.option->data, column, option_number_width);
}

// The node whose window (or second window) is w on levels 0..high, and its level.
control_node* node_of_window(plat::Window w, int high, int* level)
{
    for (int l = 0; l <= high && l < win_level_slots; ++l)
        for (control_node* n = levels[l].control_list; n; n = n->next)
            if (n->window == w || (n->edit_window != plat::no_window && n->edit_window == w)) {
                *level = l;
                return n;
            }
    return nullptr;
}

bool scroll_from_bar(plat::Window, bool, uintptr_t wparam, intptr_t lparam)
{
    const auto control = static_cast<plat::Window>(lparam);
    return __win_post_to_level_control(control, plat::msg::low_word(wparam), plat::msg::high_word(wparam)) != 0;
}

bool accelerator_taken(int c) { return __win_alt_accelerator(c) != 0; }

// The font a list box draws with: its own, else the system font (class 8),
// as a control without a font of its own uses.
plat::Font list_font(plat::Window w)
{
    const plat::Font own = plat::control_font(w);
    return own != plat::no_font ? own : font_class_font[8];
}

int average_char_width(plat::Font f)
{
    const int a = plat::font_get_metrics(f).ave_char_width;
    return a > 0 ? a : 1;
}

int text_width(plat::Font f, std::string_view cp850) { return plat::font_text_width(f, cp850); }

// Pixels from one tab stop of a list box to the next: its tab width in
// average characters, in whole dialog base units as the box counts them. A
// width too small to give a whole unit makes a tab one average character.
int tab_distance(const control_node* node, int average)
{
    const int base = node && node->dialog_base_unit > 0 ? node->dialog_base_unit : average;
    const int stop = node ? node->list_tab_width * average / base : 0;
    const int d = stop * base;
    return d > 0 ? d : average;
}

// Width of a list entry with its tabs stepped to the tab stops.
int entry_width(plat::Font f, const std::string& text, int d, int average)
{
    int tabs = 0;
    int start = 0;
    size_t from = 0;
    for (;;) {
        const size_t tab = text.find('\t', from);
        const std::string_view run(text.data() + from, (tab == std::string::npos ? text.size() : tab) - from);
        int w = text_width(f, run);
        if (tab == std::string::npos)
            return start + w + average;
        ++tabs;
        while (d < w) {
            ++tabs;
            w -= d;
        }
        start = tabs * d;
        from = tab + 1;
    }
}

} // namespace

int __win_post_to_level_control(plat::Window w, int code, int position)
{
    if (w == plat::no_window)
        return 0;
    int high = current_level;
    if (high > 0 && levels[high].window == plat::no_window)
        --high;
    int level = -1;
    control_node* node = node_of_window(w, high, &level);
    if (!node)
        return 0;
    if (level != current_level)
        return 1;
    if (node->kind != field_kind_scroll)
        return 0;
    const int minimum = option_number(*node, option_minimum);
    const int maximum = option_number(*node, option_maximum);
    const int page = option_number(*node, option_page);
    const int v = control_field_access.value ? control_field_access.value(*node) : 0;
    int next = v;
    switch (code) {
    case plat::msg::sb_line_up: next = v - 1; break;
    case plat::msg::sb_line_down: next = v + 1; break;
    case plat::msg::sb_page_up: next = v - page; break;
    case plat::msg::sb_page_down: next = v + page; break;
    case plat::msg::sb_thumb_position:
    case plat::msg::sb_thumb_track: next = position; break;
    case code_to_minimum: next = minimum; break;
    case code_to_maximum: next = maximum; break;
    default: return 1;
    }
    // An option whose minimum lies above its maximum keeps the minimum.
    next = std::max(std::min(next, maximum), minimum);
    char digits[16];
    __num_itoa(next, digits);
    if (control_field_access.assign)
        control_field_access.assign(*node, digits);
    if (control_field_access.show_scrollbar)
        control_field_access.show_scrollbar(*node);
    if (node->callback && node->exit_routine) {
        callback_record record;
        record.function = node->callback;
        record.level = level;
        record.field = node->field;
        post_callback(wmu::callback_list, node->exit_routine, record);
    }
    return 1;
}

int __win_alt_accelerator(int ch)
{
    const char c = static_cast<char>(ch);
    if (c == ' ' || c == '\0')
        return 0;  // the mark of a control without an accelerator
    if (ctl_event_mode == 1 || field_edit_active) {
        int place = 0;
        for (control_node* n = levels[current_level].control_list; n; n = n->next) {
            ++place;
            if (n->accelerator != c || !enterable(*n))
                continue;
            if (field_edit_active) {
                const unsigned char key[5] = {0xFF, 0x03, static_cast<unsigned char>(current_level),
                                              static_cast<unsigned char>(place), 0};
                key_push_bytes(key, 5);
            }
            return 1;
        }
        if (ctl_event_mode == 1 && !field_edit_active)
            return 0;
    }
    const int from = ctl_event_mode == 0 && !field_edit_active ? current_level : current_level - 1;
    for (int level = std::min(from, win_level_slots - 1); level >= 0; --level)
        for (control_node* n = levels[level].control_list; n; n = n->next)
            if (n->accelerator == c && enterable(*n) &&
                __win_control_command(n->window, static_cast<uintptr_t>(n->id), 9, 9) != 0)
                return 1;
    return 0;
}

void __win_post_char_to_field(int position, int level, int ch)
{
    if (level < 0 || level >= win_level_slots)
        return;
    for (control_node* n = levels[level].control_list; n; n = n->next)
        if (n->position == position && n->kind != control_kind_caption) {
            if (n->window != plat::no_window)
                plat::post_message(n->window, plat::msg::char_, static_cast<unsigned char>(ch), 1);
            return;
        }
}

int __win_set_list_tabstops(control_node* node, int n)
{
    if (!node)
        return 0;
    node->list_tab_width = n;
    const int a = average_char_width(list_font(node->window));
    // One distance, repeated along the line as the box's single tab stop means.
    const int d = tab_distance(node, a);
    std::vector<int> stops;
    for (int x = d; x <= tab_stops_reach && stops.size() < tab_stops_max; x += d)
        stops.push_back(x);
    return plat::list_set_tab_stops(node->window, stops) ? 1 : 0;
}

int __win_size_control_to_text(int mode, int skipped, plat::Window w, const std::string& text,
                               const control_node* node)
{
    const plat::Font f = list_font(w);
    const int a = average_char_width(f);
    const int d = tab_distance(node, a);
    int widest = mode == 1 ? text_width(f, text) + a : 0;
    const int count = plat::list_count(w);
    for (int i = 0; i < count; ++i) {
        if (mode != 1 && i == skipped)
            continue;
        widest = std::max(widest, entry_width(f, plat::list_item(w, i), d, a));
    }
    plat::list_set_horizontal_extent(w, widest);
    return 1;
}

void ctl_node_ops_install()
{
    scroll_to_control = scroll_from_bar;
    win_services.alt_accelerator = accelerator_taken;
    // The wheel moves the focused scroll-bar field of the current level by
    // a line: down when it turns towards the user.
    win_services.wheel_to_control = [](int towards_user) {
        const plat::Window focused = plat::focus_window();
        return focused != plat::no_window &&
               __win_post_to_level_control(focused, towards_user ? plat::msg::sb_line_down : plat::msg::sb_line_up,
                                           0) != 0;
    };
}

} // namespace wolm
