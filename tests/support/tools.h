#pragma once
// The programs the tests start, each by the path where the Debian package
// that scripts/deps installs puts it, never the first one on PATH: that may
// be another build (a version manager's python3 starts slowly and lacks
// python3-dbfread) or a stand-in that reads files differently.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// python3 with the modules csv and dbfread (python3, python3-dbfread).
inline const std::string python3 = "/usr/bin/python3";

// The tools by name: where their Debian package puts them, and the package
// that scripts/deps installs (named when one is missing).
struct installed_tool {
    const char* name;
    const char* path;
    const char* package;
};
inline constexpr installed_tool installed_tools[] = {
    {"pdftotext", "/usr/bin/pdftotext", "poppler-utils"},
    {"pdfinfo", "/usr/bin/pdfinfo", "poppler-utils"},
    {"pdftoppm", "/usr/bin/pdftoppm", "poppler-utils"},
    {"pdfimages", "/usr/bin/pdfimages", "poppler-utils"},
    {"cjpeg", "/usr/bin/cjpeg", "libjpeg-turbo-progs"},
    {"djpeg", "/usr/bin/djpeg", "libjpeg-turbo-progs"},
    {"convert", "/usr/bin/convert", "imagemagick"},
    {"python3", "/usr/bin/python3", "python3"},
    {"Xvfb", "/usr/bin/Xvfb", "xvfb"},
    {"openbox", "/usr/bin/openbox", "openbox"},
    {"xprop", "/usr/bin/xprop", "x11-utils"},
    {"xdotool", "/usr/bin/xdotool", "xdotool"},
    {"bindfs", "/usr/bin/bindfs", "bindfs"},
    {"fusermount", "/usr/bin/fusermount", "fuse"},
};

// The path of the tool named; a name not listed fails the test that asks.
inline std::string tool_path(std::string_view name)
{
    for (const installed_tool& tool : installed_tools)
        if (name == tool.name)
            return tool.path;
    ADD_FAILURE() << "no installed path is known for the tool " << name;
    return std::string(name);
}

// True when the tool named is installed; otherwise the test fails, naming
// the package that brings it (a missing tool is never a skipped test).
inline bool tool_installed(std::string_view name)
{
    for (const installed_tool& tool : installed_tools)
        if (name == tool.name) {
            if (::access(tool.path, X_OK) == 0)
                return true;
            ADD_FAILURE() << tool.path << " is missing: the Debian package " << tool.package
                          << " brings it (scripts/deps installs it)";
            return false;
        }
    ADD_FAILURE() << "no installed path is known for the tool " << name;
    return false;
}

// LibreOffice's soffice (libreoffice-calc-nogui): the link Debian puts on
// /usr/bin, else the program in its installation; "" when neither is there.
inline std::string soffice_path()
{
    for (const char* path : {"/usr/bin/soffice", "/usr/lib/libreoffice/program/soffice"})
        if (::access(path, X_OK) == 0)
            return path;
    return "";
}

// Runs the tool named by argv[0] (tool_path) with the rest as its arguments,
// no shell, and returns what it wrote to its standard output; exit_code gets
// its exit code (-1 when it did not end by itself).
inline std::string run_tool(std::vector<std::string> argv, int* exit_code = nullptr)
{
    if (argv.empty()) {
        ADD_FAILURE() << "no tool named";
        return {};
    }
    if (argv[0].empty() || argv[0][0] != '/')
        argv[0] = tool_path(argv[0]);
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], 1);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (exit_code)
        *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// A Python script given as text, run by python3 with the arguments; its
// standard output, exit_code as for run_tool.
inline std::string run_python(const std::string& script, std::vector<std::string> args, int* exit_code = nullptr)
{
    args.insert(args.begin(), {python3, "-c", script});
    return run_tool(args, exit_code);
}

} // namespace test_support
