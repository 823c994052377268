// startup_bench: how long the real program takes from its start until its
// main window appears, on a virtual display of its own (Xvfb), as the user
// starts it, beside a bare Qt program (startup_peer: a main window with a
// menu bar and a status bar, built with this bench) started the same way.
// The two are started in interleaved pairs, the order turning from pair to
// pair; each start waits for the first top-level window the process maps
// (its main window: the X server's map event, no polling) and notes the
// time since the process was started. For the real program it waits on
// until that window shows its content (its row of function-key icons drawn:
// at least three colours in a row of pixels across it) and then ends it.
//
// Each timed start of the real program is its second start in a folder
// whose data folder is empty: a first start in a fresh empty folder, not
// timed, runs until its first question shows in a window of its own (the
// first start's work done, its settings written) and is ended; the timed
// start follows in that folder. Before the pairs each program is started
// once, not timed, so that every timed start finds its files in the
// system's cache. Prints every pair and, per program, the median, the
// shortest and the longest time to the main window mapped and the
// processor time its threads had used when the bench saw the map (less
// disturbed by a busy machine than the wall clock, a little late by the
// bench's own wake-up), and the median of the pairs' ratios (real program /
// bare Qt). Run by hand:
//
//   startup_bench [--pairs=N] [--program=FILE] [--peer=FILE] [--folder=FOLDER] [--display=:N] [--silent-print-server]
//
//   --pairs    pairs of starts (default 30)
//   --program  the program file (default: vestrana in the build folder
//              above this bench)
//   --peer     the bare Qt program (default: startup_peer beside this bench)
//   --folder   start the real program every time in this working folder
//              (its data and settings as they are; a folder of years of
//              receipts, say) instead of the second start in an empty one
//   --display  use this X display instead of starting Xvfb
//   --silent-print-server
//              the programs' print server (CUPS_SERVER) is one that takes
//              the connection and never answers, as an unreachable network
//              print server behaves; without it the machine's own (none
//              runs here: a connection is refused at once)
//
// The time includes loading the program and its libraries. A start that
// shows no window within 60 s counts as failed (exit status 1).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr int window_limit_s = 60;

std::string option(int argc, char** argv, const char* name, const std::string& fallback)
{
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0)
            return argv[i] + n;
    return fallback;
}

// Starts Xvfb on a free display; its number in *display, its process id as
// the result (-1 when it did not start).
pid_t start_xvfb(std::string* display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fds[1]);
    char number[32] = {};
    std::size_t got = 0;
    while (got < sizeof number - 1) {
        const ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
        if (std::strchr(number, '\n'))
            break;
    }
    close(fds[0]);
    if (got == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    *display = ":" + std::string(number, std::strcspn(number, "\n"));
    return pid;
}

// A print server that takes connections and never answers: its
// "host:port" for CUPS_SERVER, empty when no socket could be made. The
// socket stays open for the bench's whole run.
std::string silent_print_server()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 512) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return {};
    return "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

// Starts the program in folder on display: its process id.
pid_t start_program(const std::string& program, const std::string& folder, const std::string& display)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            std::_Exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    return pid;
}

// Waits for the first top-level window that is mapped and no pop-up (menus
// and tool tips are mapped with override-redirect): the window, or None.
Window wait_for_window(Display* x, clock_type::time_point until)
{
    const int fd = ConnectionNumber(x);
    for (;;) {
        while (XPending(x) > 0) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect)
                return e.xmap.window;
        }
        const auto left = until - clock_type::now();
        if (left <= clock_type::duration::zero())
            return None;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval tv{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
}

// The distinct colours of the row of pixels at y across the window.
std::size_t colours_in_row(Display* x, Window w, int y)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable || y >= a.height)
        return 0;
    XImage* row = XGetImage(x, w, 0, y, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
    if (row == nullptr)
        return 0;
    std::vector<unsigned long> seen;
    for (int i = 0; i < a.width && seen.size() < 3; ++i) {
        const unsigned long p = XGetPixel(row, i, 0);
        if (std::find(seen.begin(), seen.end(), p) == seen.end())
            seen.push_back(p);
    }
    XDestroyImage(row);
    return seen.size();
}

// Waits until the window shows its content: true when it did in time. The
// look costs the display a row of pixels every millisecond.
bool wait_for_content(Display* x, Window w, clock_type::time_point until)
{
    constexpr int icon_row = 30;
    while (clock_type::now() < until) {
        if (colours_in_row(x, w, icon_row) >= 3)
            return true;
        usleep(1000);
    }
    return false;
}

void end_program(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Processor time in ms the process's threads have used so far (their
// scheduler's counts, in nanoseconds), or -1 when it cannot be read.
double processor_ms(pid_t pid)
{
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    bool read = false;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        if (FILE* f = std::fopen((task.path() / "schedstat").c_str(), "r")) {
            unsigned long long on_cpu = 0;
            if (std::fscanf(f, "%llu", &on_cpu) == 1) {
                ns += static_cast<double>(on_cpu);
                read = true;
            }
            std::fclose(f);
        }
    }
    return read ? ns / 1e6 : -1;
}

struct start_times {
    bool mapped = false;
    double mapped_ms = 0;
    double mapped_cpu_ms = -1;  // processor time when the map was seen
    bool shown = false;       // the real program only: its content drawn
    double shown_ms = 0;
    bool asked = false;       // the real program only: its first question shown
};

