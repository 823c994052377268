#include "db/isam_definition.h"

namespace wolm {

int __isam_mark_definition(int)
{
    return 0;
}

int isam_note_change()
{
    return 0;
}

} // namespace wolm
