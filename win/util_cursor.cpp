/*
 * Records the requested cursor type and shows its shape at once; a type other than 1 and 2 is
 * stored unchanged.
 */
#include "win/util_cursor.h"

#include "plat/cursor_shape.h"

namespace wolm {

int win_cursor_type = 1;

int __win_set_cursor_shape(int type)
{
    win_cursor_type = type;
    if (type == 1)
        plat::set_cursor_shape(plat::cursor_shape::arrow);
    else if (type == 2)
        plat::set_cursor_shape(plat::cursor_shape::wait);
    else
        plat::set_cursor_shape(plat::cursor_shape::drag);
    return 1;
}

} // namespace wolm
