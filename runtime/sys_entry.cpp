// Program entry, runtime start-up and the end of the program.
#include "runtime/sys_entry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "plat/fpe_signal.h"
#include "plat/pump.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"

namespace wolm {

const char* sys_program_name = "qz4";
char sys_module_name[128];
// The data pointers lead into the static key_buffers, so nothing may free or reallocate them. The
// same holds for the date forms below and date_buffers.
str_obj runtime_key_strings[rk_count];
str_obj date_dmy2, date_mdy4, date_dmy4, date_digits6, date_digits8;
// Only the value 1 lets __sys_before_end announce the closing of the files.
int msg_verbose = 1;

namespace {

// Copy of the table given to sys_entry, kept so that __sys_init_runtime and __sys_quit can reach
// its hooks later.
sys_start_table start_steps;

// Buffers of the runtime key strings and date forms (they live for the run).
char key_buffers[rk_count][4];
char date_buffers[5][16];

// Stores the bytes in the static buffer of this index and points the key string at it. At most
// three bytes fit before the NUL, which is the capacity of 3 set below.
void set_key(int index, std::initializer_list<unsigned char> bytes)
{
    char* b = key_buffers[index];
    int n = 0;
    for (unsigned char c : bytes)
        b[n++] = static_cast<char>(c);
    b[n] = '\0';
    runtime_key_strings[index] = str_obj{n, 3, b};
}

void make_key_strings()
{
    // The order matters: entry i goes to index rk_f1 + i, so the first entry gives rk_f1 the bytes
    // 255 and 59.
    const unsigned char function_scans[25] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134, 84, 85, 86, 87, 88,
                                              89, 90, 91, 92, 93, 135, 136, 199};
    for (int i = 0; i < 25; ++i)
        set_key(rk_f1 + i, {0xFF, function_scans[i]});
    set_key(rk_shift_tab, {0xFF, 15});
    set_key(rk_tab, {9});
    set_key(rk_left, {0xFF, 75});
    set_key(rk_right, {0xFF, 77});
    set_key(rk_up, {0xFF, 72});
    set_key(rk_down, {0xFF, 80});
    set_key(rk_home, {0xFF, 71});
    set_key(rk_end, {0xFF, 79});
    set_key(rk_page_up, {0xFF, 73});
    set_key(rk_page_down, {0xFF, 81});
    set_key(rk_insert, {0xFF, 82});
    set_key(rk_delete, {0xFF, 83});
    // The second bytes run from 242 to 251 here and from 252 to 255 in the next loop, so the two
    // groups stay distinct. The casts are needed because a braced list refuses narrowing from int.
    for (int i = 0; i < 10; ++i)
        set_key(rk_further_first + i, {0xFF, static_cast<unsigned char>(242 + i)});
    for (int i = 0; i < 4; ++i)
        set_key(rk_signal_first + i, {0xFF, static_cast<unsigned char>(252 + i)});
    set_key(rk_return, {13});
    set_key(rk_blank, {32});
    // These are the same bytes as for rk_home, so a comparison of texts cannot tell the two apart.
    set_key(rk_abort, {0xFF, 71});
}

// Writes into the static buffer of this index and points form at it, so a repeated call renews the
// date without allocating. The capacity of 15 is the buffer size less the NUL.
void set_date(str_obj& form, int index, const char* text)
{
    std::snprintf(date_buffers[index], sizeof date_buffers[index], "%s", text);
    form = str_obj{static_cast<int32_t>(std::strlen(date_buffers[index])), 15, date_buffers[index]};
}

} // namespace

int __win_pump_messages()
{
    plat::pump(false);
    return 1;
}

int __dat_init_today()
{
    // One reading of the clock feeds all five forms, so they agree even when midnight passes
    // meanwhile. 5 March 2024 gives 05.03.24, 03-05-2024, 05.03.2024, 050324 and 05032024.
    const local_now now = dat_now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", now.day, now.month, now.year % 100);
    set_date(date_dmy2, 0, text);
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
    set_date(date_mdy4, 1, text);
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", now.day, now.month, now.year);
    set_date(date_dmy4, 2, text);
    std::snprintf(text, sizeof text, "%02d%02d%02d", now.day, now.month, now.year % 100);
    set_date(date_digits6, 3, text);
    std::snprintf(text, sizeof text, "%02d%02d%04d", now.day, now.month, now.year);
    set_date(date_digits8, 4, text);
    return 1;
}

