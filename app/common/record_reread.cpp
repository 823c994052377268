// The read before a write.
#include "app/common/record_reread.h"

#include "app/common/app_toolkit.h"

namespace qz4 {

bool md_reread(int file)
{
    const kept_record kept(file);
    return md_read(file);
}

} // namespace qz4
