// The preview's frame and its tool area.
#include "print/preview/prev_frame.h"

#include <cstdio>

#include "plat/control.h"
#include "plat/dc.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "print/preview/prev_display.h"
#include "print/preview/prev_run.h"
#include "print/preview/prev_search.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_grid.h"
#include "win/win_keys.h"
#include "win/win_level.h"
#include "win/win_mouse.h"
#include "win/win_post.h"
#include "win/win_push_level.h"

namespace wolm {

using namespace wolm::literals;

// Builds the preview's top window and its controls, and turns its messages into queued keys,
// direct calls or work for the page area. The window class has to be registered before a frame is
// created. Creation resets the shared prev_frame, pushes a window level and only then records the
// window there, so the window procedure can tell the running frame from one that is still being
// made or has failed. Destroying the running frame resets the same state and starts the preview's
// cleanup.
const char prev_frame_class[] = "PreviewTop";
prev_frame_t prev_frame;

namespace {

constexpr plat::colour light_grey = plat::make_rgb(192, 192, 192);
constexpr plat::colour outline_grey = plat::make_rgb(128, 128, 128);
// This relies on the codes of the function keys following one another.
constexpr int key_f3 = key_f1 + 2, key_f4 = key_f1 + 3;

const char* const zoom_items[] = {"40 %", "60 %", "80 %", "90 %", "100 %", "110 %", "120 %", "150 %", "200 %",
                                  "400 %"};

// The height is that of the font, so it is the same for every text measured in one DC.
prev_extent extent_of(plat::Dc& dc, const char* text)
{
    return {dc.text_width(text), dc.metrics().height};
}

plat::Window button(plat::Window frame, int id, const std::string& text, const plat::rect& r)
{
    plat::control_params p;
    p.kind = plat::control_kind::push_button;
    p.id = id;
    p.text = text;
    p.x = r.left;
    p.y = r.top;
    p.width = r.width();
    p.height = r.height();
    p.parent = frame;
    return plat::create_control(p);
}

// The zoom field's keys: Return and Esc reach the preview's key loop.
intptr_t zoom_filter(plat::Window, unsigned message, uintptr_t wparam, intptr_t)
{
    // Only key presses are looked at. Return and Esc are answered with 0 instead of ctl_forward,
    // so they count as dealt with here.
    if (message != plat::msg::keydown)
        return plat::ctl_forward;
    if (static_cast<int>(wparam) == plat::vk::ret) {
        key_push_code(key_return);
        return 0;
    }
    if (static_cast<int>(wparam) == plat::vk::escape) {
        key_push_code(key_escape);
        return 0;
    }
    return plat::ctl_forward;
}

void lay_out_tools(plat::Window frame, int kind, int documents)
{
    plat::Dc dc = plat::Dc::for_window(frame);
    // The samples stand for the widest texts expected, so the fields keep their places when the
    // page number or zoom changes.
    const prev_tool_layout l =
        prev_tool_layout_of(extent_of(dc, "9999 %"), extent_of(dc, "Seite 9999"), extent_of(dc, "F1=Drucken"),
                           extent_of(dc, "F2=Suchen"), extent_of(dc, "F4=Zuruckblattern"));
    prev_frame.tool_height = l.height;
    // Kept for the paint message, which draws the outline around the page text.
    prev_frame.page_field = l.page_field;

    plat::control_params page;
    page.kind = plat::control_kind::static_text;
    page.style = plat::ctl_align_centre | plat::ctl_no_wrap;
    page.id = prev_id_page;
    page.text = "Seite 1";
    page.x = l.page_text.left;
    page.y = l.page_text.top;
    page.width = l.page_text.width();
    page.height = l.page_text.height();
    page.parent = frame;
    prev_page_field = plat::create_control(page);

    plat::control_params zoom;
    zoom.kind = plat::control_kind::combo_box;
    zoom.style = plat::ctl_editable | plat::ctl_vscroll | plat::ctl_border;
    zoom.id = prev_id_zoom;
    zoom.x = l.zoom.left;
    zoom.y = l.zoom.top;
    zoom.width = l.zoom.width();
    // The closed field is as high as a button. The taller l.zoom rectangle gives only the place
    // and width here, and the length of the open list is set below to 10 rows, enough for all of
    // zoom_items.
    zoom.height = l.button_height;
    zoom.parent = frame;
    prev_frame.zoom_field = plat::create_control(zoom);
    for (const char* item : zoom_items)
        plat::list_add_item(prev_frame.zoom_field, item);
    plat::combo_set_visible_items(prev_frame.zoom_field, 10);
    plat::control_set_text(prev_frame.zoom_field, prev_zoom_text());
    plat::set_control_filter(prev_frame.zoom_field, zoom_filter);

    // kind is also the number of the function key in the label: 1 gives "F1=&Drucken". With 0 the
    // button's handle stays no_window.
    if (kind != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "F%d=%s", kind, "&Drucken");
        prev_frame.print_button = button(frame, prev_id_print, text, l.print);
    }
    prev_frame.search_button = button(frame, prev_id_search, "F2=Suchen", l.search);
    if (documents > 1) {
        prev_frame.next_button = button(frame, prev_id_next, "F3=Vorblättern"_cp850, l.next);
        prev_frame.back_button = button(frame, prev_id_back, "F4=Zurückblättern"_cp850, l.back);
    }
}

// The frame's place: the stored one, else over the main window's client
// area below the function-key bar (then stored).
plat::rect placement()
{
    wolm_settings& s = ini_settings;
    // A coordinate of -9999 means that no place is stored. One such value, or a size that is not
    // positive, discards the whole stored place.
    if (s.preview_pos_x != -9999 && s.preview_pos_y != -9999 && s.preview_size_x > 0 && s.preview_size_y > 0)
        return {s.preview_pos_x, s.preview_pos_y, s.preview_pos_x + s.preview_size_x,
                s.preview_pos_y + s.preview_size_y};
    const plat::Window main = levels[0].window;
    int x = 0, y = 0;
    plat::client_to_screen(main, x, y);
    const int width = plat::client_width(main);
    // The bar and one more pixel row are left free: with a client height of 600 and a bar of 20,
    // the frame starts 21 rows down and is 579 high, so it ends at the client area's lower edge.
    const int height = plat::client_height(main) - keybar_height - 1;
    const plat::rect r{x, y + keybar_height + 1, x + width, y + keybar_height + 1 + height};
    s.preview_pos_x = r.left;
    s.preview_pos_y = r.top;
    s.preview_size_x = r.width();
    s.preview_size_y = r.height();
    return r;
}

void store_placement(plat::Window frame)
{
    // This is the whole window in screen coordinates, the same form in which placement() hands it
    // back for creation.
    const plat::rect r = plat::window_rect(frame);
    ini_settings.preview_pos_y = r.top;
    ini_settings.preview_pos_x = r.left;
    ini_settings.preview_size_y = r.height();
    ini_settings.preview_size_x = r.width();
}

void command(plat::Window w, uintptr_t wparam, intptr_t lparam)
{
    const int id = plat::msg::low_word(wparam), code = plat::msg::high_word(wparam);
    switch (id) {
    case prev_id_zoom:
        // A choice counts only between opening and closing the list, so gaining or losing the
        // focus forgets one left over.
        if (code == plat::notify_combo_setfocus) {
            prev_frame.zoom_focus = true;
            prev_frame.zoom_chosen = false;
        } else if (code == plat::notify_combo_killfocus) {
            prev_frame.zoom_focus = false;
            prev_frame.zoom_chosen = false;
        } else if (code == plat::notify_combo_selchange) {
            prev_frame.zoom_chosen = true;
        } else if (code == plat::notify_combo_closeup) {
            // Closed with a choice (not cancelled): the key loop ends and
            // the page area is made again at the zoom chosen.
            if (prev_frame.zoom_chosen) {
                // The flag goes with the pushed Esc and marks it as a change of zoom, not the end
                // of the preview.
                prev_frame.zoom_changed = true;
                key_push_code(key_escape);
            }
            prev_frame.zoom_chosen = false;
        }
        return;
    case prev_id_print: __prev_print(); return;
    case prev_id_next:
        key_push_code(key_f3);
        // The click left the focus on the button; handing it back lets the next keys reach the
        // frame's procedure.
        plat::set_focus(w);
        return;
    case prev_id_back:
        key_push_code(key_f4);
        plat::set_focus(w);
        return;
    case prev_id_search: __prev_search_dialog(); return;
    default: __win_control_command(w, wparam, lparam, 1); return;
    }
}

} // namespace