int __sys_init_runtime()
{
    plat::on_floating_point_signal(__sys_on_sigfpe);
    // sys_entry and __sys_quit call this hook too, so it has to bear repeated calls.
    if (start_steps.app_runtime_hook)
        start_steps.app_runtime_hook();
    // Frees every slot and zeroes the marks, so no temporary or pool_frame from before this call
    // may still be in use.
    str_pool_init();
    make_key_strings();
    __dat_init_today();
    __ini_load(2);
    return 1;
}

// Keeps a fixed order: the table is stored first, the program name is set before the settings are
// loaded, and the button style is read after that. The result is 0 even when the windows could not
// be started.
int sys_entry(int argc, char** argv, const sys_start_table& steps)
{
    start_steps = steps;
    // A missing argv[0] gives an empty module name, and a longer one is cut to 127 bytes.
    std::snprintf(sys_module_name, sizeof sys_module_name, "%s", argc > 0 && argv[0] ? argv[0] : "");
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        // Arguments are joined by single blanks without quoting, so "a b" and "c" reach app_main
        // as "a b c".
        if (i > 1)
            command_line += ' ';
        command_line += argv[i];
    }
    ini_set_program_name(sys_program_name);
    if (steps.app_runtime_hook)
        steps.app_runtime_hook();
    fk_prepare_slots(fk_builtin_function_keys);
    __ini_load(1);
    fk_set_button_style(ini_settings.grayicons);
    if (!steps.start_windows || steps.start_windows(sys_program_name) != 1)
        return 0;
    if (steps.app_main)
        steps.app_main(sys_module_name, command_line.c_str());
    return 0;
}

// Asks whether the program may end: 1 for yes, -1 for a refusal, which also queues
// key_request_refused. The mask check comes first, and its refusal keeps the event handler from
// running.
int __sys_before_end(int n)
{
    if (before_leaving_masks && !before_leaving_masks()) {
        key_push_code(key_request_refused);
        return -1;
    }
    if (event_is_set(event_before_end)) {
        // Taken out for the call, so the event cannot re-enter.
        const event_handler handler = event_handlers[event_before_end];
        const int argument = event_arguments[event_before_end];
        event_handlers[event_before_end] = nullptr;
        event_arguments[event_before_end] = 0;
        // Presets consent, so a handler that touches neither variable lets the program end. It
        // refuses by setting event_cancel to 1 or event_result to 0.
        event_cancel = 0;
        event_result = 1.0;
        handler(argument);
        // Put back before the answer is examined, so a refused end still finds the handler at the
        // next attempt. Anything the handler itself stored in this entry is overwritten.
        event_handlers[event_before_end] = handler;
        event_arguments[event_before_end] = argument;
        if (event_cancel == 1 || event_result == 0.0) {
            event_cancel = 0;
            key_push_code(key_request_refused);
            return -1;
        }
    }
    // n and msg_verbose affect only this message, not the result.
    if (n > 0 && msg_verbose == 1)
        msg_emit(msg_progress, "Dateien werden geschlossen");
    return 1;
}

int __sys_quit()
{
    if (start_steps.app_runtime_hook)
        start_steps.app_runtime_hook();
    if (start_steps.quit_windows)
        start_steps.quit_windows();
    // Posted before the pump call, so that the request is already there when messages are handled.
    plat::post_quit(0);
    plat::pump(false);
    return 1;
}

void __sys_on_sigfpe(int)
{
    msg_emit(msg_error, "Floating-point error. Wird ignoriert. Bitte RETURN drücken."_cp850);
}

// Reports the error and gives 0.0 as the result. Kind 3 in "exp" shows "Matherr bei exp: Overflow.
// Bitte RETURN drücken."; an unlisted kind leaves the reason empty, and a null name is replaced
// because it cannot be appended to a std::string.
double __sys_matherr(int kind, const char* function_name)
{
    const char* reason = "";
    switch (kind) {
    case 1: reason = "Argument ungültig"_cp850; break;
    case 2: reason = "Singuläres Ergebnis"_cp850; break;
    case 3: reason = "Overflow"; break;
    case 4: reason = "Underflow"; break;
    case 5:
    case 6: reason = "Signifikanz"; break;
    default: break;
    }
    std::string text = std::string("Matherr bei ") + (function_name ? function_name : "") + ": " + reason +
                       ". Bitte RETURN drücken."_cp850;
    msg_emit(msg_error, text.c_str());
    return 0.0;
}

} // namespace wolm
