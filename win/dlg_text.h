#pragma once
// Texts between the program's string variables and the common dialogs.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/str_obj.h"

namespace wolm {

// The text of s without trailing blanks, at most max_chars characters
// taken first (0: all). Empty for null.
std::string dlg_text(const str_obj* s, std::size_t max_chars = 0);

// Puts text into the variable v within its capacity, cut when longer
// (the variable never grows). Nothing for null or a variable without a
// buffer.
void dlg_put(str_obj* v, std::string_view text);

} // namespace wolm
