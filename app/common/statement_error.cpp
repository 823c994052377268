#include "app/common/statement_error.h"

#include "app/common/messages.h"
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

} // namespace qz4
