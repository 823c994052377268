#pragma once
// PDF files read by poppler's tools: the text of pages as pdftotext lays it
// out, the page count and sizes from pdfinfo, page pictures by pdftoppm.
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_support {

// Runs the program with the arguments (no shell) and returns what it
// wrote to its standard output; exit_code gets its exit code.
inline std::string run_tool(const std::vector<std::string>& argv, int* exit_code = nullptr)
{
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
        ::execvp(args[0], args.data());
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

inline std::string pdf_text(const std::string& pdf, int first = 0, int last = 0)
{
    std::vector<std::string> argv = {"pdftotext", "-layout"};
    if (first > 0)
        argv.insert(argv.end(), {"-f", std::to_string(first), "-l", std::to_string(last)});
    argv.insert(argv.end(), {pdf, "-"});
    return run_tool(argv);
}

// pdfinfo's lines for every page ("Page    2 size: 842 x 595 pts (A4)").
inline std::string pdf_info(const std::string& pdf)
{
    return run_tool({"pdfinfo", "-f", "1", "-l", "99", pdf});
}

inline int pdf_pages(const std::string& pdf)
{
    const std::string info = pdf_info(pdf);
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Page n rendered as a PNG at the resolution into out_prefix + "-n.png"
// (pdftoppm's naming, page numbers padded as it pads them).
inline void pdf_page_png(const std::string& pdf, int page, int dpi, const std::string& out_prefix)
{
    run_tool({"pdftoppm", "-png", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
              std::to_string(page), "-singlefile", pdf, out_prefix});
}

} // namespace test_support
