// The read before a write.
#include "app/common/record_reread.h"

#include <string>

#include "app/common/app_toolkit.h"

namespace qz4 {

bool md_reread(int file)
{
    const std::string kept = md_record_text(file);
    const bool stored = md_read(file);
    md_put_record_text(file, kept);
    return stored;
}

} // namespace qz4
