// Raw print jobs through the CUPS command "lp".
#include "plat/raw_print.h"

#include <vector>

#include "plat/clock_wait.h"
#include "plat/codepage.h"
#include "plat/path.h"
#include "plat/process.h"

namespace plat {

namespace {
std::string program = "lp";
}

const std::string& raw_print_program() { return program; }

void set_raw_print_program(const std::string& p) { program = p; }

int raw_print_file(const std::string& queue, const std::string& title, const std::string& path)
{
    // Each value is an argument of its own, so blanks in a title need no quoting. The "--" ends
    // the options, so a path that begins with "-" is still read as a file name.
    const std::vector<std::string> argv = {program, "-d", cp850_to_utf8(queue), "-o", "raw",
                                           "-t", cp850_to_utf8(title), "--", native_path(path)};
    int pid = 0;
    const int started = start_process(argv, pid);
    if (started < 0)
        return started;
    int exit_code = 0;
    // Polls until the command ends: a negative state is passed on as the error, 0 makes exit_code
    // the result, and any other state means another 5 ms of sleep.
    for (;;) {
        const int state = poll_process(pid, exit_code);
        if (state < 0)
            return state;
        if (state == 0)
            return exit_code;
        sleep_ms(5);
    }
}

} // namespace plat
