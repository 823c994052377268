#pragma once
// The state of one array list (one block per call of __lst_array_list, freed
// when the list ends) and the switch that makes a list's state the active
// one.
//
// Only one array list is active at a time: lst_array_active (the
// application's `array_list_context`). Its working values live in its state
// block; the shared list globals that describe it
// (list_row, list_window_row, list_fixed_columns, ...) are copied into the
// block when it is stored and back when it is activated. A list is also
// registered for the window levels it draws on (its rows level and its
// header level), so the window layer's hooks and the refresh call find the
// list of a level.
#include <memory>
#include <string>
#include <vector>

#include "mask/lst_array_layout.h"
#include "mask/lst_environment.h"
#include "mask/lst_globals.h"
#include "mask/lst_grid_spec.h"
#include "mask/mask_dialog.h"
#include "mask/mask_options.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace wolm {

// Display-line buffers: 128 (index 1..128), the most rows a page can have.
constexpr int array_list_lines = 128;

// The fields of a running table edit that the list's hooks need.
struct grid_edit_fields {
    std::vector<int> columns;              // the column list
    std::vector<grid_spec_entry> entries;  // the column formats
    int entry = 0;                         // entry being edited (1-based)
    str_obj* value = nullptr;              // the value being edited
    int zeros = 0;
    char type = 0;
    int top_at_input = 0;                  // top offset when the input started
    int column = 0;                        // list column of the cell
    int width = 0;                         // cell width w
    grid_number_marks marks;
    int input_running = 0;                 // a cell input runs
    int pending_store = 0;                 // a redraw stored the value meanwhile
};

struct array_list_state {
    // The call.
    int* nav_request = nullptr;
    char** fkey_texts = nullptr;
    routine_dispatch_fn dispatcher = nullptr;
    int modal = 1;
    int after_close = 0;
    str_obj** rows = nullptr;
    int count = 0;
    std::string title;
    int header_class = 1, row_class = 1, bar_class = 3;
    char picture_marker = 0;
    int picture_fit = 1;
    int min_rows = 0;
    int nav_exit = 0;
    list_markers markers;

    // Opening.
    int preselected = 0;       // absolute row under the bar at the start, 0 none
    int widest = 0;            // widest row in cells
    int total_width = 0;       // the list's width in cells
    int own_window = 0;        // the list opened a window of its own
    int base_level = 0;        // the level the list was opened over
    int own_level = 0;         // its own window's level, 0 none
    int rows_level = 0;        // the level that shows the rows
    int header_level = 0;      // the level whose first row is the header, 0 none
    int header_role_before = 0;  // list_role of the header level before the list
    int rows_level_opened = 0;
    int page_rows = 0;
    int start_top = 0;         // top offset the first fill starts from (minus a page)

    // The context (what the active-list globals describe).
    int top = 0;               // rows above the window
    int bar = 1;               // bar row in the window, 1-based
    int filled = 0;            // rows of the page that hold elements
    int h_offset = 0;          // columns scrolled out on the left
    std::vector<std::string> lines;  // display lines 1..128
    std::string header;        // the header copy (cut to the total width)
    bool columns = false;      // a multi-column list (a separator was given)
    array_list_layout layout;
    int changed = 0;           // the array changed (table edit, refresh)
    int draw_bar = 1;          // 0 while a table edit draws no bar
    int waiting_key = 0;       // the key a modeless step processes
    int last_move = -1;        // the last movement key (after-move events)
    grid_edit_fields grid;
    list_globals_copy globals{};   // the list's own copy of the shared globals

    // What the list found at its start and puts back at its end.
    array_list_state* caller_active = nullptr;
    list_globals_copy caller_globals{};
    int caller_nav = 0;
    int caller_max_cols = 0;
    int caller_fixed_columns = 0;
    list_environment env;          // events, options and key texts
    int registered = 0;            // registered on its levels and drawn
    int levels_gone = 0;           // a level of the list was taken down under it
};

// The active array list (null when none).
extern array_list_state* lst_array_active;

// Stores the active-list globals into the state (its context).
void lst_array_store(array_list_state& s);
// Makes the state the active list: its copy of the globals becomes current
// and the window layer's scroll state follows it.
void lst_array_activate(array_list_state& s);
// Runs fn with the list of `level` active (the active list, if another,
// stored before and active again afterwards). false when the level has no
// list.
bool lst_array_with_level(int level, void (*fn)(array_list_state& s));
// Publishes the list's offsets and sizes to the window layer's scroll state.
void lst_array_publish_scroll(const array_list_state& s);

// Registers the list for a level (0 ignored) / removes every registration
// of it. The list of a level: registered there, or, for a list's header
// level, the one of the level above.
void lst_array_register(array_list_state& s, int level);
void lst_array_unregister(const array_list_state& s);
array_list_state* lst_array_of_level(int level);

// Every registration and the active list dropped (after the menu closed all
// levels); modeless lists are freed.
void lst_array_forget_all();

// Modeless lists: the state lives in this registry until the list ends.
void lst_array_keep(std::unique_ptr<array_list_state> s);
std::unique_ptr<array_list_state> lst_array_release(array_list_state* s);

} // namespace wolm
