/*
 * Starts real child processes through the runtime's command calls and checks what reached them.
 * SetUp replaces the sink, beep, wait, hooks, document opener and terminal with recorders and
 * small shell scripts, and TearDown removes these again. A test passes a command line to
 * `__sys_shell` or `__sys_run`, then reads the outcome from the return value, `status_pair`, the
 * argument files written by the scripts and the counters in this file. The environment tests also
 * follow the file that carries variables from parent to child, from its creation to its deletion.
 */
#include "runtime/run_exec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plat/clock_wait.h"
#include "plat/env_file.h"
#include "plat/process.h"
#include "runtime/env_handoff.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "runtime/wait_hook.h"
#include "tests/support/file_bytes.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::messages;
using test_support::record_message;
using words = std::vector<std::string>;

// The recorders below are free functions without a context argument, so their results live at file
// level. SetUp clears them, which lets a test compare absolute values.
int beeps = 0;
int waits = 0;
std::vector<int> waiting_calls;
int cursor_homes = 0;

void count_beep()
{
    ++beeps;
}

// Really sleeps as well as counting, so a wait for a child takes real time and does not spin.
void counting_wait(int ms)
{
    ++waits;
    plat::sleep_ms(ms);
}

// Keeps the values in order, so a test can tell "1, then 0" from two calls in another order.
void record_waiting(int on)
{
    waiting_calls.push_back(on);
}

void count_cursor_home()
{
    ++cursor_homes;
}

words read_args(const std::string& path) { return test_support::read_nul_ended(path); }

// Programs of the tests are scripts that record their arguments (each ended
// by a NUL byte) in NAME.args beside them.
class RunExec : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(dir.file("rt"));
        ASSERT_EQ(plat::put_env_string("XDG_RUNTIME_DIR=" + dir.file("rt")), 0);
        messages.clear();
        beeps = waits = cursor_homes = 0;
        waiting_calls.clear();
        // Each setter returns the function it replaces; TearDown hands that one back.
        previous_sink = wolm::msg_set_sink(record_message);
        previous_beep = wolm::msg_set_beep(count_beep);
        previous_wait = wolm::sys_set_wait(counting_wait);
        wolm::run_hooks.waiting = record_waiting;
        wolm::run_hooks.cursor_home = count_cursor_home;
        // Opener and terminal have separate getters, so the old values must be read before the
        // setters below overwrite them.
        previous_opener = plat::document_opener();
        previous_terminal = plat::terminal_program();
        plat::set_document_opener(script("opener"));
        plat::set_terminal_program(script("terminal"));
    }

    void TearDown() override
    {
        wolm::msg_set_sink(previous_sink);
        wolm::msg_set_beep(previous_beep);
        wolm::sys_set_wait(previous_wait);
        // The hooks were not saved in SetUp; a fresh struct drops both recorders.
        wolm::run_hooks = wolm::run_hooks_t{};
        plat::set_document_opener(previous_opener);
        plat::set_terminal_program(previous_terminal);
    }

    // Writes an executable shell script and returns its path. The arguments are recorded before
    // `extra` runs, so `extra` can rely on a complete .args file. The path stands in single quotes
    // in the script and must not contain one itself.
    std::string script(const std::string& name, const std::string& extra = "")
    {
        const std::string path = dir.file(name);
        std::ofstream out(path);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << path << ".args'\n" << extra;
        // Closing writes out the buffered text, so the script is complete before anything starts
        // it.
        out.close();
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // The script's ">" truncates the file at each start, so this gives the arguments of the last
    // run only.
    words args_of(const std::string& name) { return read_args(dir.file(name) + ".args"); }
    // The redirection creates the file even when there are no arguments, so its existence alone
    // proves a start.
    bool ran(const std::string& name) { return fs::exists(dir.file(name) + ".args"); }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    std::string private_dir()
    {
        std::string path;
        EXPECT_EQ(plat::env_private_dir(path), 0);
        return path;
    }

    test_support::TempDir dir;
    wolm::msg_sink_fn previous_sink = nullptr;
    wolm::beep_fn previous_beep = nullptr;
    wolm::wait_fn previous_wait = nullptr;
    std::string previous_opener;
    std::string previous_terminal;
};

