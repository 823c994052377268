/*
 * Sends finished report lines to a print file or a printer job and reports failures. Each line is
 * counted on the page, then goes out as translated text or, on a printer through the driver, to
 * the graphic line printer. The first error disables the output for the rest of the run.
 */
#include "print/report/rep_output.h"

#include <cerrno>

#include "print/printer/prn_lprint.h"
#include "print/printer/prn_state.h"
#include "print/printer/prn_text.h"
#include "print/report/rep_graphic_line.h"
#include "print/report/rep_state.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_name.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

constexpr std::size_t name_limit = 255;

bool is_printer_handle(int handle)
{
    // The range test comes first, as it guards the index into ch_handles.
    return handle >= 0 && handle <= ch_max_handle && ch_handles[handle].mode != ' ' &&
        ch_handles[handle].out_target >= ch_printer_target_base;
}

// errno is set to 0 before an output call, so a value found here belongs to that call; otherwise
// last_errno is used.
int error_number() { return errno != 0 ? errno : last_errno; }

} // namespace

std::string rep_translate(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const output_translation& t = print_settings.output_translation_table[static_cast<unsigned char>(c)];
        if (t.length == 0 && t.text.empty()) {
            out += c;
            continue;
        }
        // An explicit length cuts or pads the entry: length 3 with the text "A" gives "A" and two
        // blanks.
        const std::size_t n = t.length > 0 ? static_cast<std::size_t>(t.length) : t.text.size();
        for (std::size_t k = 0; k < n; ++k) {
            const char r = k < t.text.size() ? t.text[k] : '\0';
            out += r == '\0' ? ' ' : r;
        }
    }
    return out;
}

int __rep_output_error()
{
    // Read before the message calls, which could change errno.
    const int number = error_number();
    msg_beep();
    msg_emit(msg_error, ("Fehler " + std::to_string(number) + " bei Druckausgabe").c_str());
    rep_run_state.output_enabled = false;
    return -1;
}

bool rep_output_on_printer()
{
    return print_settings.print_via_windows == 1 && is_printer_handle(rep_run_state.output);
}

int __rep_output_line(int index, const std::string& text, int style)
{
    std::string line;
    if (print_settings.output_translation_off != 0) {
        line = ch_name_trimmed(text.c_str()) + "\n";
    } else {
        line = rep_translate(text) + rep_translate("\n");
    }
    if (!rep_running)
        return 0;
    // Counted even while the output is disabled, so loops that wait for rep_line still end. The
    // graphic line also uses the new value as its row.
    rep_line += 1;
    if (!rep_run_state.output_enabled)
        return 0;
    const int handle = rep_run_state.output;
    errno = 0;
    if (!is_printer_handle(handle)) {
        if (__ch_write_text(handle, line.data(), static_cast<int32_t>(line.size())) != 0)
            return __rep_output_error();
        return 0;
    }
    // Passes the untranslated text, as the graphic line translates each piece itself; it has also
    // reported any error already.
    if (print_settings.print_via_windows == 1)
        return __rep_graphic_line(index, text + "\n", style) < 0 ? -1 : 0;
    if (__win_outpri(handle, line.data(), static_cast<int>(line.size())) < 0)
        return __rep_output_error();
    return 0;
}

int __rep_open_output(const std::string& name)
{
    const std::string trimmed = ch_name_trimmed(name.substr(0, name_limit).c_str());
    if (trimmed.empty()) {
        __prn_open_lprint();
        return lprint_handle;
    }
    errno = 0;
    const int handle = __ch_open_fd(1, trimmed.c_str(), 'a');
    if (handle < 0) {
        const int number = error_number();
        msg_beep();
        msg_emit(msg_error, ("Fehler " + std::to_string(number) + " bei OPEN Druckdatei: " + trimmed).c_str());
    }
    return handle;
}

} // namespace wolm
