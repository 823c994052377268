/*
 * Queues three fixed key bytes, passing their count because no terminator follows them.
 */
#include "win/util_sys_redisplay.h"

#include "runtime/key_queue.h"

namespace wolm {

int __win_queue_redisplay()
{
    static const unsigned char keys[] = {0xFF, 0x05, 0x03};
    key_push_bytes(keys, 3);
    return 1;
}

} // namespace wolm
