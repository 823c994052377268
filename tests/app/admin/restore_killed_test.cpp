// A restore killed at random moments: another process (this test program
// started again as the child) restores every file of a set, and is killed
// after a random wait; each data file then holds either its records before
// the restore or the records of the set, never a mixture, and opens again.
#include "backup_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "plat/process.h"

namespace {

using namespace backup_test;
using namespace qz4;

constexpr const char* child_folder_variable = "VESTRANA_RESTORE_CHILD_FOLDER";

// The child: restores every file of the set of 3 March 2025 in the folder
// it is given.
class RestoreKilledChild : public BackupFiles {
protected:
    std::string folder() const override
    {
        const char* f = std::getenv(child_folder_variable);
        return f != nullptr ? f : dir.path();
    }
};

TEST_F(RestoreKilledChild, RestoresEveryFile)
{
    if (std::getenv(child_folder_variable) == nullptr)
        GTEST_SKIP() << "run by RestoreKilled only";
    SICH_DAT = 20250303;
    select({wolm::key_f1});
    restore();
}

class RestoreKilled : public BackupFiles {
protected:
    // Starts the child on this folder; its process id.
    int start_child()
    {
        setenv(child_folder_variable, dir.path().c_str(), 1);
        int pid = 0;
        const int rc =
            plat::start_process({"/proc/self/exe", "--gtest_filter=RestoreKilledChild.*", "--gtest_brief=1"}, pid);
        unsetenv(child_folder_variable);
        EXPECT_EQ(rc, 0);
        return pid;
    }
    static void copy_data(const std::string& from, const std::string& to)
    {
        for (const auto& e : fs::directory_iterator(from))
            if (e.is_regular_file())
                fs::copy_file(e.path(), to + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
    }
    static void remove_work_files(const std::string& data)
    {
        for (const auto& e : fs::directory_iterator(data)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".r" || ext == ".ri1" || ext == ".rwt" || ext == ".rwl" || ext == ".h1" || ext == ".h2" ||
                ext == ".rld")
                fs::remove(e.path());
        }
    }
};

TEST_F(RestoreKilled, EachFileIsOldOrNewWhereverTheRestoreStops)
{
    // The set: every file with records, the receipts and positions with
    // many, so that the restore takes a while.
    for (int file = 1; file <= backup_file_count; ++file) {
        const int n = file == dd_abr ? 400 : file == dd_abrp ? 800 : 3;
        for (int i = 1; i <= n; ++i) {
            named_values values = restorable_values(file, i);
            for (const auto& [name, value] : parent_values(file, i, false))
                values[name] = value;
            // Two positions a receipt.
            if (file == dd_abrp)
                values["Bel_kj"] = values["Bel_nr"] = std::to_string((i + 1) / 2);
            put(file, i, values);
        }
    }
    backup();
    backup();
    const auto from_set = all_records();
    // Before the restore: one more record in every file.
    for (int file = 1; file <= backup_file_count; ++file)
        put(file, 5000, restorable_values(file, 5000));
    const auto before = all_records();
    app_end(999);
    const std::string data = dir.file("Dateien");
    const std::string kept = dir.file("before");
    fs::create_directory(kept);
    copy_data(data, kept);

    // One restore to its end: its length, and every file from the set.
    const auto started = std::chrono::steady_clock::now();
    int pid = start_child();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    app_open_files(999);
    EXPECT_EQ(all_records(), from_set);
    app_end(999);

    std::mt19937 random(29);
    std::uniform_int_distribution<long> moment(0, whole.count());
    int mixed_runs = 0;
    for (int round = 0; round < 6; ++round) {
        remove_work_files(data);
        copy_data(kept, data);
        const long wait_ms = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(wait_ms) + " ms");
        pid = start_child();
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0) << "every file opens again";
        int restored = 0;
        for (int file = 1; file <= backup_file_count; ++file) {
            const std::vector<std::string> now = records(file);
            EXPECT_TRUE(now == before.at(file) || now == from_set.at(file)) << dd_file(file)->name;
            restored += now == from_set.at(file) ? 1 : 0;
        }
        mixed_runs += restored > 0 && restored < backup_file_count ? 1 : 0;
        app_end(999);
    }
    EXPECT_EQ(app_test::out_of_keys, 0) << "no file needed a repair question";
    RecordProperty("killed_between_files", mixed_runs);
    std::printf("restores killed between their first and last file: %d of 6\n", mixed_runs);
}

} // namespace
