#pragma once
// The message of a failed database or file statement: "Fehler", the status
// pair and a tail that names the statement and the file, as in
// "Fehler 1065, 926 bei write <abr>!". Every such message is built here
// (scripts/check_statement_errors refuses one built elsewhere).
#include <string>

#include "app/common/status_text.h"

namespace qz4 {

// "Fehler " + "<code>, <sub-code>" + tail; in the forms blanks and basic
// "Fehler" + the pair + tail (the pair brings its own blanks).
std::string statement_error_text(int code, int sub_code, const std::string& tail,
                                 pair_form form = pair_form::comma);

// The same with the status pair of the last statement.
std::string statement_error_text(const std::string& tail, pair_form form = pair_form::comma);

// statement_error_text(tail, form) shown waiting for RETURN.
void md_statement_error(const std::string& tail, pair_form form = pair_form::comma);

} // namespace qz4
