// Registering the overviews.
#include "app/admin/admin.h"

#include "app/admin/m37_navigator.h"

namespace qz4 {

int admin_register()
{
    m37_register();
    return 1;
}

} // namespace qz4
