// End to end: another process holds a record of a shared data file; a read
// of that record in this process, with the real window layer offscreen,
// shows on the status line which file is locked and for how many seconds,
// waits again after any other key and gives 1901 on the abort key. The
// engine's questions reach the real question box.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/rt_mask_question.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_output.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/watchdog.h"
#include "win/paint_screen_bridge.h"
#include "win/status_window.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

constexpr int fno = 29;
const char* const layout = "11|10\x7f" "1}10";  // own layout, one key of ten characters

struct outcome {
    int code = 0, sub = 0, result = 0;
};

// The record's key as the statements build it: collated.
const std::string key1 = [] {
    std::string k = "ARTIKEL001";
    key_collate_n(k.data(), static_cast<int32_t>(k.size()), 1);
    return k;
}();

outcome command(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                const char* text2 = nullptr, const char* record = nullptr)
{
    std::string t2 = text2 ? text2 : "";
    t2.resize(t2.size() + 32, '\0');
    std::string rec = record ? record : "";
    rec.resize(64, '\0');
    std::string flags(21, 'N');
    char* r = letter == 'C' || letter == 'O' ? flags.data() : rec.data();
    outcome o;
    o.result = result;
    __isam_entry(letter, fno, a, &o.result, type, b, text1, t2.data(), r, 1, 0, &o.code, &o.sub, 0);
    return o;
}

// The texts the status line showed, in order, and what it showed whenever
// the engine waited for a key.
std::vector<std::string> status_lines;
std::vector<std::string> line_at_key;
// When the engine waited for each key, counted from the lock wait's start.
std::chrono::steady_clock::time_point wait_started;
std::vector<std::chrono::steady_clock::duration> time_at_key;
int (*window_status_text)(const char*, int) = nullptr;
std::string picture_path;

int record_status(const char* text, int length)
{
    status_lines.emplace_back(text, static_cast<size_t>(length));
    return window_status_text(text, length);
}

int key_after_look()
{
    plat::test::pump_until_idle();
    line_at_key.push_back(status_text);
    time_at_key.push_back(std::chrono::steady_clock::now() - wait_started);
    if (line_at_key.size() == 1)
        plat::test::save_png(levels[0].window, picture_path);
    if (key_queued() == 0) {
        ADD_FAILURE() << "the engine waits for a key but the script has none left";
        return abort_key;
    }
    return __key_get();
}

void send_byte(int fd)
{
    const char c = 1;
    (void)!write(fd, &c, 1);
}

bool wait_byte(int fd)
{
    char c = 0;
    return read(fd, &c, 1) == 1;
}

class LockWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::arm_watchdog();  // a wait that never ends fails the run instead of hanging it
        name = dir.file("LAGER");
        ASSERT_EQ(0, command('C', 0, 1, 1, 512, name.c_str(), layout).code);
        ASSERT_EQ(0, command('I', 0, 0, 0, 0, nullptr, key1.c_str(), "ARTIKEL001").code);
    }
    void TearDown() override
    {
        if (child > 0) {
            send_byte(to_child[1]);
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process did its part";
        }
        if (isam_files[fno].name[0] != '\0')
            command('K');
        if (started) {
            msg_hooks.status_text = window_status_text;
            isam_set_key_hook(nullptr);
            isam_set_ask_hook(nullptr);
            mask_hooks = {};
            __win_close_all();
            plat::destroy_window(levels[0].window);
            plat::test::pump_until_idle();
        }
        isam_lock_wait_ms = 5000;
        key_queue.main.count = key_queue.priority.count = 0;
        test_support::disarm_watchdog();
    }

    // Another process opens the file for itself, reads the record for an
    // update (which keeps it locked) and holds it until told to end.
    void hold_record_elsewhere()
    {
        ASSERT_EQ(0, pipe(to_child));
        ASSERT_EQ(0, pipe(from_child));
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            test_support::arm_watchdog();
            isam_files[fno] = isam_file_t{};  // its handles and locks are the parent's
            int rc = command('O', 0, 1, 1, 0, name.c_str(), layout).code;
            isam_update_read[fno] = 1;
            if (rc == 0)
                rc = command('S', 1, 0, 2, 0, key1.c_str()).code;
            send_byte(from_child[1]);
            wait_byte(to_child[0]);
            _exit(rc == 0 ? 0 : 1);
        }
        ASSERT_TRUE(wait_byte(from_child[0]));
    }

    // The window layer as the program starts it, offscreen.
    void start_windows()
    {
        mask_windows::reset_state();
        ASSERT_TRUE(mask_windows::start_windows());
        started = true;
        abort_key = key_escape;
        msk_install_engine_questions();
        window_status_text = msg_hooks.status_text;
        msg_hooks.status_text = record_status;
        isam_set_key_hook(key_after_look);
        plat::test::pump_until_idle();
        key_queue.main.count = key_queue.priority.count = 0;
    }

    test_support::TempDir dir;
    std::string name;
    pid_t child = -1;
    int to_child[2] = {-1, -1};
    int from_child[2] = {-1, -1};
    bool started = false;
};

