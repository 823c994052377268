// The status pair of the last statement as the routines reach it.
#include "app/common/last_status.h"

#include "runtime/status_pair.h"

namespace qz4 {

int md_status_code() { return wolm::status_pair.code; }

void md_set_status(int code, int sub_code) { wolm::status_set(code, sub_code); }

void md_set_status_code(int code) { wolm::status_pair.code = code; }

status_value md_status()
{
    status_value status;
    status.code_ = wolm::status_pair.code;
    status.sub_code_ = wolm::status_pair.sub_code;
    return status;
}

void md_set_status(const status_value& status) { wolm::status_set(status.code_, status.sub_code_); }

} // namespace qz4
