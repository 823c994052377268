/*
 * Forwards LOCATE unchanged, so clamping and caret placement stay in __con_locate.
 */
#include "runtime/con_locate_call.h"

#include "runtime/con_screen.h"

namespace wolm {

int __con_locate_call(int row, int column, int cursor_type)
{
    return __con_locate(row, column, cursor_type);
}

} // namespace wolm
