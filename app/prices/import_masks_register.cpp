// The builders and routines of the import masks.
#include "app/prices/import_masks_register.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/icd10_mask.h"

namespace qz4 {

int import_masks_register()
{
    app_register_builder(m51_index, &m51_build_mask);
    app_register_builder(m62_index, &m62_build_mask);
    app_register_builder(m65_index, &m65_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        // M51 (374, the backup run, is registered with the backup)
        {372, &m51_init}, {373, &m51_pick_source}, {375, &m51_import_icd10},
        // M62
        {384, &m62_init}, {385, &m62_pick_goa_file}, {386, &m62_import_goa}, {387, &m62_pick_goz_file},
        {388, &m62_import_goz}, {389, &m62_pick_table}, {390, &m62_list_point_values},
        {391, &m62_update_point_value}, {392, &m62_list_price_texts}, {393, &m62_next_price_text},
        {394, &m62_show_price_text}, {774, &m62_write_price_texts}, {775, &m62_take_table},
        // M65 (779, the per-line hook of the ZE import, does nothing)
        {400, &m65_init}, {401, &m65_pick_hkp_file}, {402, &m65_import_hkp}, {403, &m65_pick_ze_file},
        {404, &m65_import_ze}, {780, &m65_ze_write_position}, {781, &m65_ze_check_list_change},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    return 1;
}

} // namespace qz4
