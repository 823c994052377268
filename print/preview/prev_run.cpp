// The print preview's run: loading, the frame, the document loop and the
// key loop, printing, and the clean-up.
#include "print/preview/prev_run.h"

#include <algorithm>
#include <cstdio>

#include "mask/msg_box.h"
#include "plat/control.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "print/preview/prev_display.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_font.h"
#include "print/preview/prev_frame.h"
#include "print/preview/prev_paint.h"
#include "print/preview/prev_search.h"
#include "print/preview/prev_view.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_replay.h"
#include "runtime/channel_printer.h"
#include "runtime/con_print_screen.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_wait.h"
#include "runtime/print_settings.h"
#include "runtime/str_obj.h"
#include "win/cursor_state.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/menu_select.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {

using namespace wolm::literals;

namespace {

// Runs one preview from loading to clean-up around two nested loops. The outer loop in __prev_run
// makes a page area for the current document and zoom; display_loop reads keys there until it
// returns a code that leaves, changes the document or applies a new zoom. The page area is then
// destroyed and, unless the user leaves, made again. Printing happens inside the key loop and is
// only noted in st, from which the final result is formed. As st also holds the program's
// function-key texts, __prev_cleanup must run before the next preview starts, or those texts are
// lost.
constexpr int key_ctrl_f = 6;
constexpr int key_f2 = key_f1 + 1, key_f3 = key_f1 + 2, key_f4 = key_f1 + 3;
constexpr int key_shift_f7 = key_shift_f1 + 6;

// What one preview holds besides its documents and windows.
struct run_state {
    std::string file;
    int kind = 1;
    // Set when a replay returns 0 and not taken back by a later failed or cancelled one;
    // __prev_run then turns a result of 0 into 1.
    bool printed = false;
    // True from the start, so a clean-up called before any preview has run does nothing.
    bool cleaned = true;
    bool texts_replaced = false;
    // By index: print key, F3, F4. A slot of 0 was not replaced and is passed over when the texts
    // go back.
    int replaced_slots[3] = {0, 0, 0};
    std::string saved_texts[3];
    bool had_text[3] = {false, false, false};
    int print_slot_before = 1;
};
run_state st;

// Kinds 2, 3 and 4 become 1 because display_loop needs F2, F3 and F4 for searching and changing
// documents. 0 stays 0 and leaves the preview without a print key; 24 stays, 25 becomes 1.
int normalised_kind(int kind) { return kind < 0 || kind > 24 || (kind >= 2 && kind <= 4) ? 1 : kind; }

int document_count() { return prev_doc_table.count(); }

std::string program_name() { return ch_print_document ? ch_print_document : ""; }

// Field n (from 1) of the document-title list, at most 200 characters.
std::string title_field(int n)
{
    // Each pass moves at behind the next semicolon: for "A;B;C" and n = 2 it goes from 0 to 2, the
    // next semicolon is found at 3, and the field is "B". A list with fewer than n fields ends in
    // npos and gives an empty caption.
    std::size_t at = 0;
    for (int i = 1; i < n && at != std::string::npos; ++i) {
        at = print_settings.preview_title_list.find(';', at);
        if (at != std::string::npos)
            ++at;
    }
    if (at == std::string::npos)
        return "";
    const std::size_t end = print_settings.preview_title_list.find(';', at);
    return print_settings.preview_title_list.substr(
        at, std::min<std::size_t>(end == std::string::npos ? std::string::npos : end - at, 200));
}

// With several documents this is only the caption the frame is created with: show_document sets
// its own, such as "Dokument 1 von 3", before the first page area is made. A single document keeps
// this one.
std::string first_caption()
{
    if (!print_settings.preview_title_list.empty())
        return title_field(1);
    char text[300];
    const std::string name = program_name();
    if (document_count() == 1) {
        if (name == "WOLM")
            std::snprintf(text, sizeof text, "%s 1", "Dokument");
        else
            std::snprintf(text, sizeof text, "%s 1 (%.200s)", "Dokument", name.c_str());
    } else if (name == "WOLM") {
        std::snprintf(text, sizeof text, "%s von %d", "Dokument", document_count());
    } else {
        std::snprintf(text, sizeof text, "%s von %d (%.200s)", "Dokument", document_count(), name.c_str());
    }
    return text;
}

// With several documents: the caption and the document buttons follow the
// document shown.
void show_document(plat::Window frame)
{
    if (document_count() <= 1)
        return;
    const int current = prev_doc_table.current;
    if (!print_settings.preview_title_list.empty()) {
        plat::set_window_title(frame, title_field(current + 1));
    } else {
        char text[80];
        std::snprintf(text, sizeof text, "%s %d %s %d", "Dokument", current + 1, "von", document_count());
        plat::set_window_title(frame, text);
    }
    // current counts from 0, so with three documents the back button is off at 0 and the next
    // button at 2.
    plat::enable_window(prev_frame.back_button, current > 0);
    plat::enable_window(prev_frame.next_button, current < document_count() - 1);
}

// The key loop over one page area. 0 left, 1 previous document, 2 next,
// 3 zoom changed, 7603 no page area.
int display_loop(plat::Window frame, const plat::rect& r, int kind)
{
    plat::create_params p;
    p.class_name = prev_display_class;
    p.style = plat::ws_child | plat::ws_border | plat::ws_vscroll | plat::ws_hscroll;
    p.x = r.left;
    p.y = r.top;
    p.width = r.width();
    p.height = r.height();
    p.parent = frame;
    const plat::Window area = plat::create_window(p);
    if (area == plat::no_window)
        return prev_no_window;
    // Set before the first size message and the key loop, because code such as the search reaches
    // the page area through this variable.
    prev_display_window = area;
    __prev_display_wndproc(area, plat::msg::size, 0, 0);
    plat::show_window(area, plat::show_normal);
    plat::invalidate_window(area);
    __win_post_activate_level(current_level);
    const int print_key = prev_print_key_code(kind);
    int result = -1;
    while (result < 0) {
        const int k = __key_get();
        if (k == key_escape) {
            result = 0;
            break;
        }
        __win_reset_cursor(0);
        const bool ctrl = (plat::key_modifiers() & plat::mod_control) != 0;
        if (k == key_return && prev_frame.zoom_focus) {
            // The 0 only ends the loop; the flag turns it into 3 further down, so Return in the
            // zoom field is not taken for leaving.
            prev_frame.zoom_changed = true;
            result = 0;
        } else if (k == key_home) {
            prev_vscroll(prev_scroll::top, false);
        } else if (k == key_end) {
            prev_vscroll(prev_scroll::bottom, false);
        } else if (k == key_page_up) {
            prev_vscroll(prev_scroll::page_up, ctrl);
        } else if (k == key_page_down) {
            prev_vscroll(prev_scroll::page_down, ctrl);
        } else if (k == key_up) {
            prev_vscroll(prev_scroll::line_up, false);
        } else if (k == key_down) {
            prev_vscroll(prev_scroll::line_down, false);
        } else if (k == key_left) {
            prev_hscroll(prev_scroll::page_up);
        } else if (k == key_right) {
            prev_hscroll(prev_scroll::page_down);
        } else if (kind != 0 && k == print_key) {
            // kind is tested as well because prev_print_key_code gives 0 when there is no print
            // key. This branch comes before the screen print: kind 19 is Shift+F7 (key_shift_f1 +
            // 6), and with it that key prints the document.
            __prev_print();
        } else if (k == key_f2 || k == key_ctrl_f) {
            __prev_search_dialog();
        } else if (k == key_f3 && document_count() > 1) {
            result = 2;
        } else if (k == key_f4 && document_count() > 1) {
            result = 1;
        } else if (k == key_shift_f7 && editor_key_enabled[fk_print_icon] != 0) {
            preview_active = 1;
            __con_print_screen();
            preview_active = 0;
            __prev_fkey_mode();
        }
    }
    // A pending zoom change outranks the result the loop ended with. The flag is cleared here, or
    // the next page area would report the same change again on leaving.
    if (prev_frame.zoom_changed) {
        prev_frame.zoom_changed = false;
        plat::set_focus(frame);
        result = 3;
    }
    if (plat::window_exists(area))
        plat::destroy_window(area);
    // The search tests this variable before it repaints, so it must not keep the handle of a
    // destroyed window.
    prev_display_window = plat::no_window;
    return result;
}

void restore_key_texts()
{
    if (!st.texts_replaced)
        return;
    // Runs once per replacement: texts_replaced is cleared afterwards, so a second call cannot
    // overwrite texts the program has set since.
    for (int i = 0; i < 3; ++i)
        if (st.replaced_slots[i] > 0)
            __fk_set_key_text(st.replaced_slots[i], st.had_text[i] ? st.saved_texts[i].c_str() : "");
    st.texts_replaced = false;
    fk_print_slot = st.print_slot_before;
}

} // namespace

