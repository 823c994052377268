// The whole program, started through the runtime's entry as main() starts
// it, offscreen in a fresh working folder. A driver window answers the
// program's questions by their titles and chooses "Ende" on the main menu
// when it is shown; each run happens in a child process, since the program
// ends its process. A watchdog ends a run that hangs, which fails the test.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/app_main.h"
#include "plat/msg.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/sys_entry.h"
#include "tests/app/program_driver.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;

// What the driver of a run does.
struct run_plan {
    // The main-menu items chosen in turn, by item numbers along the path
    // ({1, 1} is "Stammdaten" / "Anspruchsberechtigte"); "E&nde" (7) after
    // them, as often as the menu comes back.
    std::vector<std::vector<int>> walk;
    std::string argument;  // the command line after the program name
    bool accept_upgrade = true;
    bool refuse_first_end = false;
    std::string screenshot;  // saved when the main menu is first shown
};

run_plan plan;
std::ofstream trace;
plat::Window answered = plat::no_window;
int answered_ticks = 0;
int menu_pushes = 0;
int ends_refused = 0;
// A walked command shows its message before the menu may be used again.
bool awaiting_message = false;

void push(std::initializer_list<int> keys)
{
    for (int k : keys)
        wolm::__key_push_code(k);
}

void before_end(int)
{
    if (ends_refused == 0) {
        ++ends_refused;
        trace << "refused" << std::endl;
        wolm::event_result = 0.0;
    }
}

using program_driver::menu_item_key;

std::string path_text(const std::vector<int>& path)
{
    std::string text;
    for (int n : path)
        text += (text.empty() ? "" : ".") + std::to_string(n);
    return text;
}

void tick()
{
    if (wolm::current_level > 0) {
        const plat::Window w = wolm::win_level.window[wolm::current_level];
        // A dialogue still open a second after its answer lost the keys
        // (a busy machine can be slower than the dialogue's start): answer
        // it again.
        if (w == answered && (++answered_ticks < 20 || wolm::key_queue.main.count > 0))
            return;
        const bool again = w == answered;
        answered = w;
        answered_ticks = 0;
        const std::string title = plat::window_title(w);
        if (!again)
            trace << "ask:" << title << std::endl;
        awaiting_message = false;
        if (title == "Neue Version 1.03")
            plan.accept_upgrade ? push({wolm::key_left, wolm::key_return}) : push({wolm::key_return});
        else if (title == "Datensicherung")
            push({wolm::key_right, wolm::key_return});  // "Nein"
        else
            push({wolm::key_return});
        return;
    }
    if (!wolm::__menu_is_shown(0) || wolm::key_queue.main.count > 0 || awaiting_message || menu_pushes >= 12)
        return;
    if (menu_pushes == 0) {
        trace << "planted:" << (std::getenv("VESTRANA_PLANTED") != nullptr ? "loaded" : "none") << std::endl;
        if (!plan.screenshot.empty())
            plat::test::save_png(wolm::win_level.window[0], plan.screenshot);
        if (plan.refuse_first_end) {
            wolm::event_handlers[wolm::event_before_end] = before_end;
            wolm::event_arguments[wolm::event_before_end] = 1;
        }
    }
    const std::size_t step = static_cast<std::size_t>(menu_pushes++);
    const std::vector<int> path = step < plan.walk.size() ? plan.walk[step] : std::vector<int>{7};
    trace << "menu:" << path_text(path) << std::endl;
    awaiting_message = step < plan.walk.size();
    push({menu_item_key(path)});
}

// Runs the program in folder; returns only when the program's main routine
// returned (exit code 7 then tells it from an END).
void run_program(const std::string& folder) { program_driver::run(folder, plan.argument, trace, tick); }

using program_driver::read_all;

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

int files_ending(const std::string& folder, const std::string& suffix)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().string().ends_with(suffix) ? 1 : 0;
    return n;
}

ino_t inode_of(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class AppMain : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // The child is a fork, so it works in this test's folder.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        plan = run_plan{};
    }
    std::string trace_text() const { return read_all(dir.file("trace.txt")); }
    void seed_upgraded() const
    {
        std::ofstream(dir.file("qz4.ini")) << "[Sonstige Parameter]\r\nVersion_1_03=OK\r\n";
    }
};

