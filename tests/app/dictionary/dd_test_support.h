#pragma once
// Helpers shared by the data dictionary's tests: record variables set and
// read as plain text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/dictionary/data_dictionary.h"

namespace dd_test {

// Sets field i of file n to text; the variable keeps its width, so text must
// have exactly that many characters.
inline void set_var(int n, int i, const std::string& text)
{
    wolm::str_obj* v = qz4::dd_record_vars(n)[i];
    ASSERT_EQ(static_cast<size_t>(v->len), text.size()) << qz4::dd_field_desc(n, i);
    std::memcpy(v->data, text.data(), text.size());
}

inline std::string var(int n, int i)
{
    const wolm::str_obj* v = qz4::dd_record_vars(n)[i];
    return std::string(v->data, static_cast<size_t>(v->len));
}

} // namespace dd_test
