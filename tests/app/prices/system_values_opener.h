#pragma once
// M44 has no opener in the program: tests open it inside the running
// program as an opener would, for the kilometre allowance of cars, with the
// transport-cost mask (26) as its caller; its window is closed when it
// returns.
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "app/prices/price_vars.h"
#include "app/prices/system_values_catalogue.h"
#include "app/prices/system_values_mask.h"
#include "app/frame/startup_text.h"
#include "runtime/str_obj.h"
#include "win/win_close.h"

namespace app_test {

inline void call_system_values()
{
    qz4::set_text(qz4::Z_TYP_s, "SYBHP");
    qz4::set_text(qz4::Z_UTYP_s, "KMVER");
    qz4::set_text(qz4::Z_UUTYP_s, "PKW");
    qz4::set_text(qz4::Z_KEY_s, "1");
    qz4::set_text(qz4::M44_TITEL_s, "Werte der Kilometer-Pauschale");
    qz4::caller_mask_number = 26;
    qz4::app_call_mask(qz4::m44_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
}

} // namespace app_test
