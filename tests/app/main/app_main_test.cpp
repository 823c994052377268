// The whole program, started through the runtime's entry as main() starts
// it, offscreen in a fresh working folder. A driver window answers the
// program's questions by their titles and chooses "Ende" on the main menu
// when it is shown; each run happens in a child process, since the program
// ends its process. A watchdog ends a run that hangs, which fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dispatch/app_dispatch.h"
#include "app/main/app_main.h"
#include "db/db_statement.h"
#include "mask/mask_state.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/screen.h"
#include "plat/system_info.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "plat/window_capture.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/status_pair.h"
#include "runtime/sys_entry.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;

// What the driver of a run does.
struct run_plan {
    // The main-menu items chosen in turn, by item numbers along the path
    // ({3, 1} is "Abrechnung" / "erstellen"); "E&nde" (7) after
    // them, as often as the menu comes back.
    std::vector<std::vector<int>> walk;
    std::string argument;  // the command line after the program name
    bool accept_upgrade = true;
    bool refuse_first_end = false;
    std::string screenshot;  // saved when the main menu is first shown
    // Top-level items chosen by keyboard instead (Alt with their letter,
    // then Return), "E&nde" by Alt+N after them.
    std::string keyboard_letters;
    bool keyboard = false;
    bool add_person = false;           // records a person when the menu is first shown
    std::string screen_config;         // offscreen screen of this size (a Qt configuration file)
    // When set: pictures of the screen saved as looks + what + ".png" at
    // each question's first showing and at the first menu (see look()).
    std::string looks;
};

run_plan plan;
std::ofstream trace;
plat::Window answered = plat::no_window;
int menu_pushes = 0;
int ends_refused = 0;
// A walked command shows its message before the menu may be used again.
bool awaiting_message = false;