TEST_F(AppMain, FirstStartMakesEverythingAndTheSecondOnlyOpens)
{
    plan.screenshot = test_support::output_dir() + "/app_main_m1.png";
    fs::remove(plan.screenshot);
    plan.walk = {{2}, {1, 1}, {3, 2}};
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string first = trace_text();
    EXPECT_EQ(count_of(first, "ask:Neue Version 1.03"), 1) << first;
    EXPECT_EQ(count_of(first, "ask:Datensicherung"), 1) << first;
    // The commands one after another, each telling that its mask is not
    // part of this program yet and coming back to the start screen, then
    // "Ende" (chosen again only while the program is already ending).
    const std::size_t walked = first.find("menu:2\n");
    EXPECT_NE(first.find("menu:2\nask: \nmenu:1.1\nask: \nmenu:3.2\nask: \nmenu:7\n"), std::string::npos) << first;
    EXPECT_LT(first.find("ask:Neue Version 1.03"), walked) << first;
    EXPECT_EQ(count_of(first, "returned"), 0) << first;
    const std::string data = dir.file("Dateien");
    EXPECT_EQ(files_ending(data, ".wlm"), 31);
    EXPECT_EQ(files_ending(data, ".i1"), 31);
    EXPECT_EQ(files_ending(data, ".dbf"), 30);  // PREISZ keeps the engine's own record layout
    EXPECT_TRUE(fs::is_regular_file(data + "/preisz"));
    EXPECT_NE(read_all(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(data + "/Export/Abrechnung_temp.csv"));
    EXPECT_GT(fs::file_size(plan.screenshot), 0u);

    fs::remove(dir.file("trace.txt"));
    const ino_t abr = inode_of(data + "/abr.dbf");
    plan.screenshot.clear();
    plan.walk.clear();
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string second = trace_text();
    EXPECT_EQ(count_of(second, "Neue Version"), 0) << second;
    EXPECT_GE(count_of(second, "menu:7"), 1) << second;
    EXPECT_EQ(inode_of(data + "/abr.dbf"), abr);
}

TEST_F(AppMain, RefusedUpgradeEndsBeforeAnyFileIsOpened)
{
    plan.accept_upgrade = false;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(count_of(trace_text(), "ask:Neue Version 1.03"), 1);
    EXPECT_EQ(files_ending(dir.file("Dateien"), ".wlm"), 0);
    EXPECT_EQ(read_all(dir.file("qz4.ini")).find("Version_1_03"), std::string::npos);
}

TEST_F(AppMain, RefusedEndKeepsTheProgramRunning)
{
    seed_upgraded();
    plan.refuse_first_end = true;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(count_of(t, "refused"), 1) << t;
    EXPECT_GE(count_of(t, "menu:7"), 2) << t;
    EXPECT_LT(t.find("refused"), t.rfind("menu:7")) << t;
}

TEST_F(AppMain, DataFileThatCannotBeOpenedEndsTheProgram)
{
    seed_upgraded();
    fs::create_directories(dir.file("Dateien"));
    std::ofstream(dir.file("Dateien/abr.dbf")) << "not a data file of this layout";
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(1), "");
    const std::string t = trace_text();
    EXPECT_EQ(count_of(t, "ask:"), 1) << t;  // the error, waiting for RETURN
    EXPECT_EQ(count_of(t, "menu"), 0) << t;
    EXPECT_FALSE(fs::exists(dir.file("Dateien/bempf.dbf")));
}

TEST_F(AppMain, UpgradeMovesTheOldAbrpAsideAndCreatesItAnew)
{
    // An ABRP data file of the earlier layout: two fields only.
    std::string header(32, '\0');
    header[0] = 3;
    header[8] = 65;  // 32 * 2 + 1
    header[10] = 5;
    std::string field(32, '\0');
    field.replace(0, 6, "BEL_KJ");
    field[11] = 'N';
    field[16] = 4;
    const std::string old = header + field + "\r";
    fs::create_directories(dir.file("Dateien"));
    std::ofstream(dir.file("Dateien/abrp.dbf"), std::ios::binary) << old;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_all(dir.file("Dateien/Dateisicherung/Version_1_02/abrp.dbf")), old);
    const std::string now = read_all(dir.file("Dateien/abrp.dbf"));
    EXPECT_GT(now.size(), old.size());
    EXPECT_NE(read_all(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
}

TEST_F(AppMain, HandOverFileOutsideThePrivateFolderIsNeitherLoadedNorDeleted)
{
    seed_upgraded();
    const std::string planted = dir.file("planted.env");
    std::ofstream(planted) << "VESTRANA_PLANTED=1\n";
    plan.argument = "-wolmenv=" + planted;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(planted));
    EXPECT_EQ(read_all(planted), "VESTRANA_PLANTED=1\n");
    EXPECT_EQ(count_of(trace_text(), "planted:none"), 1) << trace_text();
}

// The program file itself: built beside the test programs' folder, started
// in a fresh folder, it makes its folders and waits at its first question.
TEST_F(AppMain, ProgramFileStartsAndWaitsAtTheFirstQuestion)
{
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "vestrana";
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    fs::create_directories(dir.file("config"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        if (chdir(dir.path().c_str()) == 0)
            execl(program.c_str(), "vestrana", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string header = dir.file("Dateien/Export/Abrechnung_temp.csv");
    for (int i = 0; i < 200 && !fs::exists(header); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fs::exists(header));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended without being asked to";
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    // The question came before any data file.
    EXPECT_FALSE(fs::exists(dir.file("Dateien/abr.dbf")));
}

} // namespace
