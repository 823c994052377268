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

// The reason of a failed write in words, when the pair holds a system error
// number (2000 + the number, or 1097 with the number as sub-code): " " +
// the system's text ("Datei zu groß"); else "".
std::string write_failure_reason(int code, int sub_code);

// statement_error_text(code, sub_code, tail) with the reason in words.
std::string write_error_text(int code, int sub_code, const std::string& tail);
// The same with the status pair of the last statement, and shown waiting
// for RETURN.
std::string write_error_text(const std::string& tail);
void md_write_error(const std::string& tail);

} // namespace qz4