void push(std::initializer_list<int> keys)
{
    for (int k : keys)
        wolm::key_push_code(k);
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

// A picture of the main window with every window over it, saved for a look;
// the trace tells its size and the most rows in a row that are mostly black
// (more than a line's one: an area nobody painted).
void look(const std::string& what)
{
    static std::set<std::string> taken;
    if (plan.looks.empty() || !taken.insert(what).second)
        return;
    plat::test::pump_until_idle();
    plat::pixel_image shot;
    if (!plat::capture_window(wolm::levels[0].window, shot))
        return;
    plat::save_image_png(shot, (plan.looks + what + ".png").c_str());
    int band = 0, widest = 0;
    for (int y = 0; y < shot.height; ++y) {
        int black = 0;
        for (int x = 0; x < shot.width; ++x)
            black += shot.at(x, y) == 0 ? 1 : 0;
        band = black * 2 > shot.width ? band + 1 : 0;
        widest = std::max(widest, band);
    }
    trace << "look:" << what << " " << shot.width << "x" << shot.height << " black_band:" << widest << std::endl;
}

// A question's title as part of a file name ("message" for a blank one).
std::string slug(const std::string& title)
{
    std::string s;
    for (char c : title)
        if (std::isalnum(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!s.empty() && s.back() != '_')
            s += '_';
    while (!s.empty() && s.back() == '_')
        s.pop_back();
    return s.empty() ? "message" : s;
}

void tick()
{
    if (wolm::current_level > 0) {
        const plat::Window w = wolm::levels[wolm::current_level].window;
        // A question is answered once, when its dialogue waits for a key:
        // a key pressed while it is still laid out would go to the window
        // under it. It is pictured then too, fully drawn.
        if (w == answered || !program_script::idle() || wolm::awaiting_input != 1)
            return;
        if (!plan.looks.empty())
            look(slug(plat::window_title(w)));
        answered = w;
        const std::string title = plat::window_title(w);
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
    // "Belege" shows the navigator on the start screen's level.
    if (awaiting_message && qz4::current_mask == qz4::m37_index && wolm::awaiting_input == 1 &&
        wolm::key_queue.main.count == 0) {
        trace << "mask:M37" << std::endl;
        awaiting_message = false;
    }
    if (!wolm::menu_is_shown(0) || wolm::key_queue.main.count > 0 || awaiting_message || menu_pushes >= 12)
        return;
    if (menu_pushes == 0) {
        trace << "planted:" << (std::getenv("VESTRANA_PLANTED") != nullptr ? "loaded" : "none") << std::endl;
        const plat::Window main = wolm::levels[0].window;
        plat::test::pump_until_idle();  // the window settles with its menu bar
        const plat::rect r = plat::window_rect(main);
        const plat::rect f = plat::frame_margins(main);
        const plat::screen_metrics m = plat::screen();
        look("start");
        trace << "window:" << r.left - f.left << "," << r.top - f.top << "," << r.right + f.right << ","
              << r.bottom + f.bottom << " size:" << r.width() << "x" << r.height() << " work:" << m.work_left << ","
              << m.work_top << "," << m.work_right << "," << m.work_bottom << " frame:" << f.left << "," << f.top
              << "," << f.right << "," << f.bottom << std::endl;
        if (plan.add_person) {
            qz4::app_init_record(qz4::dd_bempf);
            wolm::__db_write(1, qz4::dd_bempf);
            trace << "person:" << wolm::status_pair.code << std::endl;
        }
        if (!plan.screenshot.empty())
            plat::test::save_png(wolm::levels[0].window, plan.screenshot);
        if (plan.refuse_first_end) {
            wolm::event_handlers[wolm::event_before_end] = before_end;
            wolm::event_arguments[wolm::event_before_end] = 1;
        }
    }
    const std::size_t step = static_cast<std::size_t>(menu_pushes++);
    if (plan.keyboard) {
        // Alt with the item's letter highlights it in the bar; Return chooses it.
        const char letter = step < plan.keyboard_letters.size() ? plan.keyboard_letters[step] : 'n';
        trace << "keys:Alt+" << letter << std::endl;
        awaiting_message = step < plan.keyboard_letters.size();
        const plat::Window main = wolm::levels[0].window;
        plat::activate_window(main);  // the user types into the program's window
        plat::test::pump_until_idle();
        plat::test::key(std::toupper(letter), plat::mod_alt, std::string(1, letter), main);
        plat::test::key(plat::vk::ret, 0, "\r", main);
        return;
    }
    const std::vector<int> path = step < plan.walk.size() ? plan.walk[step] : std::vector<int>{7};
    trace << "menu:" << path_text(path) << std::endl;
    awaiting_message = step < plan.walk.size();
    push({menu_item_key(path)});
}

// Runs the program in folder; returns only when the program's main routine
// returned (exit code 7 then tells it from an END).
void run_program(const std::string& folder)
{
    if (!plan.screen_config.empty())
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + plan.screen_config).c_str(), 1);
    program_driver::run(folder, plan.argument, trace, tick);
}

using program_driver::read_file_bytes;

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

unsigned mode_of(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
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
    std::string trace_text() const { return read_file_bytes(dir.file("trace.txt")); }
    void seed_upgraded() const
    {
        std::ofstream(dir.file("qz4.ini")) << "[Sonstige Parameter]\r\nVersion_1_03=OK\r\n";
    }
};

TEST_F(AppMain, FirstStartMakesEverythingAndTheSecondOnlyOpens)
{
    plan.screenshot = test_support::output_dir() + "/app_main_m1.png";
    fs::remove(plan.screenshot);
    plan.add_person = true;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string first = trace_text();
    // An empty folder holds no data to upgrade: no upgrade question, whose
    // "Nein" would end the program.
    EXPECT_EQ(count_of(first, "ask:Neue Version 1.03"), 0) << first;
    // A fresh data folder holds nothing to back up yet.
    EXPECT_EQ(count_of(first, "ask:Datensicherung"), 0) << first;
    EXPECT_EQ(count_of(first, "person:0"), 1) << first;
    // The empty code tables start the general set-up: its notice, the
    // price-data question (RETURN: "Nein", which has the focus) and its
    // closing notice, before the start screen's menu.
    EXPECT_EQ(first.find("ask: \nask:Datenimport Preisdaten\nask: \n"), 0u) << first;
    EXPECT_EQ(count_of(first, "ask:Datenimport Preisdaten"), 1) << first;
    // Every command of the menu opens its mask now, so the run goes from
    // the start screen straight to "Ende".
    const std::size_t walked = first.find("menu:7\n");
    EXPECT_NE(walked, std::string::npos) << first;
    EXPECT_EQ(count_of(first, "returned"), 0) << first;
    const std::string data = dir.file("Dateien");
    EXPECT_EQ(files_ending(data, ".wlm"), 31);
    EXPECT_EQ(files_ending(data, ".i1"), 31);
    EXPECT_EQ(files_ending(data, ".dbf"), 30);  // PREISZ keeps the engine's own record layout
    EXPECT_TRUE(fs::is_regular_file(data + "/preisz"));
    EXPECT_NE(read_file_bytes(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(data + "/Export/Abrechnung_temp.csv"));
    EXPECT_GT(fs::file_size(plan.screenshot), 0u);
    // Everything beneath the data folder is personal: the folders and the
    // settings files are the owner's only.
    const std::string user = plat::user_name();
    for (const std::string folder : {"", "/Dateisicherung", "/SCAN", "/SCAN/Vertraege", "/SCAN/Bescheide",
                                     "/SCAN/AU-Images", "/SCAN_Eingang", "/DOK_Archiv", "/Temp", "/Export"})
        EXPECT_EQ(mode_of(data + folder), 0700u) << folder;
    EXPECT_EQ(mode_of(data + "/" + user), 0700u) << user;
    EXPECT_EQ(mode_of(dir.file("qz4.ini")), 0600u);

    fs::remove(dir.file("trace.txt"));
    const ino_t abr = inode_of(data + "/abr.dbf");
    plan.screenshot.clear();
    plan.walk.clear();
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string second = trace_text();
    EXPECT_EQ(count_of(second, "Neue Version"), 0) << second;
    EXPECT_EQ(count_of(second, "Datenimport Preisdaten"), 0) << second;  // the code tables are filled
    // Now a person is recorded and nothing was backed up.
    EXPECT_EQ(count_of(second, "ask:Datensicherung"), 1) << second;
    EXPECT_GE(count_of(second, "menu:7"), 1) << second;
    EXPECT_EQ(inode_of(data + "/abr.dbf"), abr);
}

// Top-level items without a submenu chosen by keyboard: Alt+L highlights
// "Be&lege" and Return runs it (the navigator M37 opens); Alt+N and Return
// run "E&nde" from there.
TEST_F(AppMain, MenuItemsWithoutSubmenuAreChosenByKeyboard)
{
    seed_upgraded();
    plan.keyboard = true;
    plan.keyboard_letters = "l";
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("keys:Alt+l\nmask:M37\nkeys:Alt+n\n"), std::string::npos) << t;
    EXPECT_EQ(count_of(t, "returned"), 0) << t;
}

// The window on a 1024 x 768 screen: inside the screen at every start. The
// first start fits the design's size to the screen; from then on the window
// starts with the size it ended with, so it never grows.
TEST_F(AppMain, MainWindowStaysInsideTheScreenAndKeepsItsSizeOverStarts)
{
    seed_upgraded();
    plan.screen_config = dir.file("screen.json");
    std::ofstream(plan.screen_config)
        << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})";
    std::vector<std::string> windows;
    std::vector<std::pair<int, int>> sizes;
    for (int start = 0; start < 3; ++start) {
        fs::remove(dir.file("trace.txt"));
        EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
        const std::string t = trace_text();
        const std::size_t at = t.find("window:");
        ASSERT_NE(at, std::string::npos) << t;
        const std::string line = t.substr(at, t.find('\n', at) - at);
        int left = 0, top = 0, right = 0, bottom = 0, w = 0, h = 0, wl = 0, wt = 0, wr = 0, wb = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "window:%d,%d,%d,%d size:%dx%d work:%d,%d,%d,%d", &left, &top, &right,
                              &bottom, &w, &h, &wl, &wt, &wr, &wb),
                  10)
            << line;
        EXPECT_EQ(wr - wl, 1024) << line;
        EXPECT_GE(left, wl) << line;
        EXPECT_GE(top, wt) << line;
        EXPECT_LE(right, wr) << line;
        EXPECT_LE(bottom, wb) << line;
        windows.push_back(line.substr(line.find(" size:")));
        sizes.push_back({w, h});
    }
    EXPECT_LE(sizes[1].first, sizes[0].first);
    EXPECT_LE(sizes[1].second, sizes[0].second);
    EXPECT_EQ(windows[1], windows[2]);
}