int prev_kind() { return st.kind; }

// Four ranges, each with its own base key code: 1 to 10 are F1 to F10, 11 and 12 are F11 and F12,
// 13 to 22 are Shift+F1 to Shift+F10, 23 and 24 are Shift+F11 and Shift+F12. Kind 15, for example,
// gives key_shift_f1 + 2.
int prev_print_key_code(int kind)
{
    if (kind >= 1 && kind <= 10)
        return key_f1 + kind - 1;
    if (kind == 11 || kind == 12)
        return key_f11 + kind - 11;
    if (kind >= 13 && kind <= 22)
        return key_shift_f1 + kind - 13;
    if (kind == 23 || kind == 24)
        return key_shift_f11 + kind - 23;
    return 0;
}

// Expects a normalised kind: with 3 or 4 two entries would share a slot, and the second would save
// the preview's own text as the program's. For the same reason it must not run twice without
// restore_key_texts between.
void prev_replace_key_texts(int kind)
{
    static const char* const texts[3] = {"@prntr.ico,Drucken", "@F3.ico,Vorblättern"_cp850,
                                         "@F4.ico,Zurückblättern"_cp850};
    const int slots[3] = {kind, 3, 4};
    for (int i = 0; i < 3; ++i) {
        st.replaced_slots[i] = slots[i];
        if (slots[i] <= 0)
            continue;
        const char* old = fkey_slot_texts[slots[i]];
        st.had_text[i] = old != nullptr;
        st.saved_texts[i] = old ? old : "";
        __fk_set_key_text(slots[i], texts[i]);
    }
    st.texts_replaced = true;
}