// Each planted name would create the file `planted` if its text were ever interpreted by a shell.
// The documents themselves do not exist; the opener script only records the text it is given.
TEST_F(RunExec, ShellOpensADocumentAsOneArgumentAndRunsNothingElse)
{
    const std::string planted = dir.file("planted");
    const std::vector<std::string> names{
        "Brief an Amt.pdf",
        "a\"b.pdf",
        "x & touch " + planted + " & y.pdf",
        "x; touch " + planted + "; y.pdf",
        "$(touch " + planted + ").pdf",
        "\" & touch " + planted + " & \".pdf",
    };
    for (const std::string& name : names) {
        const std::string path = dir.path() + "/" + name;
        // The outer quotes and the three blanks at the end must disappear, while a quote inside
        // the name, as in a"b.pdf, must stay.
        EXPECT_EQ(wolm::__sys_shell(("cmd /c \"" + path + "\"   ").c_str(), -1), 0) << name;
        EXPECT_EQ(wolm::status_pair.code, 0);
        EXPECT_EQ(args_of("opener"), words{path}) << name;
    }
    EXPECT_FALSE(fs::exists(planted));

    // Program paths become paths of this system; a name that looks like an
    // option cannot be taken for one.
    EXPECT_EQ(wolm::__sys_shell("cmd /c \"Dateien\\Dok\\Rechnung M\x81ller.pdf\"", -1), 0);
    // Backslashes arrive as slashes, and the code page byte 0x81 arrives as the two UTF-8 bytes C3
    // BC.
    EXPECT_EQ(args_of("opener"), words{"Dateien/Dok/Rechnung M\xC3\xBCller.pdf"});
    EXPECT_EQ(wolm::__sys_shell("cmd /c -x.pdf", -1), 0);
    EXPECT_EQ(args_of("opener"), words{"./-x.pdf"});
}

TEST_F(RunExec, ShellStartsAProgramWithItsWordsAsArguments)
{
    const std::string prog = script("prog");
    const std::string planted = dir.file("planted");
    // Four words follow the program: a quoted one with a blank, one in which & and ; are plain
    // characters, one whose doubled quote stands for a single quote, and the code page byte 0x84,
    // which arrives as UTF-8 C3 A4.
    const std::string line = "\"" + prog + "\" \"a b\" c&touch;" + planted + " \"q\"\"uote\" \x84";
    EXPECT_EQ(wolm::__sys_shell(line.c_str(), -1), 0);
    // The parentheses around the list keep the macro from taking its commas as separators between
    // macro arguments.
    EXPECT_EQ(args_of("prog"), (words{"a b", "c&touch;" + planted, "q\"uote", "\xC3\xA4"}));
    EXPECT_FALSE(fs::exists(planted));

    EXPECT_EQ(wolm::__sys_shell(("cmd /c " + prog + " 1 2").c_str(), -1), 0);
    EXPECT_EQ(args_of("prog"), (words{"1", "2"}));
}

TEST_F(RunExec, TheStatementWaitsForTheEndThroughTheRuntimeWait)
{
    const std::string done = dir.file("done");
    // The script creates `done` only after its sleep, so finding the file right after the call
    // proves that the call waited for the end.
    const std::string prog = script("slow", "sleep 0.3\ntouch '" + done + "'\n");
    wolm::temp_pool.pool_index = 7;
    EXPECT_EQ(wolm::__sys_shell(prog.c_str(), 3), 0);
    EXPECT_TRUE(fs::exists(done));
    // Two or more waits within the 0.3 seconds show that the child is polled through the
    // replaceable wait function.
    EXPECT_GE(waits, 2);
    EXPECT_EQ(waiting_calls, (std::vector<int>{1, 0}));
    // The second argument, 3, becomes the pool index after the call. Further down, -1 leaves the 7
    // as it was.
    EXPECT_EQ(wolm::temp_pool.pool_index, 3);
    EXPECT_EQ(wolm::sys_started_process(), -1);

    wolm::temp_pool.pool_index = 7;
    EXPECT_EQ(wolm::__sys_shell("cmd /c", -1), 0);  // nothing to start, nothing to wait for
    EXPECT_EQ(wolm::temp_pool.pool_index, 7);
    // Still only the 1 and 0 of the first start.
    EXPECT_EQ(waiting_calls.size(), 2u);
}

TEST_F(RunExec, TheInterpreterAloneStartsTheTerminal)
{
    EXPECT_EQ(wolm::__sys_shell("command.com", -1), 0);
    EXPECT_TRUE(ran("terminal"));
    // The file exists but is empty: the terminal was started without arguments.
    EXPECT_TRUE(args_of("terminal").empty());
}