// What a new user sees on a 1280 x 1024 and an 800 x 600 screen: the first
// start's notice on an empty folder (the general set-up comes), the start screen with the key bar,
// and, after an index file was lost, the engine's repair question with the
// status strip below. No picture has a black area.
TEST_F(AppMain, LooksOnALargeAndASmallScreen)
{
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{800, 600}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        const std::string folder = dir.file(size);
        fs::create_directories(folder);
        plan = run_plan{};
        plan.screen_config = dir.file(size + ".json");
        std::ofstream(plan.screen_config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": )" << w
                                          << R"(, "height": )" << h << R"(, "logicalDpi": 96}]})";
        plan.looks = test_support::output_dir() + "/look_" + size + "_";
        EXPECT_EXIT(run_program(folder), ::testing::ExitedWithCode(0), "");
        ASSERT_TRUE(fs::remove(folder + "/Dateien/abr.i1"));
        EXPECT_EXIT(run_program(folder), ::testing::ExitedWithCode(0), "");
        const std::string t = read_file_bytes(folder + "/trace.txt");
        for (const char* what : {"message", "start", "achtung"}) {
            const std::size_t at = t.find(std::string("look:") + what + " ");
            ASSERT_NE(at, std::string::npos) << what << "\n" << t;
            const std::string line = t.substr(at, t.find('\n', at) - at);
            EXPECT_TRUE(line.ends_with(" black_band:0") || line.ends_with(" black_band:1")) << line;
        }
        EXPECT_EQ(count_of(t, "ask:Achtung"), 1) << t;
    }
}