TEST_F(LockWait, ARecordHeldByAnotherProcessIsAwaitedUntilTheAbortKey)
{
    hold_record_elsewhere();
    start_windows();
    picture_path = test_support::output_dir() + "/record_lock_wait.png";
    status_lines.clear();
    line_at_key.clear();
    time_at_key.clear();
    isam_lock_wait_ms = 1100;
    key_push_code('x');
    key_push_code(key_escape);

    wait_started = std::chrono::steady_clock::now();
    const outcome o = command('S', 1, 0, 0, 0, key1.c_str());

    EXPECT_EQ(1901, o.code);
    EXPECT_EQ(EAGAIN, o.sub) << "the refused lock's error number";
    ASSERT_EQ(2u, line_at_key.size()) << "one wait per key";
    // The seconds are those of the clock: at least one per full wait, at
    // most the whole seconds that had passed when the key was awaited (a
    // busy machine adds to them).
    const std::regex line("Datensatz in LAGER ist gesperrt seit ([0-9]+) Sek\\. Abbruch mit ESC\\.");
    std::smatch first, second;
    ASSERT_TRUE(std::regex_match(line_at_key[0], first, line)) << line_at_key[0];
    ASSERT_TRUE(std::regex_match(line_at_key[1], second, line)) << line_at_key[1];
    EXPECT_GE(std::stoi(first[1]), 1);
    EXPECT_LE(std::stoi(first[1]),
              std::chrono::duration_cast<std::chrono::seconds>(time_at_key[0]).count() + 1);
    EXPECT_GT(std::stoi(second[1]), std::stoi(first[1])) << "another full wait after a key other than the abort key";
    ASSERT_FALSE(status_lines.empty());
    EXPECT_EQ("", status_lines.back()) << "the line is cleared at the end";
    EXPECT_EQ("", status_text);
    EXPECT_EQ(0, key_queued());
}

TEST_F(LockWait, TheRecordIsReadOnceTheOtherProcessLetsGo)
{
    hold_record_elsewhere();
    start_windows();
    isam_lock_wait_ms = 200;
    key_push_code(key_return);
    // The key wait tells the other process to end before the next attempt.
    static int release_fd = -1;
    release_fd = to_child[1];
    isam_set_key_hook([] {
        send_byte(release_fd);
        isam_lock_wait_ms = 5000;  // room for the other process to end
        return key_after_look();
    });
    const outcome o = command('S', 1, 0, 0, 0, key1.c_str());
    int status = 0;
    waitpid(child, &status, 0);
    child = -1;
    EXPECT_EQ(0, o.code);
    EXPECT_EQ("", status_text);
}

TEST_F(LockWait, TheEnginesQuestionsUseTheQuestionBox)
{
    start_windows();
    static int reads = 0;
    static int cols = 0;
    reads = 0;
    mask_hooks.read_key = [] {
        if (reads++ == 0)
            cols = levels[current_level].cols;
        if (key_queued() == 0) {
            ADD_FAILURE() << "the question wants a key but the script has none left";
            return key_escape;
        }
        return __key_pop();
    };
    key_push_code(key_return);
    EXPECT_EQ('J', __isam_ask("DELETE: Datensatz in Indexdatei LAGER.I1 ist gesperrt. ",
                              "Zugriff erneut versuchen ?"));
    EXPECT_EQ(1, reads);
    EXPECT_EQ(57, cols) << "55 characters of the first line and the frame";
    key_push_code(key_escape);
    EXPECT_EQ('N', __isam_ask("Neu aufbauen ?", ""));
}

} // namespace
