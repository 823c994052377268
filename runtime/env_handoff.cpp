/*
 * Hands the environment to another program through a file. The writing side stores the environment
 * strings and returns a command-line option naming the file; the loading side recognises that
 * option, reads the file and puts its lines into its own environment. The name travels in code
 * page 850 and is converted to a native path for opening. Failures are shown to the user as well
 * as reflected in the result.
 */
#include "runtime/env_handoff.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "plat/codepage.h"
#include "plat/env_file.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

const char env_option[] = "-wolmenv=";

void show_error(const std::string& text)
{
    msg_beep();
    msg_emit(msg_error, text.c_str());
}

std::string without_tmp_suffix(const std::string& name)
{
    const std::string suffix = ".tmp";
    // The size is tested first, because the subtraction would wrap around for names shorter than
    // the suffix.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

} // namespace

// Returns 0 with both strings set, or an error number with both left unchanged.
int __sys_write_env_file(std::string& option, std::string& path_native)
{
    const plat::env_write_outcome outcome = plat::write_env_file(plat::env_strings());
    const std::string name = plat::utf8_to_cp850(outcome.path);
    switch (outcome.stage) {
    case plat::env_write_outcome::done:
        option = env_option + name;
        path_native = outcome.path;
        return 0;
    case plat::env_write_outcome::no_folder:
        show_error("Fehler bei temporärer Datei. Environment wird nicht übergeben."_cp850);
        break;
    case plat::env_write_outcome::not_created:
        show_error("Fehler " + std::to_string(outcome.error) + " bei OPEN " + name);
        break;
    case plat::env_write_outcome::not_written:
        show_error("Fehler " + std::to_string(outcome.error) + " beim Schreiben des Environments in Datei " +
                   without_tmp_suffix(name));
        break;
    }
    // A failure without an error number becomes EIO, since 0 would read as success.
    return outcome.error != 0 ? outcome.error : EIO;
}

int __sys_load_env_file(const char* command_line)
{
    // The option must open the command line; sizeof counts the terminating zero, so one less is
    // compared.
    if (command_line == nullptr || std::strncmp(command_line, env_option, sizeof env_option - 1) != 0)
        return 0;
    // Everything after the option is the file name, further blanks included; just one leading
    // blank is skipped.
    const char* name = command_line + sizeof env_option - 1;
    if (*name == ' ')
        ++name;
    std::vector<std::string> lines;
    const plat::env_load_outcome outcome = plat::load_env_file(plat::native_path(name), lines);
    if (outcome.stage == plat::env_load_outcome::not_opened) {
        show_error("Fehler " + std::to_string(outcome.error) + " bei OPEN " + name +
                   ". Environment wird nicht geladen.");
        // Same result as for a missing option: the caller cannot tell the two apart, only the
        // message does.
        return 0;
    }
    if (outcome.stage == plat::env_load_outcome::not_read) {
        show_error("Fehler " + std::to_string(outcome.error) + " bei Lesen Environment");
        return 0;
    }
    for (const std::string& line : lines) {
        // Only lack of memory is acted on; after any other result the next line follows.
        if (plat::put_env_string(line) == -ENOMEM)
            __sys_out_of_memory();
    }
    return 1;
}

} // namespace wolm
