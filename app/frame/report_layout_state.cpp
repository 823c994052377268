/*
 * Defines the one layout_state object, which starts with no layout printing.
 */
#include "app/frame/report_layout_state.h"

namespace qz4 {

report_layout_state layout_state;

} // namespace qz4
