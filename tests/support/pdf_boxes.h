#pragma once
// The words of a PDF with their boxes, as poppler's pdftotext -bbox finds
// them: per page its size and every word's box in points from the page's
// top left corner.
#include <string>
#include <vector>

#include "tests/support/pdf_tools.h"

namespace test_support {

struct pdf_word {
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // points
    std::string text;                                     // UTF-8, as pdftotext escapes it
};

struct pdf_page_words {
    double width = 0, height = 0;  // points
    std::vector<pdf_word> words;
};

namespace detail {

// The number of attribute `name` in an element's text, 0 when absent.
inline double pdf_attribute(const std::string& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const std::size_t at = element.find(key);
    return at == std::string::npos ? 0 : std::stod(element.substr(at + key.size()));
}

} // namespace detail

inline std::vector<pdf_page_words> pdf_words(const std::string& pdf)
{
    const std::string html = run_tool({"/usr/bin/pdftotext", "-bbox", pdf, "-"});
    std::vector<pdf_page_words> pages;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::size_t end = html.find('>', at);
        if (end == std::string::npos)
            break;
        const std::string element = html.substr(at, end - at);
        if (element.rfind("<page ", 0) == 0) {
            pages.push_back({detail::pdf_attribute(element, "width"), detail::pdf_attribute(element, "height"), {}});
        } else if (element.rfind("<word ", 0) == 0 && !pages.empty()) {
            const std::size_t close = html.find("</word>", end);
            pdf_word w{detail::pdf_attribute(element, "xMin"), detail::pdf_attribute(element, "yMin"),
                       detail::pdf_attribute(element, "xMax"), detail::pdf_attribute(element, "yMax"),
                       html.substr(end + 1, close == std::string::npos ? 0 : close - end - 1)};
            pages.back().words.push_back(std::move(w));
        }
    }
    return pages;
}

// Points in a millimetre.
constexpr double points_per_mm = 72.0 / 25.4;

// The words of the page that lie closer than `margin_mm` to an edge of it,
// each as "text (x_min, y_min - x_max, y_max)"; empty when none does.
inline std::vector<std::string> words_in_margin(const pdf_page_words& page, double margin_mm)
{
    const double m = margin_mm * points_per_mm;
    std::vector<std::string> out;
    for (const pdf_word& w : page.words)
        if (w.x_min < m || w.y_min < m || w.x_max > page.width - m || w.y_max > page.height - m)
            out.push_back(w.text + " (" + std::to_string(w.x_min) + ", " + std::to_string(w.y_min) + " - " +
                          std::to_string(w.x_max) + ", " + std::to_string(w.y_max) + ")");
    return out;
}

} // namespace test_support
