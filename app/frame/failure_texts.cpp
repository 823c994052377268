#include "app/frame/failure_texts.h"

#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "plat/system_info.h"
#include "runtime/channel_status.h"
#include "runtime/status_pair.h"

namespace qz4 {

std::string folder_failure_text(const std::string& folder)
{
    return statement_error_text("F-Text = " + plat::system_error_text(wolm::last_errno) +
                                " beim Anlegen des Verzeichnisses " + folder);
}

std::string output_failure_text()
{
    // A failed write leaves the system's error number as the status code;
    // a channel that is not open leaves a channel code of its own.
    const int32_t code = md_status_code();
    std::string reason;
    if (const char* channel_text = wolm::ch_status_text(code))
        reason = channel_text;
    else if (code > 0 && code < 1000)  // the range of the system's error numbers
        reason = plat::system_error_text(code);
    return reason.empty() ? std::string("2.Ausgabefehler") : "2.Ausgabefehler: " + reason;
}

} // namespace qz4
