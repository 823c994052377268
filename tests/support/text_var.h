#pragma once
// A string variable of fixed capacity, as the generated code declares one.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace test_support {

struct text_var {
    std::vector<char> buffer;
    wolm::str_obj s;
    explicit text_var(int capacity, const std::string& text = "") : buffer(capacity + 1, '\0')
    {
        s.capacity = capacity;
        s.data = buffer.data();
        s.len = static_cast<int32_t>(text.size());
        text.copy(s.data, text.size());
    }
    std::string text() const { return std::string(s.data, s.len); }
};

} // namespace test_support
