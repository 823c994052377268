/*
 * Joins a text and a number and emits them as one error message; 24 characters hold any 64-bit
 * decimal.
 */
#include "runtime/str_error.h"

#include <cstdio>
#include <string>

#include "runtime/msg_sink.h"

namespace wolm {

void str_error_with_number(const char* text, int64_t n)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n));
    std::string message(text);
    message += digits;
    msg_emit(msg_error, message.c_str());
}

} // namespace wolm
