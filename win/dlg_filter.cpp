// The filter list of the file dialog.
#include "win/dlg_filter.h"

#include <string>

namespace wolm {

int __win_filter_list(std::string_view list, std::vector<plat::file_filter>& filters)
{
    filters.clear();
    while (!list.empty() && list.back() == ' ')
        list.remove_suffix(1);
    if (!list.empty() && list.back() == '|')
        list.remove_suffix(1);

    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = list.find('|', start);
        parts.emplace_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (parts.size() % 2 != 0)
        return -2;

    // Parts are paired by position, so an empty description keeps its
    // pattern and never takes the next pair's.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string& description = parts[i];
        const std::string& pattern = parts[i + 1];
        if (pattern.empty())
            continue;
        plat::file_filter f;
        f.patterns = pattern;
        if (description.empty())
            f.description = "(" + pattern + ")";
        else if (description.find('(') == std::string::npos)
            f.description = description + " (" + pattern + ")";
        else
            f.description = description;
        filters.push_back(f);
    }
    return filters.empty() ? -2 : 0;
}

} // namespace wolm
