// The shared buffers of the database statements.
#include <cstring>

#include "app/dictionary/record_buffers.h"
#include "app/main/app_main.h"
#include "db/db_statement_keys.h"
#include "db/field_table.h"

namespace qz4 {

int app_alloc_buffers()
{
    std::memset(record_buffer, 0, sizeof record_buffer);
    std::memset(reread_buffer, 0, sizeof reread_buffer);
    std::memset(wolm::key_buffer, 0, sizeof wolm::key_buffer);
    std::memset(wolm::old_key_buffer, 0, sizeof wolm::old_key_buffer);
    std::memset(wolm::key_work_buffer, 0, sizeof wolm::key_work_buffer);
    // Assigning a freshly initialised table discards the field names an earlier call left, just as
    // the memsets above wipe old record and key bytes, so a repeated call gives the same empty
    // start.
    wolm::db_field_table = wolm::db_field_table_t{};
    return 1;
}

} // namespace qz4