prev_tool_layout prev_tool_layout_of(prev_extent z, prev_extent p, prev_extent b1, prev_extent b2, prev_extent b4)
{
    prev_tool_layout l;
    // All vertical measures come from the text height: 16 gives buttons of 24, a gap of 6 and a
    // tool area of 36.
    const int h = b4.cy + b4.cy / 2;
    const int g = h / 4;
    l.button_height = h;
    l.gap = g;
    l.height = h + 2 * g;
    const int w = static_cast<int>(p.cx * 1.25);
    l.page_field = {2 * g, g, 2 * g + w, g + h};
    const int text_top = g + (h - p.cy) / 2;
    // The text lies one pixel inside the outline at the left and right and is centred in height.
    // With a gap of 6 and w of 100, the outline runs from 12 to 112 and the text from 13 to 111.
    l.page_text = {2 * g + 1, text_top, 2 * g + 1 + w - 2, text_top + p.cy};
    const int zoom_left = 5 * g + w, zoom_width = static_cast<int>(z.cx * 1.75);
    l.zoom = {zoom_left, g, zoom_left + zoom_width, g + 12 * z.cy};
    int x = zoom_left + zoom_width + 2 * g;
    // Places the buttons from left to right, two gaps apart, by moving x on with each call, so the
    // order of the calls below is the order on screen.
    auto next = [&](int width) {
        const plat::rect r{x, g, x + width, g + h};
        x += width + 2 * g;
        return r;
    };
    // Each button is a fifth wider than its text. The print button's place is reserved even when
    // none is made, so the search button does not move.
    l.print = next(b1.cx + b1.cx / 5);
    l.search = next(b2.cx + b2.cx / 5);
    // Both paging buttons take the width of the longer label and so are equally wide.
    l.next = next(b4.cx + b4.cx / 5);
    l.back = next(b4.cx + b4.cx / 5);
    return l;
}

