#pragma once
// PDF files read by poppler's tools: the text of pages as pdftotext lays it
// out, the page count and sizes from pdfinfo, page pictures by pdftoppm.
#include <string>
#include <vector>

#include "tests/support/tools.h"

namespace test_support {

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
