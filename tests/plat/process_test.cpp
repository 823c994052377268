/*
 * Starts child processes and polls them to their end, and passes environment strings through a
 * file that can be loaded once. The process tests run shell commands or a recorder script whose
 * written arguments are compared with those sent. The environment tests share a fixture that sets
 * the runtime folder first, since the private folder is derived from it. Plain calls answer with 0
 * or a negative errno value, while the file outcomes carry a stage and a positive error number.
 */
#include "plat/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plat/clock_wait.h"
#include "plat/env_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace {

namespace fs = std::filesystem;

// A shell script that writes its arguments, each ended by a NUL byte, to
// out_path, then runs the extra lines.
std::string make_recorder(const test_support::TempDir& dir, const std::string& name, const std::string& out_path,
                          const std::string& extra = "")
{
    const std::string path = dir.file(name);
    std::ofstream script(path);
    // Quoting "$@" keeps each argument whole, empty ones included, and NUL is the one byte an
    // argument cannot contain, so the list reads back without doubt. The output path stands in
    // single quotes and must not contain one.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << out_path << "'\n" << extra;
    // Closed before it is run: the text must be flushed, and Linux refuses to execute a file that
    // is open for writing.
    script.close();
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::vector<std::string> read_args(const std::string& path) { return test_support::read_nul_ended(path); }

// Polls until the state is no longer 1, which means still running. Gives the exit code when the
// process ended (state 0), the negative error when polling failed, and -1000 when the wait ran
// out.
int wait_for(int pid)
{
    int exit_code = -1;
    int state = 1;
    if (!test_support::wait_until([&] { return (state = plat::poll_process(pid, exit_code)) != 1; }))
        return -1000;
    return state == 0 ? exit_code : state;
}

TEST(Process, ArgumentsReachTheProgramAsGivenAndNothingElseRuns)
{
    test_support::TempDir dir;
    const std::string out = dir.file("args");
    const std::string script = make_recorder(dir, "rec.sh", out);
    const std::string planted = dir.file("planted");
    // A shell given these as command text would split them, create the planted file or drop the
    // empty one.
    const std::vector<std::string> args{
        "two words",
        "quote\"inside",
        "a&touch " + planted,
        "b; touch " + planted,
        "$(touch " + planted + ")",
        "`touch " + planted + "`",
        "",
        "| >x",
    };
    std::vector<std::string> argv{script};
    // The program itself comes first in argv, but "$@" leaves it out, so the recorded list must
    // equal args exactly.
    argv.insert(argv.end(), args.begin(), args.end());
    int pid = -1;
    ASSERT_EQ(plat::start_process(argv, pid), 0);
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_EQ(read_args(out), args);
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_FALSE(fs::exists(dir.file("x")));
}

TEST(Process, ExitCodesAndEndingAreReported)
{
    int pid = -1;
    // The short sleep keeps the child alive long enough for the first poll to find it running.
    ASSERT_EQ(plat::start_process({"sh", "-c", "sleep 0.2; exit 3"}, pid), 0);
    int exit_code = -1;
    EXPECT_EQ(plat::poll_process(pid, exit_code), 1);
    EXPECT_EQ(wait_for(pid), 3);
    // The process entry is released with the first report.
    EXPECT_EQ(plat::poll_process(pid, exit_code), -ECHILD);
    // For waitpid, 0 and -1 would mean a whole group of children or any child, so they must not
    // reach it as process numbers.
    EXPECT_EQ(plat::poll_process(0, exit_code), -ECHILD);
    EXPECT_EQ(plat::poll_process(-1, exit_code), -ECHILD);

    ASSERT_EQ(plat::start_process({"sh", "-c", "kill -9 $$"}, pid), 0);
    // A process ended by a signal reports 128 plus the signal number, here 137.
    EXPECT_EQ(wait_for(pid), 128 + 9);
}

TEST(Process, FailedStartsRunNothing)
{
    test_support::TempDir dir;
    int pid = -1;
    EXPECT_EQ(plat::start_process({"vestrana-no-such-program"}, pid), -ENOENT);
    EXPECT_EQ(plat::start_process({dir.file("missing")}, pid), -ENOENT);
    EXPECT_EQ(plat::start_process({}, pid), -EINVAL);
    // The explicit length keeps the NUL inside the string. A program would see such an argument
    // cut to "a", so the start is refused.
    EXPECT_EQ(plat::start_process({"sh", std::string("a\0b", 3)}, pid), -EINVAL);

    const std::string not_runnable = dir.file("plain.sh");
    std::ofstream(not_runnable) << "#!/bin/sh\n";
    fs::permissions(not_runnable, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(plat::start_process({not_runnable}, pid), -EACCES);
    EXPECT_FALSE(plat::is_runnable_file(not_runnable));
    // A folder usually has its execute bits set too, so the permission alone is not enough.
    EXPECT_FALSE(plat::is_runnable_file(dir.path()));
}

// The environment file lives in an owner-only folder below the runtime
// folder named by XDG_RUNTIME_DIR; the fixture points it at a fresh folder.
class EnvFile : public ::testing::Test {
protected:
    // The variable outlives the test while its folder does not, so each test sets it anew before
    // asking for the private folder.
    void SetUp() override { ASSERT_EQ(plat::put_env_string("XDG_RUNTIME_DIR=" + base.path()), 0); }

    test_support::TempDir base;
};

TEST_F(EnvFile, WrittenOwnerOnlyAndLoadedOnceFromThePrivateFolder)
{
    const plat::env_write_outcome written =
        plat::write_env_file({"A=1", "B=two words", "BROKEN=line\nend", "C="});
    ASSERT_EQ(written.stage, plat::env_write_outcome::done);
    std::string dir;
    ASSERT_EQ(plat::env_private_dir(dir), 0);
    EXPECT_EQ(fs::path(written.path).parent_path(), fs::path(dir));
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(written.path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::path(written.path).extension(), ".tmp");

    std::vector<std::string> lines;
    const plat::env_load_outcome loaded = plat::load_env_file(written.path, lines);
    EXPECT_EQ(loaded.stage, plat::env_load_outcome::done);
    // The file holds one string per line, so the one with a line end inside is left out, while
    // "C=" with its empty value is kept.
    EXPECT_EQ(lines, (std::vector<std::string>{"A=1", "B=two words", "C="}));
    EXPECT_FALSE(fs::exists(written.path));

    lines.clear();
    // Loading removes the file, so a second load finds nothing.
    EXPECT_EQ(plat::load_env_file(written.path, lines).error, ENOENT);
}

TEST_F(EnvFile, FilesOutsideTheFolderAndLinksAreRefusedAndKept)
{
    std::string dir;
    ASSERT_EQ(plat::env_private_dir(dir), 0);
    const std::string outside = base.file("victim.txt");
    std::ofstream(outside) << "X=1\n";
    const std::string link = dir + "/TMPlink.tmp";
    fs::create_symlink(outside, link);

    // In turn: a file elsewhere, a link inside the folder, a way out through "..", a relative
    // name, and the folder without a file name.
    const std::vector<std::string> refused{outside, link, dir + "/../victim.txt", "victim.txt", dir + "/"};
    for (const std::string& path : refused) {
        std::vector<std::string> lines;
        const plat::env_load_outcome loaded = plat::load_env_file(path, lines);
        EXPECT_EQ(loaded.stage, plat::env_load_outcome::not_opened) << path;
        EXPECT_EQ(loaded.error, EACCES) << path;
        EXPECT_TRUE(lines.empty()) << path;
    }
    // A successful load deletes its file, so a refused one must stop before that step.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(EnvFile, PrivateFolderIsCheckedAndTightened)
{
    std::string dir;
    ASSERT_EQ(plat::env_private_dir(dir), 0);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    ASSERT_EQ(plat::env_private_dir(dir), 0);
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);

    // The folder's name taken by a link (or a file) is refused, and nothing
    // is written there.
    fs::remove(dir);
    fs::create_directory(base.file("elsewhere"));
    // The link leads to a real folder, so a check that follows links would accept it; the name
    // itself has to be examined.
    fs::create_directory_symlink(base.file("elsewhere"), dir);
    EXPECT_EQ(plat::env_private_dir(dir), -EPERM);
    const plat::env_write_outcome written = plat::write_env_file({"A=1"});
    EXPECT_EQ(written.stage, plat::env_write_outcome::no_folder);
    EXPECT_TRUE(fs::is_empty(base.file("elsewhere")));
}

TEST_F(EnvFile, PutEnvStringNeedsANameAndAnEqualsSign)
{
    // The name ends at the first equals sign; later ones belong to the value.
    EXPECT_EQ(plat::put_env_string("VESTRANA_PUT=a=b"), 0);
    EXPECT_STREQ(std::getenv("VESTRANA_PUT"), "a=b");
    EXPECT_EQ(plat::put_env_string("=x"), -EINVAL);
    EXPECT_EQ(plat::put_env_string("novalue"), -EINVAL);
}

} // namespace