int __prev_fkey_mode()
{
    {
        // The inner block ends the life of kept before the second refresh of the bar.
        const kept_values kept(print_settings.preview_kind);
        fk_print_slot = st.kind;
        __fk_refresh_bar(document_count() > 1 ? 5 : 2);
    }
    __fk_refresh_bar(6);
    return 1;
}

int __prev_run(const std::string& file, int kind)
{
    if (event_is_set(event_preview_print))
        print_settings.recorder_file_name = file;
    kind = normalised_kind(kind);
    // Tested before st is touched, so a refused call leaves the state of an earlier preview, with
    // its cleaned flag, as it was.
    if (current_level >= win_level_max_window)
        return prev_level_too_deep;
    st.printed = false;
    st.cleaned = false;
    st.texts_replaced = false;
    st.print_slot_before = fk_print_slot;
    st.file = file;
    st.kind = kind;
    prev_badpic_clear();
    int result = __prev_load_file(file);
    if (result == 0) {
        __prev_fkey_mode();
        prev_register_classes();
        const plat::Window frame = __prev_create_frame(first_caption(), kind, document_count());
        if (frame == plat::no_window) {
            result = prev_no_window;
        } else {
            prev_doc_table.current = 0;
            prev_view.pos_x = prev_view.pos_y = 0;
            for (;;) {
                show_document(frame);
                const int top = prev_frame.tool_height;
                const plat::rect area{0, top, plat::client_width(frame), plat::client_height(frame)};
                prev_view.zoom = std::clamp(ini_settings.zoom, prev_zoom_min, prev_zoom_max);
                // The base for prev_view_rescale, which scales the scroll position by new zoom
                // over this one. It is set again for each page area.
                prev_view.zoom_at_creation = prev_view.zoom;
                const int r = display_loop(frame, area, kind);
                if (r == 1 || r == 2) {
                    const int to = prev_doc_table.current + (r == 2 ? 1 : -1);
                    // F3 on the last document or F4 on the first leads out of the range: the
                    // document and the scroll position stay, and only the page area is made again.
                    if (to >= 0 && to < document_count()) {
                        prev_doc_table.current = to;
                        prev_view.pos_x = prev_view.pos_y = 0;
                    }
                    continue;
                }
                if (r == 3) {
                    // prev_zoom_from_text also sets prev_view.zoom, so it must come before the two
                    // uses below. Storing the zoom in ini_settings matters because the next pass
                    // loads it from there; the text written back shows the value really taken,
                    // such as "100 %" for an empty field.
                    const std::string text = prev_zoom_from_text(plat::control_text(prev_frame.zoom_field));
                    plat::control_set_text(prev_frame.zoom_field, text);
                    ini_settings.zoom = prev_view.zoom;
                    prev_view_rescale();
                    continue;
                }
                result = r;
                break;
            }
            __prev_pop_level(frame);
        }
    }
    // Also reached when loading or the frame failed. The bar is refreshed after it, once the
    // program's key texts are back.
    __prev_cleanup();
    __fk_refresh_bar(0);
    // Only a normal exit is raised to 1; an error code is kept even if something was printed
    // before.
    if (st.printed && result == 0)
        result = 1;
    return result;
}

