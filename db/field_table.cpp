#include "db/field_table.h"

namespace wolm {

db_field_table_t db_field_table;

} // namespace wolm
