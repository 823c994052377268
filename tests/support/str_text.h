#pragma once
// The text a string value holds.
#include <cstddef>
#include <string>

#include "runtime/str_obj.h"

namespace test_support {

inline std::string text_of(const wolm::str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

} // namespace test_support
