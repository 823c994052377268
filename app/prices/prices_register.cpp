#include "app/prices/prices_register.h"

#include "app/prices/code_table.h"

namespace qz4 {

int prices_register()
{
    code_table_register();
    return 1;
}

} // namespace qz4