// Starts file in folder, waits for its main window to be mapped and, with
// look, until it shows its content and (with question) its first question;
// then ends it.
start_times timed_start(Display* x, const std::string& file, const std::string& folder, const std::string& display,
                        bool look, bool question)
{
    start_times t;
    XSync(x, True);  // nothing of the last start is left to count
    const auto started = clock_type::now();
    const pid_t pid = start_program(file, folder, display);
    const auto until = started + std::chrono::seconds(window_limit_s);
    const auto since = [&] { return std::chrono::duration<double, std::milli>(clock_type::now() - started).count(); };
    const Window w = wait_for_window(x, until);
    t.mapped_ms = since();
    t.mapped_cpu_ms = processor_ms(pid);
    t.mapped = w != None;
    if (t.mapped && look) {
        t.shown = wait_for_content(x, w, until);
        t.shown_ms = since();
        t.asked = t.shown && question && wait_for_window(x, until) != None;
    }
    end_program(pid);
    return t;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void summary(const char* what, std::vector<double> v)
{
    if (v.empty())
        return;
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.1f ms, shortest %.1f ms, longest %.1f ms over %zu starts\n", what, median(v), v.front(),
                v.back(), v.size());
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = std::max(1, std::atoi(option(argc, argv, "--pairs=", "30").c_str()));
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const std::string program = fs::absolute(option(argc, argv, "--program=", (here / ".." / "vestrana").string()));
    const std::string peer = fs::absolute(option(argc, argv, "--peer=", (here / "startup_peer").string()));
    const std::string folder = option(argc, argv, "--folder=", "");
    std::string display = option(argc, argv, "--display=", "");
    if (option(argc, argv, "--silent-print-server", "-") != "-") {
        const std::string server = silent_print_server();
        if (server.empty()) {
            std::fprintf(stderr, "no silent print server\n");
            return 1;
        }
        setenv("CUPS_SERVER", server.c_str(), 1);
    }
    for (const std::string& file : {program, peer})
        if (!fs::exists(file)) {
            std::fprintf(stderr, "no program file %s\n", file.c_str());
            return 1;
        }
    pid_t xvfb = -1;
    if (display.empty()) {
        xvfb = start_xvfb(&display);
        if (xvfb < 0) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
    }
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        std::fprintf(stderr, "display %s cannot be opened\n", display.c_str());
        return 1;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True);

    std::printf("program %s beside %s on display %s, %s%s\n", program.c_str(), peer.c_str(), display.c_str(),
                folder.empty() ? "each a second start in an empty folder" : ("in " + folder).c_str(),
                getenv("CUPS_SERVER") ? (std::string(", print server ") + getenv("CUPS_SERVER")).c_str() : "");
    const fs::path scratch = fs::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
    int status = 0;
    // The files of both programs into the system's cache.
    fs::create_directories(scratch / "0");
    timed_start(x, program, (scratch / "0").string(), display, true, true);
    timed_start(x, peer, scratch.string(), display, false, false);
    fs::remove_all(scratch / "0");

    std::vector<double> program_ms, peer_ms, shown_ms, ratios, program_cpu, peer_cpu, cpu_ratios;
    for (int r = 1; r <= pairs; ++r) {
        const fs::path fresh = scratch / std::to_string(r);
        const std::string where = folder.empty() ? fresh.string() : fs::absolute(folder).string();
        if (folder.empty()) {
            fs::create_directories(fresh);
            const start_times first = timed_start(x, program, where, display, true, true);
            if (!first.asked)
                std::printf("pair %d: the first start asked no question within %d s\n", r, window_limit_s);
        }
        start_times real, bare;
        if (r % 2) {
            real = timed_start(x, program, where, display, true, false);
            bare = timed_start(x, peer, scratch.string(), display, false, false);
        } else {
            bare = timed_start(x, peer, scratch.string(), display, false, false);
            real = timed_start(x, program, where, display, true, false);
        }
        if (folder.empty())
            fs::remove_all(fresh);
        if (!real.shown || !bare.mapped) {
            std::printf("pair %d: %s showed no window within %d s\n", r, real.shown ? "the peer" : "the program",
                        window_limit_s);
            status = 1;
            continue;
        }
        program_ms.push_back(real.mapped_ms);
        shown_ms.push_back(real.shown_ms);
        peer_ms.push_back(bare.mapped_ms);
        ratios.push_back(real.mapped_ms / bare.mapped_ms);
        std::printf("pair %d (%s first): program mapped after %.1f ms (shown after %.1f ms), bare Qt mapped after "
                    "%.1f ms, ratio %.2f",
                    r, r % 2 ? "program" : "bare Qt", real.mapped_ms, real.shown_ms, bare.mapped_ms, ratios.back());
        if (real.mapped_cpu_ms > 0 && bare.mapped_cpu_ms > 0) {
            program_cpu.push_back(real.mapped_cpu_ms);
            peer_cpu.push_back(bare.mapped_cpu_ms);
            cpu_ratios.push_back(real.mapped_cpu_ms / bare.mapped_cpu_ms);
            std::printf("; processor time at the map %.1f and %.1f ms, ratio %.2f", real.mapped_cpu_ms,
                        bare.mapped_cpu_ms, cpu_ratios.back());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    fs::remove_all(scratch);
    XCloseDisplay(x);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    summary("program: main window mapped", program_ms);
    summary("program: main window shown", shown_ms);
    summary("bare Qt: main window mapped", peer_ms);
    summary("program: processor time at the map", program_cpu);
    summary("bare Qt: processor time at the map", peer_cpu);
    if (!ratios.empty())
        std::printf("mapped, program / bare Qt: median of the pairs' ratios %.2f, ratio of the medians %.2f\n",
                    median(ratios), median(program_ms) / median(peer_ms));
    if (!cpu_ratios.empty())
        std::printf("processor time at the map, program / bare Qt: median of the pairs' ratios %.2f, ratio of the "
                    "medians %.2f\n",
                    median(cpu_ratios), median(program_cpu) / median(peer_cpu));
    return status;
}
