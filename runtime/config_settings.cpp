/*
 * Defines the one global settings record and its reset to start values.
 */
#include "runtime/config_settings.h"

namespace wolm {

wolm_settings ini_settings;

void ini_settings_reset()
{
    ini_settings = wolm_settings{};
}

} // namespace wolm
