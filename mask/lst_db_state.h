#pragma once
// The state of one database browse list (one block per call of
// __lst_db_browse, freed when the list ends), its columns, and the switch
// that makes a list's state the active one.
//
// Only one browse list is active at a time: lst_db_active (the
// application's `browse_context`). A list is also registered for the
// window levels it draws on, so the window layer's hooks and the routines
// of its events (__lst_db_reread_row, __lst_db_refresh_rows) find the list
// of the current level.
#include <memory>
#include <string>
#include <vector>

#include "mask/lst_environment.h"
#include "mask/lst_globals.h"
#include "mask/mask_dialog.h"
#include "mask/mask_options.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"

namespace wolm {

// The most rows a browse list shows (its row arrays hold this many).
constexpr int browse_rows_max = 48;

// One column group of the call: a field of the file (field >= 1, format -1
// text, -2 date, d >= 0 number with d decimals), a variable column (-1, or
// -3 with no separating cell when cells have no frames; text is the
// variable), a constant column (-2; text is the constant) or the end (0).
// width 0: derived (the field's width, +1 for decimals, +2 for a date; the
// variable's or constant's length).
struct browse_column_group {
    int field = 0;
    int format = -1;
    str_obj* text = nullptr;
    int width = 0;
};

// A column as the layout string describes it (offsets from 0).
struct browse_column {
    int field = 0;         // 0 for variable and constant columns
    char kind = 'F';       // 'F' field, 'V' variable, 'C' constant
    int format = -1;       // -1 text, -2 date, d >= 0 number
    int text_pos = 0;      // where its text starts in the row text
    int screen_col = 0;    // where it starts on the screen, from 0
    int width = 0;         // display width in characters
    int extra = 0;         // cells added (or, for dates, taken) in a proportional font
    const str_obj* text = nullptr;  // the variable or constant
    bool spaced = false;   // groups -2 and -3: no separating cell without cell frames
};

struct browse_row {
    std::string text;      // the display texts of all columns at their text positions
    std::string key;       // the record's primary key (key 0); "?" when locked
    std::string list_key;  // the record's key of the list's key number
    int colour = 1;
};

struct browse_state {
    // The call.
    int* nav_request = nullptr;
    routine_dispatch_fn dispatcher = nullptr;
    int modal = 1;
    int end_routine = 0;
    int highlight = 1;
    int file = 0;
    str_obj** vars = nullptr;
    int key = 0;
    int prefix = 0;
    std::string title;
    std::string header;          // ";titles" or a fixed text (cut and padded)
    int header_class = 0;
    std::string header_colours;
    int normal_class = 1, selection_class = 3, marked_class = 2;
    char decimal = ',';
    int marking_field = 0;

    // Layout.
    std::vector<browse_column> columns;
    std::string layout;          // the browse_layout string
    int total_width = 0;
    int text_shift = 0;
    bool spaced_columns = false; // a -2 or -3 column exists

    // Geometry.
    int rows = 0;
    int own_window = 0;
    int base_level = 0, own_level = 0, rows_level = 0, header_level = 0;
    int header_role_before = 0;
    int rows_level_opened = 0;
    int windows_open = 0;
    int h_offset = 0;
    int fixed_columns = 0;

    // Rows 1..48 and the page.
    browse_row row[browse_rows_max + 1];
    int filled = 0;
    int bar = 1;                 // the current row
    int from_top = 1;            // 1: the file stands on the bottom row's record; 0: on the top row's
    std::string top_key;         // key of the list's key number of the top row
    int locked_marker = 0;       // the last read met a locked record

    // Reading.
    int descending = 0;
    std::string record_copy;     // the record as the caller had it
    std::string start_key;       // descending lists: where they start
    std::string prefix_key;      // the fixed leading characters of the key
    int keep_image = 1;          // the caller's keep-image switch of the file

    // Incremental search.
    int search_kind = 2;         // 1 numeric, 2 upper-cased, 3 as typed
    std::string search;          // the buffer (key length)
    int typed = -1;              // characters typed minus one
    int key_length = 0;
    int segment_length = 0;      // of the segment the typed characters go to
    int segment_start = 0;       // where that segment starts in the key

    // The loop.
    int last_move = -1;
    int event_row = 0;           // the row the running event was given
    int rereading = 0;           // the loop re-reads after an event: no after-read event
    int repeat_mode = 0;         // a scroll button held long enough repeats
    int levels_gone = 0;

    // What the list found at its start and puts back at its end.
    struct browse_state* caller_active = nullptr;
    list_globals_copy caller_globals{};
    list_globals_copy globals{};
    int caller_nav = 0;
    int caller_fixed_columns = 0;
    list_environment env;        // events, options and key texts
};

// The active browse list (null when none).
extern browse_state* lst_db_active;

// Stores the shared list globals into the state / makes the state the
// active list with its copy of them.
void lst_db_store(browse_state& s);
void lst_db_activate(browse_state& s);

// Registers the list for a level (0 ignored) / removes its registrations.
// The list of a level: registered there, or, for a list's header level, the
// one of the level above.
void lst_db_register(browse_state& s, int level);
void lst_db_unregister(const browse_state& s);
browse_state* lst_db_of_level(int level);

// Runs fn with the list of the level active (another active list stored
// before and active again after). false when the level has no list.
bool lst_db_with_level(int level, void (*fn)(browse_state& s));

// Every registration and the active list dropped (the menu closed every level).
void lst_db_forget_all();

} // namespace wolm