TEST_F(AppMain, RefusedUpgradeEndsBeforeAnyFileIsOpened)
{
    // A data folder with data of an earlier version.
    fs::create_directories(dir.file("Dateien"));
    std::ofstream(dir.file("Dateien/abr.dbf")) << "x";
    plan.accept_upgrade = false;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(count_of(trace_text(), "ask:Neue Version 1.03"), 1);
    EXPECT_EQ(files_ending(dir.file("Dateien"), ".wlm"), 0);
    EXPECT_EQ(read_file_bytes(dir.file("qz4.ini")).find("Version_1_03"), std::string::npos);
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
    EXPECT_EQ(read_file_bytes(dir.file("Dateien/Dateisicherung/Version_1_02/abrp.dbf")), old);
    const std::string now = read_file_bytes(dir.file("Dateien/abrp.dbf"));
    EXPECT_GT(now.size(), old.size());
    EXPECT_NE(read_file_bytes(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
}

TEST_F(AppMain, HandOverFileOutsideThePrivateFolderIsNeitherLoadedNorDeleted)
{
    seed_upgraded();
    const std::string planted = dir.file("planted.env");
    std::ofstream(planted) << "VESTRANA_PLANTED=1\n";
    plan.argument = "-wolmenv=" + planted;
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(planted));
    EXPECT_EQ(read_file_bytes(planted), "VESTRANA_PLANTED=1\n");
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
    EXPECT_TRUE(test_support::wait_until([&] { return fs::exists(header); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended without being asked to";
    // A log-out (or kill) ends it as closing its window does: the settings
    // are written and the process ends normally.
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(read_file_bytes(dir.file("qz4.ini")).find("pixel_x="), std::string::npos) << read_file_bytes(dir.file("qz4.ini"));
    // An empty folder has nothing to upgrade: the data files were made, and
    // the general set-up's notice was the first question.
    EXPECT_TRUE(fs::exists(dir.file("Dateien/abr.dbf")));
}

} // namespace
