/*
 * Turns a status pair into text for messages, either a pair handed in or the runtime's current
 * one.
 */
#include "app/common/status_text.h"

#include "app/common/app_toolkit.h"
#include "runtime/status_pair.h"

namespace qz4 {

std::string status_pair_text(int code, int sub_code, pair_form form)
{
    switch (form) {
    case pair_form::blanks: return " " + std::to_string(code) + " " + std::to_string(sub_code);
    case pair_form::basic: return md_str(code) + md_str(sub_code);
    case pair_form::comma: break;
    }
    // The comma form leaves the switch and is built here, so the function returns on every path.
    return std::to_string(code) + ", " + std::to_string(sub_code);
}

std::string md_status_text(pair_form form)
{
    return status_pair_text(wolm::status_pair.code, wolm::status_pair.sub_code, form);
}

} // namespace qz4
