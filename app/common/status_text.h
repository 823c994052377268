#pragma once
// The status pair of the last statement as the messages show it.
#include <string>

namespace qz4 {

// The forms a message shows the pair in (code 1065, sub-code 926):
//   comma   "1065, 926"   the form of nearly every message;
//   blanks  " 1065 926"   each number after a blank (the record masks'
//                         save and delete failures);
//   basic   " 1065 926"   each number as STR$ gives it: a blank before a
//                         number that is not negative ("-2 0" for -2, 0).
enum class pair_form { comma, blanks, basic };

// code and sub-code in the form asked for.
std::string status_pair_text(int code, int sub_code, pair_form form = pair_form::comma);

// The status pair of the last statement in the form asked for.
std::string md_status_text(pair_form form = pair_form::comma);

} // namespace qz4
