/*
 * Routes the engine's waits, key reads, questions and messages through four function pointers that
 * start at built-in defaults. Each setter swaps one pointer and returns the previous one, so a
 * caller can put it back later. The pointers are shared by the whole process, so a swap affects
 * later calls from anywhere.
 */
#include "db/isam_hooks.h"

#include <cstdio>

#include "runtime/key_wait.h"
#include "runtime/wait_hook.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

void default_wait(int ms)
{
    sys_wait_ms(ms);
}

int default_ask(const char*, const char*)
{
    return 'N';
}

void default_message(int type, const char* text)
{
    msg_emit(type == 1 ? msg_wait : msg_line, text);
}

// Declared ahead because key_hook below takes its address before the body appears.
int default_key();

isam_wait_fn wait_hook = default_wait;
isam_key_fn key_hook = default_key;
isam_ask_fn ask_hook = default_ask;
isam_message_fn message_hook = default_message;

int default_key()
{
    return __key_get();
}

} // namespace

int isam_lock_wait_ms = 5000;

isam_key_fn isam_set_key_hook(isam_key_fn fn)
{
    isam_key_fn old = key_hook;
    key_hook = fn ? fn : default_key;
    return old;
}

int isam_wait_key()
{
    return key_hook();
}

void isam_locked_text(char* out, int size, const char* name, long seconds)
{
    std::snprintf(out, static_cast<std::size_t>(size), "Datensatz in %s ist gesperrt seit %ld Sek. Abbruch mit %s",
                  name, seconds, abort_key == 27 ? "ESC." : "HOME/Pos1.");
}

isam_wait_fn isam_set_wait_hook(isam_wait_fn fn)
{
    isam_wait_fn old = wait_hook;
    wait_hook = fn ? fn : default_wait;
    return old;
}

isam_ask_fn isam_set_ask_hook(isam_ask_fn fn)
{
    isam_ask_fn old = ask_hook;
    ask_hook = fn ? fn : default_ask;
    return old;
}

isam_message_fn isam_set_message_hook(isam_message_fn fn)
{
    isam_message_fn old = message_hook;
    message_hook = fn ? fn : default_message;
    return old;
}

void isam_wait(int ms)
{
    wait_hook(ms);
}

int __isam_ask(const char* line1, const char* line2)
{
    // Whatever else an installed hook returns counts as no, so callers need to tell just two
    // values apart.
    return ask_hook(line1, line2) == 'J' ? 'J' : 'N';
}

void __isam_message(int type, const char* text)
{
    message_hook(type, text);
}

} // namespace wolm
