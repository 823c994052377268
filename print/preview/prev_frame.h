#pragma once
// The preview's frame "PreviewTop": a window of its own on a window level
// of kind 3 (print preview), with the tool area across its top (the page
// field "Seite n", the zoom field and the buttons to print, to search and
// to page through the documents) and the page area below it. The frame
// turns what the user does into keys for the preview's key loop: the close
// box and a zoom chosen from the list push Esc, the document buttons F3
// and F4; printing and searching run at once.
#include <cstdint>
#include <string>

#include "plat/window.h"

namespace wolm {

extern const char prev_frame_class[];

// Control identifiers of the tool area.
constexpr int prev_id_zoom = 1802;
constexpr int prev_id_page = 1803;
constexpr int prev_id_print = 1805;
constexpr int prev_id_next = 1806;
constexpr int prev_id_back = 1807;
constexpr int prev_id_search = 1808;

// What the frame knows while a preview runs.
struct prev_frame_t {
    plat::Window frame = plat::no_window;
    plat::Window zoom_field = plat::no_window;
    plat::Window print_button = plat::no_window, search_button = plat::no_window;
    plat::Window next_button = plat::no_window, back_button = plat::no_window;
    int tool_height = 0;
    plat::rect page_field;      // the page field's outline in the frame
    bool zoom_focus = false;    // the zoom field has the focus
    bool zoom_changed = false;  // a zoom was chosen or typed: the page area is made again
    bool zoom_chosen = false;   // an item of the zoom list was chosen before it closed
};
extern prev_frame_t prev_frame;

// Registers the frame's and the page area's classes (once per process).
void prev_register_classes();

// Creates the frame with the caption for print key `kind` (0: no print
// button) and `documents` documents, pushes its window level (kind 3) and
// lays out the tool area. Placed where the settings preview_pos_x/_y and
// preview_size_x/_y say, or over the main window's client area below the
// function-key bar (then stored into them). no_window when it cannot be
// made (nothing pushed).
plat::Window __prev_create_frame(const std::string& caption, int kind, int documents);

// Takes the frame's level off the stack and destroys the frame.
void __prev_pop_level(plat::Window frame);

// The frame's procedure.
intptr_t __prev_top_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// The tool-area layout from the frame's text extents: each value in pixels.
struct prev_tool_layout {
    int height = 0, gap = 0, button_height = 0;
    plat::rect page_field, page_text, zoom;
    plat::rect print, search, next, back;
};
struct prev_extent {
    int cx = 0, cy = 0;
};
// z "9999 %", p "Seite 9999", b1 "F1=Drucken", b2 "F2=Suchen",
// b4 "F4=Zuruckblattern" as the frame's font measures them.
prev_tool_layout prev_tool_layout_of(prev_extent z, prev_extent p, prev_extent b1, prev_extent b2, prev_extent b4);

} // namespace wolm
