// The builders and routines of the service-kind, price-list, contract,
// point-value and system-value masks.
#include "app/common/typed_changes.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/prices/contract_mask.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_masks_register.h"
#include "app/prices/service_kind_masks.h"
#include "app/prices/system_values_mask.h"

namespace qz4 {

// Connects the masks to the frame by index and their routines to the dispatcher by number. It has
// to run before one of these masks is built or one of these numbers is dispatched.
int price_masks_register()
{
    // Builders are registered under the mask's index, not its number: M20 has index 17 and M39 has
    // index 35.
    app_register_builder(m13_index, &m13_build_mask);
    app_register_builder(m20_index, &m20_build_mask);
    app_register_builder(m31_index, &m31_build_mask);
    app_register_builder(m39_index, &m39_build_mask);
    app_register_builder(m44_index, &m44_build_mask);
    app_register_builder(m45_index, &m45_build_mask);
    // The pair of number and function pointer lets one loop register the whole table. All handlers
    // share the type routine_fn, so one with another signature does not compile.
    struct numbered {
        int n;
        routine_fn fn;
    };
    // Layouts and app_call refer to routines by these numbers, as M66 does with 407 for its
    // button, so a changed number must be changed at its users too. Each number occurs once, but a
    // function may serve two: m20_enter_button is both 180 and 187. The number 692 between 691 and
    // 693 is taken, as m66_save_entry calls it.
    const numbered routines[] = {
        // M13, M45
        {98, &m13_init}, {99, &m13_pick_service_type}, {100, &m13_pick_service_kind},
        {101, &m13_save_service_kind}, {102, &m13_delete_service_kind},
        {366, &m45_init}, {367, &m45_pick_kind}, {368, &m45_save_kind}, {369, &m45_delete_kind},
        {370, &m45_positions_unassigned}, {371, &m45_after_build},
        // M20
        {179, &m20_init}, {180, &m20_enter_button}, {181, &m20_pick_service_type}, {182, &m20_bind_f7_new},
        {183, &m20_pick_price_kind}, {184, &m20_pick_price_list}, {185, &m20_pick_position},
        {186, &m20_enable_fields}, {187, &m20_enter_button}, {188, &m20_pick_billability},
        {189, &m20_save_position}, {190, &m20_delete_position}, {191, &m20_open_contract},
        {192, &m20_after_build}, {622, &m20_preset_term_date}, {623, &m20_f7_new_kind_or_list},
        {624, &m20_default_price_list}, {625, &m20_billability_row_hook}, {626, &m20_delete_price_periods},
        {627, &m20_latest_term_date},
        // M44
        {360, &m44_init}, {361, &m44_pick_period}, {362, &m44_check_from}, {363, &m44_check_to},
        {364, &m44_save_period}, {365, &m44_delete_period}, {726, &m44_check_overlap_record},
        // M31
        {269, &m31_init}, {270, &m31_enter_button}, {271, &m31_pick_term}, {272, &m31_enter_from_date},
        {273, &m31_check_from_date}, {274, &m31_check_to_date}, {275, &m31_save_term},
        {276, &m31_link_contract_doc}, {277, &m31_show_contract_doc}, {278, &m31_bind_f7_new},
        {279, &m31_pick_position}, {280, &m31_pick_price_period}, {281, &m31_check_price_from},
        {282, &m31_check_price_to}, {283, &m31_default_count}, {284, &m31_check_factor},
        {285, &m31_save_price}, {286, &m31_delete_price}, {287, &m31_after_build},
        {691, &m31_term_from_column}, {693, &m31_delete_doc_link}, {694, &m31_open_position_prices},
        {695, &m31_point_value_from_table}, {696, &m31_point_value_from_total},
        {697, &m31_write_price_period},
        // M39
        {334, &m39_init}, {335, &m39_create_prices}, {336, &m39_bind_f7_new}, {337, &m39_pick_group},
        {338, &m39_assign_group}, {339, &m39_pick_point_value}, {340, &m39_enable_point_fields},
        {341, &m39_save_point_value}, {342, &m39_change_point_values}, {343, &m39_after_build},
        {716, &m39_mark_price_row}, {717, &m39_toggle_price_row}, {718, &m39_create_all_prices},
        {719, &m39_delete_all_prices}, {720, &m39_edit_groups}, {721, &m39_group_row_text},
        {722, &m39_toggle_group}, {723, &m39_point_value_column}, {724, &m39_point_row_text},
        {725, &m39_edit_points}, {878, &m39_confirm_delete_prices},
    };
    // A new routine needs only a row in the table above; this loop does the rest.
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    // The second argument is the number of the mask's own save routine from the table: 101 is
    // m13_save_service_kind. If a save routine gets another number, it must be changed here as
    // well.
    md_ask_before_leaving(m13_index, 101);
    md_ask_before_leaving(m45_index, 368);
    md_ask_before_leaving(m44_index, 364);
    md_ask_before_leaving(m20_index, 189);
    // The contract term above, the position's price period below.
    md_ask_before_leaving(m31_index, 275);
    // M31 has two saves. From the positions field on, 285 (m31_save_price) applies instead of 275
    // (m31_save_term), so this needs the field number as well as the mask.
    md_save_from_field(m31_index, m31::positions, 285);
    // For M39 the routine is 341, m39_save_point_value; the group assignment has its own routine,
    // 338.
    md_ask_before_leaving(m39_index, 341);
    return 1;
}

} // namespace qz4
