#pragma once
// One entry of the engine's field table, as a program's layout describes a
// field, for tests that open data files without the data dictionary.
#include <cstring>

#include "db/field_table.h"

namespace test_support {

// Entry i (0-based) of wolm::db_field_table: the field's name, type letter
// ('C', 'N', 'D', 'L'), width and decimals.
inline void set_db_field(int i, const char* name, char type, int width, int decimals = 0)
{
    wolm::db_field_entry& fe = wolm::db_field_table.fields[i];
    std::memset(fe.name, 0, sizeof fe.name);
    std::strncpy(fe.name, name, wolm::db_field_name_max);
    fe.type = type;
    fe.width = width;
    fe.decimals = decimals;
}

} // namespace test_support
