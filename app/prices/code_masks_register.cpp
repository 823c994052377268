/*
 * Hooks the five code-table masks into the application's dispatcher. code_masks_register hands
 * over each mask's builder under its mask index, then the routines under their fixed numbers, and
 * last names the save routine that belongs to each mask. The numbers tie this table to whatever
 * calls the routines.
 */
#include "app/common/typed_changes.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/prices/code_masks.h"

namespace qz4 {

int code_masks_register()
{
    app_register_builder(m41_index, &m41_build_mask);
    app_register_builder(m42_index, &m42_build_mask);
    app_register_builder(m43_index, &m43_build_mask);
    app_register_builder(m64_index, &m64_build_mask);
    app_register_builder(m66_index, &m66_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {344, &m41_init},          {345, &m41_pick_type},      {346, &m41_save_type},
        {347, &m41_delete_type},   {348, &m41_open_subtypes},  {350, &m42_init},
        {351, &m42_pick_subtype},  {352, &m42_save_subtype},   {353, &m42_delete_subtype},
        {354, &m42_open_entries},  {355, &m42_after_build},    {356, &m43_init},
        {357, &m43_pick_entry},    {358, &m43_save_entry},     {359, &m43_delete_entry},
        {395, &m64_init},          {396, &m64_pick_entry},     {397, &m64_save_entry},
        {398, &m64_delete_entry},  {406, &m66_init},           {407, &m66_pick_entry},
        {408, &m66_save_entry},    {409, &m66_delete_entry},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    // The second argument is the number of the mask's own save routine in the table above (346 is
    // m41_save_type, 397 m64_save_entry), so renumbering one there means changing it here too.
    md_ask_before_leaving(m41_index, 346);
    md_ask_before_leaving(m42_index, 352);
    md_ask_before_leaving(m43_index, 358);
    md_ask_before_leaving(m64_index, 397);
    md_ask_before_leaving(m66_index, 408);
    return 1;
}

} // namespace qz4
