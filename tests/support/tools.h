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

// The path of the tool: poppler-utils' pdftotext, pdfinfo, pdftoppm and pdfimages,
// libjpeg-turbo-progs' cjpeg and djpeg, imagemagick's convert, python3.
// A name not listed here fails the test that asks.
inline std::string tool_path(std::string_view name)
{
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdfimages", "cjpeg", "djpeg", "convert", "python3"})
        if (name == tool)
            return std::string("/usr/bin/") + tool;
    ADD_FAILURE() << "no installed path is known for the tool " << name;
    return std::string(name);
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
