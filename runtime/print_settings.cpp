/*
 * Resetting assigns a default-built record, so the member initialisers are the start values.
 */
#include "runtime/print_settings.h"

namespace wolm {

print_setting_set print_settings;

void prn_settings_reset() { print_settings = print_setting_set{}; }

} // namespace wolm
