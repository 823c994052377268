#pragma once
// How often a text occurs in another (a trace, say).
#include <cstddef>
#include <string>

namespace test_support {

inline int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace test_support