// Follows one variable through the whole handoff: the parent writes a file, passes its name as an
// extra last argument and removes it after the child's end. The saved copy is then loaded as a
// child would load it.
TEST_F(RunExec, RunHandsTheEnvironmentToTheChildWithoutCuttingTheCommandLine)
{
    ASSERT_EQ(plat::put_env_string("VESTRANA_HANDOFF=Wert mit Blank"), 0);
    // The child keeps a copy of the file it was given (the parent removes
    // the file itself after the child's end when the child left it).
    const std::string mode_file = dir.file("mode");
    // The loop leaves the last argument in `last`, and ${last#-wolmenv=} cuts off the option name,
    // leaving the file's path. The script copies that file and records its octal mode while it
    // still exists.
    const std::string prog = script("child", "for a; do last=\"$a\"; done\n"
                                             "cp \"${last#-wolmenv=}\" \"${last#-wolmenv=}.seen\"\n"
                                             "stat -c %a \"${last#-wolmenv=}\" > '" + mode_file + "'\n");
    const std::string long_arg(120, 'L');
    wolm::temp_pool.pool_index = 9;
    EXPECT_EQ(wolm::__sys_run((prog + " x " + long_arg + "   ").c_str(), 4), 0);
    EXPECT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(wolm::temp_pool.pool_index, 4);
    EXPECT_EQ(cursor_homes, 1);
    EXPECT_EQ(wolm::child_start_flag, 0);

    // Two words from the command line plus the appended option make three; the blanks at the end
    // of the line add none.
    const words args = args_of("child");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "x");
    EXPECT_EQ(args[1], long_arg);
    const std::string prefix = "-wolmenv=";
    ASSERT_EQ(args[2].compare(0, prefix.size(), prefix), 0);
    // The script only copied the file, so its absence shows that the parent removed it.
    EXPECT_FALSE(fs::exists(args[2].substr(prefix.size())));
    const std::string env_file = args[2].substr(prefix.size()) + ".seen";
    EXPECT_EQ(fs::path(env_file).parent_path(), fs::path(private_dir()));
    std::string mode;
    std::ifstream(mode_file) >> mode;
    // Mode 600 lets only the owner read and write the file, which holds the whole environment.
    EXPECT_EQ(mode, "600");

    // The child's start-up: the option (with one blank after "=") loads the
    // parent's environment and deletes the file.
    ASSERT_EQ(plat::put_env_string("VESTRANA_HANDOFF=changed"), 0);
    // The variable was changed just before, so finding the old value again proves that it came
    // from the file. The copy lies in the private folder, as loading demands.
    EXPECT_EQ(wolm::__sys_load_env_file(("-wolmenv= " + env_file).c_str()), 1);
    EXPECT_STREQ(std::getenv("VESTRANA_HANDOFF"), "Wert mit Blank");
    EXPECT_FALSE(fs::exists(env_file));
    EXPECT_TRUE(messages.empty());
}

// Both calls leave system error 2, no such file, in `status_pair`, but they return differently:
// `__sys_shell` gives the error itself, `__sys_run` just 1.
TEST_F(RunExec, FailedStartsGiveTheSystemErrorAndLeaveNoEnvironmentFile)
{
    EXPECT_EQ(wolm::__sys_shell("vestrana-no-such-program x", -1), 2);
    EXPECT_EQ(wolm::status_pair.code, 2);
    EXPECT_EQ(wolm::__sys_run("vestrana-no-such-program", 0), 1);
    EXPECT_EQ(wolm::status_pair.code, 2);
    EXPECT_TRUE(fs::is_empty(private_dir()));
    // The waiting hook stays silent when no child came to life.
    EXPECT_TRUE(waiting_calls.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(RunExec, NoPrivateFolderMeansNoStart)
{
    const std::string prog = script("child");
    std::string folder = private_dir();
    fs::remove(folder);
    // A regular file now holds the folder's name, so no environment file can be created below it.
    // The temporary stream closes at the end of the statement.
    std::ofstream(folder) << "blocking file\n";
    EXPECT_EQ(wolm::__sys_run(prog.c_str(), 0), 1);
    EXPECT_GT(wolm::status_pair.code, 0);
    EXPECT_FALSE(ran("child"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, wolm::msg_error);
    // The literal is split after \x81 because the following "be" are hex digits and would be read
    // as part of the escape.
    EXPECT_EQ(messages[0].second, "Fehler bei tempor\x84rer Datei. Environment wird nicht \x81"
                                  "bergeben.");
    EXPECT_EQ(beeps, 1);
}

TEST_F(RunExec, LoadingTakesOnlyTheOptionAndOnlyFilesOfThePrivateFolder)
{
    // The option must stand at the very start and in lower case; other text gives 0 without a
    // message.
    EXPECT_EQ(wolm::__sys_load_env_file("-WOLMENV=x"), 0);
    EXPECT_EQ(wolm::__sys_load_env_file("x -wolmenv=y"), 0);
    EXPECT_EQ(wolm::__sys_load_env_file(""), 0);
    EXPECT_TRUE(messages.empty());

    const std::string outside = dir.file("planted.tmp");
    std::ofstream(outside) << "VESTRANA_PLANTED=1\n";
    // The file is readable, yet its place outside the private folder gives error 13, permission
    // denied. It is neither loaded nor deleted.
    EXPECT_EQ(wolm::__sys_load_env_file(("-wolmenv=" + outside).c_str()), 0);
    EXPECT_EQ(std::getenv("VESTRANA_PLANTED"), nullptr);
    EXPECT_TRUE(fs::exists(outside));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, "Fehler 13 bei OPEN " + outside + ". Environment wird nicht geladen.");
    EXPECT_EQ(beeps, 1);

    // The right folder but no such file gives error 2 instead of 13.
    const std::string missing = private_dir() + "/TMPmissing.tmp";
    EXPECT_EQ(wolm::__sys_load_env_file(("-wolmenv=" + missing).c_str()), 0);
    EXPECT_EQ(messages.back().second, "Fehler 2 bei OPEN " + missing + ". Environment wird nicht geladen.");
}

} // namespace
