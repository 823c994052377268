/*
 * Both painting switches start at 0: painting neither suspended nor deferred.
 */
#include "win/paint_state.h"

namespace wolm {

int paint_suspended = 0;
int deferred_drawing = 0;

} // namespace wolm
