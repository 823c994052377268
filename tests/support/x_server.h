#pragma once
// An X server of a test's own (Xvfb): started on a free display, and ended
// so that the test never waits on a server that sleeps through its end.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace test_support {

struct x_server {
    pid_t pid = -1;
    std::string display;  // ":N", empty when the server did not start
};

// Starts Xvfb with a screen of width x height x depth; environment holds
// "NAME=value" settings for the server's process alone.
inline x_server start_x_server(const std::string& screen, const std::vector<std::string>& environment = {})
{
    // The server picks a free display and tells its number, then a line
    // end in a write of its own: the pipe stays open here until that line
    // end came, or the server's second write fails and ends it.
    x_server server;
    int fds[2];
    if (::pipe(fds) != 0)
        return server;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.push_back(*e);
    for (const std::string& setting : environment)
        env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    const std::string fd = std::to_string(fds[1]);
    server.pid = ::fork();
    if (server.pid == 0) {
        ::close(fds[0]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
                              "-nolisten", "tcp", nullptr};
        ::execve("/usr/bin/Xvfb", const_cast<char* const*>(argv), env.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (!number.empty())
        server.display = ":" + number;
    return server;
}

// True when the server of the display answers a new client's opening (its
// first reply byte, whatever it says); false when it takes no connection
// or closes it unanswered, as a server does on its way out.
inline bool x_server_answers(const std::string& display)
{
    // The server's socket in the abstract namespace, as clients find it.
    const std::string name = "/tmp/.X11-unix/X" + display.substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The opening: byte order, protocol 11.0, no authorisation.
    const unsigned char opening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    char reply = 0;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                          ::send(fd, opening, sizeof opening, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof opening) &&
                          ::recv(fd, &reply, 1, 0) == 1;
    ::close(fd);
    return answered;
}

// Ends the server and waits for it. An X server acts on SIGTERM the next
// time it wakes from its wait for clients; one that took the signal after
// its last look for it and before that wait sleeps on until a client comes
// or its screen saver's timer runs out, ten minutes on. So the end comes
// as a client until the server is gone: each opening answered woke it once
// more, and one not answered means it is ending. A server that answers on
// has not taken the signal as its end (Xvfb once served on for minutes
// after it): it is sent again before each opening.
inline void end_x_server(const x_server& server)
{
    if (server.pid <= 0)
        return;
    while (::waitpid(server.pid, nullptr, WNOHANG) == 0) {
        ::kill(server.pid, SIGTERM);
        if (server.display.empty() || !x_server_answers(server.display)) {
            ::waitpid(server.pid, nullptr, 0);
            return;
        }
    }
}

} // namespace test_support
