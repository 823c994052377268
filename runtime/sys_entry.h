#pragma once
// The program's entry and the runtime's life cycle: from process start to
// the application's main routine, the runtime initialisation the main
// routine calls first, today's date forms, the floating-point and maths
// error messages, the before-end question and the last step of shutdown.
//
// The runtime lies below the window layer and the application, so the
// entry gets what it needs of them as a table of start-up steps from the
// program's main().
#include "runtime/str_obj.h"

namespace wolm {

struct sys_start_table {
    // Window layer: starts the keyboard hooks and creates the main window
    // (after part 1 of the configuration was read). 1, or 0 when it cannot.
    int (*start_windows)(const char* program_name) = nullptr;
    // Window layer: closes every level and shuts the window layer down.
    void (*quit_windows)() = nullptr;
    // Application: its runtime hook (called at start, in the runtime
    // initialisation and at quit) and its main routine.
    void (*app_runtime_hook)() = nullptr;
    int (*app_main)(const char* module, const char* command_line) = nullptr;
};

// The program's name (settings file, window class): "qz4".
extern const char* sys_program_name;
// The module path (argv[0], at most 127 characters) and the command line
// (the arguments joined by blanks).
extern char sys_module_name[128];

// The process entry: prepares the function-key slots, reads part 1 of the
// configuration (the slots take its button style), starts the window
// layer, calls the application's main routine with the module path and the
// command line. Returns 0 when the main routine returns, or when the window
// layer cannot start.
int sys_entry(int argc, char** argv, const sys_start_table& steps);

// Initialises the runtime (temporary-string pool, floating-point handler,
// today's date forms, the runtime key strings, part 2 of the
// configuration). 1.
int __sys_init_runtime();

// The runtime key strings that generated code compares key results with.
enum runtime_key : int {
    rk_f1 = 0,           // rk_f1 + n - 1: function-key string n (1..25): F1-F12, Shift+F1-F12, 0xFF 199
    rk_shift_tab = 25,
    rk_tab,
    rk_left, rk_right, rk_up, rk_down,
    rk_home, rk_end, rk_page_up, rk_page_down, rk_insert, rk_delete,
    rk_further_first,    // ten strings 0xFF 242 .. 0xFF 251
    rk_signal_first = rk_further_first + 10,  // four strings 0xFF 252 .. 0xFF 255
    rk_return = rk_signal_first + 4,
    rk_blank,
    rk_abort,            // Home at start; the application makes it ESC
    rk_count
};
extern str_obj runtime_key_strings[rk_count];

// Today's date in five forms (filled by __dat_init_today).
extern str_obj date_dmy2;     // DD.MM.YY
extern str_obj date_mdy4;     // MM-DD-YYYY
extern str_obj date_dmy4;     // DD.MM.YYYY
extern str_obj date_digits6;  // DDMMYY
extern str_obj date_digits8;  // DDMMYYYY
// Fills the five date forms from the clock. 1.
int __dat_init_today();

// 1 while progress messages are shown ("Dateien werden geschlossen").
extern int msg_verbose;

// Asks the application's event 180 whether the program may end before END
// closes n files: -1 refused (5003 queued), 1 allowed.
int __sys_before_end(int n);
// Last step of shutdown: closes the window levels, shuts the window layer
// down, posts the quit message and delivers what is left. 1.
int __sys_quit();

// Shown for a floating-point signal; the program goes on.
void __sys_on_sigfpe(int signal_number);
// The maths library's error: kind (1 domain, 2 singularity, 3 overflow,
// 4 underflow, 5/6 significance) and function name; shows the message and
// gives the result 0.0 to use.
double __sys_matherr(int kind, const char* function_name);

// Delivers every pending message. 1.
int __win_pump_messages();

} // namespace wolm
