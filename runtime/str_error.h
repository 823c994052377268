#pragma once
// Error messages of the text built-ins: a German text with the offending
// number appended directly in plain decimal, shown as an error message.
#include <cstdint>

namespace wolm {

// Shows text + n (decimal, "-" first when negative) as an error message.
void str_error_with_number(const char* text, int64_t n);

} // namespace wolm
