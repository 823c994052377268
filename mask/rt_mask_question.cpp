// The database engine's yes/no question box.
#include "mask/rt_mask_question.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "db/isam_hooks.h"
#include "mask/rt_mask_desc.h"
#include "mask/rt_mask_fields.h"
#include "mask/rt_mask_registry.h"
#include "runtime/con_screen.h"
#include "runtime/msg_output.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"
#include "win/grid_paint_text.h"
#include "win/menu_select.h"
#include "win/look_query.h"
#include "win/util_cursor.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

namespace {

// Asks the database engine's yes/no question in a window of its own. isam_ask_box opens the window
// and prints the two lines, then __isam_ask_mask defines the two buttons and runs them as a
// run-time mask. The pressed button's number reaches ask_routine, which records the answer in
// ask_answer and ends the dialogue. The mask set and ask_answer are static and shared by all
// questions, so the answer is reset before each run.
constexpr int ask_min_width = 35;

// The question's run-time mask: four dialogue fields, two collected.
runtime_mask_set& ask_set()
{
    static runtime_mask_set set(4, 2);
    return set;
}
// Stays 0 unless the yes button is pressed, so every other way out of the dialogue counts as no.
int ask_answer = 0;

int ask_routine(int routine)
{
    runtime_mask_set& set = ask_set();
    // The numbers are the exit routines given to the two fields: 1 for yes, 2 for no.
    ask_answer = routine == 1 ? 1 : 0;
    set.vars.nav_request = 1;
    set.vars.current_mask = 0;
    return 1;
}
void ask_control_routine(int routine) { ask_routine(routine); }
int ask_runner(int, int) { return msk_runtime_runner(ask_set()); }
int ask_builder(int, mask_dialog* context) { return msk_runtime_builder(ask_set(), context); }
const char* ask_help(int, int, int) { return ""; }
int ask_switch(int) { return 1; }

// A line's width: the greater of its length and its width in cells in the
// font PRINT writes it with.
int line_width(const char* line)
{
    const int length = static_cast<int>(std::strlen(line));
    const int cells = static_cast<int>(__win_text_width_cells(std::string_view(line, length), look_print_font,
                                                              con_line_height / 100.0));
    // A line of 20 characters that needs 23.8 cells counts as 23; one that needs 17 cells still
    // counts as 20.
    return cells > length ? cells : length;
}

void print_line(int row, const char* line)
{
    const pool_frame frame;
    __con_locate(row, 2, 0);
    __ch_print_item(-1, nullptr, 1, __str_temp(line), ";");
    if (msg_shown)
        __msg_line(line);
}

} // namespace

int isam_ask_width(const char* line1, const char* line2)
{
    int w = line_width(line1 ? line1 : "");
    const int w2 = line_width(line2 ? line2 : "");
    if (w2 > w)
        w = w2;
    // Lines of 40 and 28 give 40, two short lines give 35.
    return w < ask_min_width ? ask_min_width : w;
}

int __isam_ask_mask(int columns)
{
    runtime_mask_set& set = ask_set();
    set.runner = ask_runner;
    set.builder = ask_builder;
    set.routine = ask_routine;
    set.control_routine = ask_control_routine;
    set.help_provider = ask_help;
    set.mask_switch = ask_switch;
    ask_answer = 0;

    const pool_frame frame;
    // The fields keep pointers to these objects, so the captions must live until the dialogue has
    // ended. The lengths 3 and 5 below include the '&'.
    std::string yes_caption = "&Ja", no_caption = "&Nein";
    str_obj yes{3, 3, yes_caption.data()};
    str_obj no{5, 5, no_caption.data()};
    // The smallest window has 37 columns, which puts the buttons at columns 18 - 11 = 7 and 18 + 3
    // = 21. Each is ten cells wide, so they do not touch.
    const std::string yes_desc = msk_runtime_desc_at("B050700NNNJIAN N                    &&&&&&&&&&", columns / 2 - 11);
    const std::string no_desc = msk_runtime_desc_at("B052500NNNJIAN N                    &&&&&&&&&&", columns / 2 + 3);
    const str_obj* d1 = __str_temp(yes_desc.c_str());
    const str_obj* d2 = __str_temp(no_desc.c_str());
    int rc = __msk_define_field(set, ",", d1, 3, 0, &yes, nullptr, 0, 1);
    if (rc == 0)
        rc = __msk_define_field(set, ",", d2, 3, 0, &no, nullptr, 0, 2);
    // The buttons run only if both could be defined; a run that fails to start leaves the answer
    // at 0.
    if (rc == 0)
        __msk_run_fields(set, 0);
    // Comes after the run because the dialogue reads these texts; it also drops the table pointers
    // to the local captions.
    set.free_texts();
    return rc == 0 ? ask_answer : 0;
}

int isam_ask_box(const char* line1, const char* line2)
{
    if (!line1)
        line1 = "";
    if (!line2)
        line2 = "";
    const int w = isam_ask_width(line1, line2);
    const int keep_position = keep_window_position, keep_row = win_pos_row, keep_col = win_pos_col;
    const int keep_cursor = win_cursor_type;
    // Zero position values centre the window. The caller's values are put back below, whether or
    // not the window opened.
    keep_window_position = win_pos_row = win_pos_col = 0;
    // Six rows hold the question in rows 2 and 3 and the buttons in row 5.
    const int opened = __win_open(0, 0, 6, w + 2, 3, 0, "Achtung", 0);
    int yes = 0;
    if (opened) {
        __win_set_cursor_shape(1);
        print_line(2, line1);
        print_line(3, line2);
        yes = __isam_ask_mask(w + 2);
        __win_close(0);
    }
    keep_window_position = keep_position;
    win_pos_row = keep_row;
    win_pos_col = keep_col;
    __win_set_cursor_shape(keep_cursor);
    return yes ? 'J' : 'N';
}

void msk_install_engine_questions()
{
    isam_set_ask_hook(isam_ask_box);
    // Choosing a menu command can thereby clear the busy flags of masks that were still running.
    menu_hooks.runtime_masks_reset = msk_runtime_masks_reset;
}

} // namespace wolm