void prev_register_classes()
{
    // Later previews in the same process find the classes registered and return at once.
    static bool registered = false;
    if (registered)
        return;
    plat::register_class(prev_display_class, __prev_display_wndproc, 0);
    plat::register_class(prev_frame_class, __prev_top_wndproc, 0);
    registered = true;
}

plat::Window __prev_create_frame(const std::string& caption, int kind, int documents)
{
    const plat::rect r = placement();
    __win_select_level();
    plat::create_params p;
    p.class_name = prev_frame_class;
    p.title = caption;
    p.style = plat::ws_popup | plat::ws_caption | plat::ws_sysmenu | plat::ws_thickframe;
    p.x = r.left;
    p.y = r.top;
    p.width = r.width();
    p.height = r.height();
    // The parent is the window of the level that is current before the new one is pushed.
    p.parent = levels[current_level].window;
    // This must come before create_window: messages sent during creation then find no running
    // frame and leave the settings and the cleanup alone.
    prev_frame = prev_frame_t{};
    const plat::Window frame = plat::create_window(p);
    if (frame == plat::no_window)
        return frame;
    // Without a level the frame cannot stay. prev_frame.frame is not set yet, so destroying the
    // window here does not run __prev_cleanup.
    if (win_push_level(level_kind::preview, frame) == 0) {
        plat::destroy_window(frame);
        return plat::no_window;
    }
    prev_frame.frame = frame;
    prev_replace_key_texts(kind);
    plat::show_window(frame, plat::show_normal);
    lay_out_tools(frame, kind, documents);
    return frame;
}

void __prev_pop_level(plat::Window frame)
{
    // A frame on top is closed through its level. Otherwise the window is destroyed directly, if
    // it still exists, and the level stack is not touched from here.
    if (current_level > 0 && levels[current_level].window == frame)
        __win_close(0);
    else if (plat::window_exists(frame))
        plat::destroy_window(frame);
}

intptr_t __prev_top_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    intptr_t answer = 0;
    // Keyboard messages are offered to the common key handling first; the switch sees only what
    // that did not take.
    if (win_keyboard_message(w, message, wparam, lparam, 1, answer))
        return answer;
    switch (message) {
    case plat::msg::close:
        key_push_code(key_escape);  // the key loop ends as with Esc
        return 0;
    case plat::msg::destroy:
        // The handles are reset before the cleanup runs, so it finds none that belong to the dying
        // frame.
        if (w == prev_frame.frame) {
            prev_frame = prev_frame_t{};
            prev_page_field = plat::no_window;
            __prev_cleanup();
        }
        return 0;
    case plat::msg::size:
        // Until the page area exists, size messages are ignored, so those of the creation do not
        // overwrite the stored place.
        if (w == prev_frame.frame && prev_display_window != plat::no_window) {
            plat::move_window(prev_display_window, 0, prev_frame.tool_height, plat::client_width(w),
                              plat::client_height(w) - prev_frame.tool_height);
            store_placement(w);
        }
        return 0;
    case plat::msg::paint: {
        plat::Dc dc = plat::Dc::for_window(w);
        if (dc.valid()) {
            dc.fill_rect(plat::paint_update_rect(w), light_grey);
            dc.set_pen(outline_grey, 1);
            // With no brush the rectangle is only an outline and its inside keeps the grey just
            // filled in.
            dc.set_null_brush();
            dc.rectangle(prev_frame.page_field);
        }
        // When another window holds the top level, painting this frame also asks for that one to
        // be activated.
        if (w != levels[current_level].window)
            __win_post_activate_top(current_level);
        return 0;
    }
    case plat::msg::command: command(w, wparam, lparam); return 0;
    case plat::msg::ctlcolor: {
        auto* c = reinterpret_cast<plat::ctl_colours*>(wparam);
        // Only static text, the page field, takes the frame's grey; 0 leaves the other controls
        // their own colours.
        if (plat::control_kind_of(static_cast<plat::Window>(lparam)) != plat::control_kind::static_text)
            return 0;
        c->mode = plat::ctl_colours::transparent;
        c->background_rgb = light_grey;
        return 1;
    }
    case plat::msg::rbuttondown:
        __win_mouse_click(w, lparam, mouse_right_press);
        return 0;
    case plat::msg::mousewheel:
        // The wheel turns the pages even while the frame, not the page area, gets the message.
        if (prev_display_window != plat::no_window)
            plat::send_message(prev_display_window, message, wparam, lparam);
        return 0;
    default:
        return plat::default_proc(w, message, wparam, lparam);
    }
}

} // namespace wolm
