// System version and folder, opening documents through the desktop's
// opener, and the field-redisplay request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "plat/process.h"
#include "runtime/key_queue.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "win/util_sys.h"
#include "win/util_sys_redisplay.h"
#include "win/util_sys_shell.h"

namespace {

namespace fs = std::filesystem;

// The result borrows the characters of storage, so the string must outlive it and must not be
// resized meanwhile. Capacity equals the length, leaving no room to grow.
wolm::str_obj text_obj(std::string& storage)
{
    wolm::str_obj s;
    s.len = static_cast<int32_t>(storage.size());
    s.capacity = s.len;
    s.data = storage.data();
    return s;
}

TEST(UtilSys, VersionIsTheModernFamilyWithTheKernelRelease)
{
    // Starting at -1 shows that each output is really written; the last call checks that all three
    // may be null.
    int nt = -1, major = -1, minor = -1;
    EXPECT_EQ(wolm::__win_os_version(&nt, &major, &minor), 1);
    EXPECT_EQ(nt, 1);
    EXPECT_GE(major, 2);
    EXPECT_GE(minor, 0);
    EXPECT_EQ(wolm::__win_os_version(nullptr, nullptr, nullptr), 1);
}

TEST(UtilSys, SystemFolderFitsOrGivesAnEmptyText)
{
    // Capacity does not count the closing zero: 32 bytes are given as 31.
    char big[32] = "old text";
    wolm::str_obj s{8, 31, big};
    EXPECT_EQ(wolm::__sys_system_dir(&s), 1);
    EXPECT_EQ(std::string(s.data, s.len), "/usr/bin");
    EXPECT_EQ(s.data[s.len], '\0');

    // The eight characters of "/usr/bin" and the closing zero fill these nine bytes exactly, the
    // smallest buffer that works.
    char exact[9] = "";
    wolm::str_obj fits{0, 8, exact};
    wolm::__sys_system_dir(&fits);
    EXPECT_EQ(fits.len, 8);

    // One character too few: the text is emptied, not cut short, and the call still returns 1, so
    // a caller has to look at the length.
    char small[8] = "abcdefg";
    wolm::str_obj tight{7, 7, small};
    EXPECT_EQ(wolm::__sys_system_dir(&tight), 1);
    EXPECT_EQ(tight.len, 0);
    EXPECT_EQ(small[0], '\0');
}

TEST(UtilSys, RedisplayRequestReachesTheKeyQueueAs5003)
{
    // The queue is shared by the whole process; both parts are emptied so that the first key taken
    // is the request itself, which arrives through the main part.
    wolm::key_queue.priority.count = 0;
    wolm::key_queue.main.count = 0;
    EXPECT_EQ(wolm::__win_queue_redisplay(), 1);
    bool from_priority = true;
    EXPECT_EQ(wolm::key_take(from_priority), 5003);
    EXPECT_FALSE(from_priority);
    EXPECT_EQ(wolm::key_queued(), 0);
}

// A document opener that writes each argument it got on a line of its own.
class ShellExecute : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener is a process-wide setting, so the old one is kept for TearDown.
        saved_opener = plat::document_opener();
        opener = dir.file("opener.sh");
        log = dir.file("opened.txt");
        // The script writes to a ".part" file and renames it at the end, so once the log exists
        // under its own name it is complete. A document name split into several arguments would
        // show as several lines.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log
                              << ".part'\nmv '" << log << ".part' '" << log << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        plat::set_document_opener(opener);
    }
    void TearDown() override { plat::set_document_opener(saved_opener); }

    // Both texts are taken by value, because text_obj needs writable strings that last until the
    // call returns.
    int run(std::string op, std::string file, int mode = 0)
    {
        wolm::str_obj o = text_obj(op), f = text_obj(file);
        return wolm::__sys_shell_execute(&o, &f, mode);
    }

    // What the opener got, once it has ended.
    std::string opened()
    {
        // The opener is a process of its own and may still be writing when run() returns, so the
        // log is waited for before it is read.
        test_support::wait_until([&] { return fs::exists(log); });
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    test_support::TempDir dir;
    std::string saved_opener, opener, log;
};

TEST_F(ShellExecute, OpensAnExistingDocumentAsOneArgument)
{
    // Blanks, quotes, ";" and "&" would split or end the name if a shell read it. The \xC3\xBC is
    // the UTF-8 form of the letter that code page 850 writes as \x81, so the opener must get the
    // converted name.
    const std::string doc = dir.file("Brief an M\xC3\xBCller; \"neu\" & alt.txt");
    std::ofstream(doc) << "x";
    // The same name as program text: code page 850 with "\" separators.
    std::string program_name = dir.path() + "\\Brief an M\x81ller; \"neu\" & alt.txt";
    EXPECT_EQ(run("open", program_name, 1), 0);
    EXPECT_EQ(opened(), doc + "\n");
}

TEST_F(ShellExecute, AddressesArePassedOnWithoutLookingForAFile)
{
    // No such file exists, yet the result is 0, and an empty operation is accepted as well.
    EXPECT_EQ(run("", "https://example.org/hilfe?seite=3&x=1"), 0);
    EXPECT_EQ(opened(), "https://example.org/hilfe?seite=3&x=1\n");
}

TEST_F(ShellExecute, ANameBeginningWithADashIsNotTakenForAnOption)
{
    // The name has to be relative to begin with the dash, so the test works inside the temporary
    // folder and returns afterwards. The "./" put in front names the same file.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    std::ofstream("-n.txt") << "x";
    EXPECT_EQ(run("open", "-n.txt"), 0);
    EXPECT_EQ(opened(), "./-n.txt\n");
    fs::current_path(before);
}

TEST_F(ShellExecute, FailuresGiveTheSystemsErrorCodesAndStartNothing)
{
    const std::string doc = dir.file("da.txt");
    std::ofstream(doc) << "x";
    // A missing file or an empty name gives 2 and a missing folder 3. The operations "print" and
    // "edit" give 31 although the document exists.
    struct { const char* op; std::string file; int expected; } cases[] = {
        {"open", dir.file("fehlt.txt"), 2},
        {"open", dir.file("kein_ordner/fehlt.txt"), 3},
        {"open", "", 2},
        {"print", doc, 31},
        {"edit", doc, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.op, c.file), c.expected) << c.op << " " << c.file;
    // Now the document exists but the opener does not, which also gives 31.
    plat::set_document_opener(dir.file("kein_opener"));
    EXPECT_EQ(run("OPEN", doc), 31);
    EXPECT_FALSE(fs::exists(log));
}

} // namespace