int __prev_show_file(const str_obj* file, int kind)
{
    __prn_set_printer("");
    print_settings.preview_kind = kind;
    // The text is taken by its length, not up to a zero byte; a null object or null data gives an
    // empty name.
    const std::string name = file && file->data ? std::string(file->data, static_cast<std::size_t>(file->len)) : "";
    return __prev_run(name, kind);
}

void __prev_cleanup()
{
    if (st.cleaned)
        return;
    restore_key_texts();
    __rec_discard();
    prev_badpic_clear();
    prev_free_documents();
    prev_font_free();
    st.cleaned = true;
}

void __prev_print()
{
    // A registered handler takes the place of the replay, and this path leaves st.printed alone.
    if (event_is_set(event_preview_print)) {
        event_call(event_preview_print);
        __prev_fkey_mode();
        return;
    }
    // Stays -1 when the question is cancelled, so nothing counts as printed.
    int r = -1;
    if (document_count() == 1) {
        r = __rec_replay(st.file, 0, 0, 0, 1);
    } else {
        // Documents are numbered from 0 here: of three, the second alone is the range 1 to 1, all
        // of them 0 to 2.
        const int current = prev_doc_table.current;
        const int answer = __prev_ask_document(current);
        if (answer == 1)
            r = __rec_replay(st.file, current, current, 1, 1);
        else if (answer == 2)
            r = __rec_replay(st.file, 0, document_count() - 1, 1, 1);
    }
    __prev_fkey_mode();
    if (r == 0)
        st.printed = true;
}

int __prev_ask_document(int index)
{
    const pool_frame frame;
    const int keep_row = win_pos_row, keep_col = win_pos_col;
    // The window position is set to 0 for the message box only and put back afterwards, as the
    // program's next window may depend on it.
    win_pos_row = win_pos_col = 0;
    char captions[80];
    // Index 2 gives "&Dokument 3;A&lle Dokumente;&Abbrechen"; the order of the captions fixes the
    // answers 1, 2 and 3.
    std::snprintf(captions, sizeof captions, "%s %d;A&lle Dokumente;&Abbrechen", "&Dokument", index + 1);
    const int answer = __msg_box(__str_temp("Drucken"), __str_temp("Welche Dokumente wollen Sie drucken ?"),
                                 __str_temp(captions), __str_temp("1;1;2"), __str_temp(";"), __str_temp(""), 0, 1,
                                 0, 1.0, 1.5, 12, 6, 0, 1, -1, -1, -1, -1, -1, -1);
    win_pos_row = keep_row;
    win_pos_col = keep_col;
    return answer;
}

void prev_install()
{
    // A null file name is turned into an empty one, since __prev_run takes a std::string.
    print_services.preview = [](const char* file, int kind) { return __prev_run(file ? file : "", kind); };
    menu_hooks.preview_cleanup = __prev_cleanup;
}

} // namespace wolm
