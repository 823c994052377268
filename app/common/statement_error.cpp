/*
 * Builds the messages of failed statements and shows them through md_wait. The overloads without a
 * code read the runtime's status pair when they are called, so they must run before another
 * statement changes it. The write variants append the system's reason to the same text.
 */
#include "app/common/statement_error.h"

#include "app/common/messages.h"
#include "plat/file.h"
#include "runtime/status_pair.h"

namespace qz4 {

std::string statement_error_text(int code, int sub_code, const std::string& tail, pair_form form)
{
    return (form == pair_form::comma ? "Fehler " : "Fehler") + status_pair_text(code, sub_code, form) + tail;
}

std::string statement_error_text(const std::string& tail, pair_form form)
{
    return statement_error_text(wolm::status_pair.code, wolm::status_pair.sub_code, tail, form);
}

void md_statement_error(const std::string& tail, pair_form form) { md_wait(statement_error_text(tail, form)); }

std::string write_failure_reason(int code, int sub_code)
{
    constexpr int system_base = 2000;
    constexpr int definition_write = 1097;
    // Codes 2001 to 2199 carry the system's number above the base, so 2028 gives 28; 1097 carries
    // it in the sub-code. 0 stands for no number and leaves the reason empty.
    const int number = code > system_base && code < system_base + 200 ? code - system_base
                       : code == definition_write && sub_code > 0 ? sub_code
                                                                  : 0;
    return number > 0 ? " " + plat::error_text(number) : std::string();
}

std::string write_error_text(int code, int sub_code, const std::string& tail)
{
    return statement_error_text(code, sub_code, tail) + write_failure_reason(code, sub_code);
}

std::string write_error_text(const std::string& tail)
{
    return write_error_text(wolm::status_pair.code, wolm::status_pair.sub_code, tail);
}

void md_write_error(const std::string& tail) { md_wait(write_error_text(tail)); }

} // namespace qz4
