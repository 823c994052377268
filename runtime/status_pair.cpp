/*
 * Defines the shared status pair and last error number, both starting at 0.
 */
#include "runtime/status_pair.h"

namespace wolm {

status_pair_t status_pair;
int32_t last_errno = 0;

} // namespace wolm
