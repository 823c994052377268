#include "runtime/msg_output.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "plat/codepage.h"
#include "runtime/con_screen.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"

namespace wolm {

msg_hook_table msg_hooks;
void (*msg_box_observer)(const char* text) = nullptr;
int msg_box_setting = 1;
int msg_shown = 0;
int msg_output_active = 0;

namespace {

// Error texts longer than this are split for the message line.
constexpr int split_limit = 78;
// The split blank is searched from this 0-based position down to split_lowest.
constexpr int split_highest = 78;
constexpr int split_lowest = 2;

constexpr int key_return = 13;

bool has_window()
{
    return msg_hooks.status_text != nullptr;
}

void write_stderr(const char* text)
{
    std::string utf8 = plat::cp850_to_utf8(text);
    std::fprintf(stderr, "%s\n", utf8.c_str());
}

// Sets the status-window text, or writes it to standard error without windows.
void set_status_text(const char* text)
{
    if (has_window())
        __msg_line_write(text, 0);
    else if (text[0] != '\0')
        write_stderr(text);
}

} // namespace

int __msg_line_write(const char* text, int /*highlight*/)
{
    int length = static_cast<int>(std::strlen(text));
    if (msg_hooks.status_text != nullptr)
        msg_hooks.status_text(text, length);
    msg_shown = length > 0 ? 1 : 0;
    return 1;
}

int __msg_in_window(const char* text)
{
    return __msg_line_write(text, 0);
}

int __msg_wait_return(const char* text)
{
    __con_locate(1, 1, con_cursor_type);
    if (msg_box_setting == 1 && msg_hooks.error_box != nullptr) {
        if (msg_box_observer)
            msg_box_observer(text);
        msg_hooks.error_box(text);
        return 0;
    }
    set_status_text(text);
    if (!has_window())
        return 0;
    for (;;) {
        int key = __key_get();
        if (key == key_return || key == -1)
            break;
        msg_beep();
    }
    __msg_line_write("", 0);
    return 0;
}

int __msg_show(const char* text)
{
    msg_output_active = 1;
    set_status_text(text);
    msg_output_active = 0;
    return 0;
}

int __msg_wait(const char* text)
{
    msg_output_active = 1;
    __msg_wait_return(text);
    msg_output_active = 0;
    return 0;
}

int __msg_notice(const char* text)
{
    __con_locate(1, 1, con_cursor_type);
    set_status_text(text);
    return 0;
}

int __msg_progress(const char* text)
{
    set_status_text(text);
    return 0;
}

int __msg_line(const char* text)
{
    set_status_text(text);
    return 0;
}

// Long texts on the message line are shown in two parts, split at the last
// blank at 0-based position 78 down to 2. A long text without such a blank is
// shown whole (the status window cuts it at its own limit).
int __msg_error(const char* text)
{
    int length = static_cast<int>(std::strlen(text));
    if (msg_box_setting == 1 || length <= split_limit) {
        __msg_wait_return(text);
        return 0;
    }
    int blank = -1;
    for (int n = split_highest; n >= split_lowest; --n) {
        if (text[n] == ' ') {
            blank = n;
            break;
        }
    }
    if (blank < 0) {
        __msg_wait_return(text);
        return 0;
    }
    std::string first(text, static_cast<size_t>(blank));
    __msg_wait_return(first.c_str());
    __msg_wait_return(text + blank + 1);
    return 1;
}

int __msg_error_text(const char* text)
{
    __msg_error(text);
    return 1;
}

int __msg_progress_text(const char* text)
{
    __msg_progress(text);
    return 1;
}

int msg_by_kind(int kind, const char* text)
{
    switch (kind) {
    case msg_wait: return __msg_wait(text);
    case msg_notice: return __msg_notice(text);
    case msg_progress: return __msg_progress(text);
    case msg_line: return __msg_line(text);
    case msg_error: return __msg_error(text);
    default: return __msg_show(text);
    }
}

} // namespace wolm
