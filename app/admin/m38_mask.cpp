// The builder of M38, the position query.
#include "app/admin/m38_query.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/position_query.h"

namespace qz4 {

// External linkage on purpose: the header declares these extern, and the layout takes their
// addresses, so they must outlive the builder's call.
wolm::str_obj B_38_STAMM_s, B_SEL_1_s, B_SEL_2_s, B_SEL_3_s, B_SEL_4_s, B_SEL_5_s, B_SEL_6_s, B_SEL_KJ_s;
wolm::str_obj B_CHANGE_1_s, B_CHANGE_2_s, B_CHANGE_3_s, B_CHANGE_4_s, B_CHANGE_5_s, B_CHANGE_6_s, B_CHANGE_7_s;
wolm::str_obj B_38_START_s, B_38_SEL_s, B_38_BEREINIG_s;
wolm::str_obj SEL_WERT_BEZ_2_s, SEL_WERT_BEZ_3_s, SEL_WERT_BEZ_4_s, SEL_WERT_BEZ_5_s, SEL_WERT_BEZ_6_s;

namespace {

constexpr const char* pick_look = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";
constexpr const char* toggle_look = "WOLM_TYPE_03;1;;;J;J;L;A;;;N";
constexpr const char* action_look = "WOLM_TYPE_03;;;;J;J;L;A;;;N";

const mask_label_decl labels[] = {
    {"01001", "M38"},
};

// A selection's row: its pick button (exit routine `pick_exit`), the
// button that changes its condition (the routine after) and the condition.
void selection(md_layout& l, int row, int pick_exit, wolm::str_obj* pick, wolm::str_obj* change,
               wolm::str_obj* condition)
{
    // The two routines of a row are consecutive, so rows step by two: condition 1 passes 317 and
    // gets 317 and 318, condition 7 passes 329 and gets 329 and 330, which leaves 331 for START.
    l.add({row, 2, 7, 'B', 'A', 315, pick_exit}, pick, pick_look);
    l.add({row, 11, 1, 'B', 'A', 0, pick_exit + 1}, change, toggle_look);
    l.value(row, 13, 1, condition, "001");
}

} // namespace

// The order of the calls matters: the field constants in namespace m38 count the fields as they
// are added here, three for each selection() call. A field inserted or moved shifts the constants
// after it.
int m38_build_mask()
{
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    md_layout l;
    l.add({2, 2, 7, 'B', 'A', 315, 316}, &B_38_STAMM_s, pick_look);
    // Bound to the record's own variable, which START reads: 0 runs routine 712 over all receipts,
    // another number runs 711 over that household.
    l.add(md_record_spec(2, 16, 10, 'N', dd_bempf, '0'), b[bempf::bnr]);
    l.value(2, 27, 28, &NAME_s, "029");
    selection(l, 4, 317, &B_SEL_1_s, &B_CHANGE_1_s, &H_BED_1_s);
    // Needs its own spec because it sets enabled, leave_when_full and style, which the l.value
    // calls do not pass.
    md_field_spec sel_wert_1{4, 16, 3, 'H', 'A'};
    sel_wert_1.enabled = false;
    sel_wert_1.leave_when_full = true;
    sel_wert_1.style = "11";
    l.add(sel_wert_1, &SEL_WERT_1_s, "003");
    // Name and first name split the space the other rows give to one text: columns 27 to 51 and 53
    // to 78, against 27 to 78.
    l.add(md_record_spec(4, 27, 25, 'A', dd_bempf, '1'), b[bempf::name_s], "035");
    l.add(md_record_spec(4, 53, 26, 'A', dd_bempf, '1'), b[bempf::vname_s], "035");
    selection(l, 5, 319, &B_SEL_2_s, &B_CHANGE_2_s, &H_BED_2_s);
    l.value(5, 16, 10, &SEL_WERT_2_s, "010");
    l.value(5, 27, 52, &SEL_WERT_BEZ_2_s, "060");
    selection(l, 6, 321, &B_SEL_3_s, &B_CHANGE_3_s, &H_BED_3_s);
    l.value(6, 16, 10, &SEL_WERT_3_s, "015");
    l.value(6, 27, 52, &SEL_WERT_BEZ_3_s, "060");
    selection(l, 8, 323, &B_SEL_4_s, &B_CHANGE_4_s, &H_BED_4_s);
    l.value(8, 16, 5, &SEL_WERT_4_s, "005");
    l.value(8, 27, 52, &SEL_WERT_BEZ_4_s, "060");
    selection(l, 9, 325, &B_SEL_5_s, &B_CHANGE_5_s, &H_BED_5_s);
    l.value(9, 16, 5, &SEL_WERT_5_s, "005");
    l.value(9, 27, 52, &SEL_WERT_BEZ_5_s, "060");
    selection(l, 10, 327, &B_SEL_6_s, &B_CHANGE_6_s, &H_BED_6_s);
    l.value(10, 16, 10, &SEL_WERT_6_s, "015");
    l.value(10, 27, 52, &SEL_WERT_BEZ_6_s, "060");
    selection(l, 11, 329, &B_SEL_KJ_s, &B_CHANGE_7_s, &H_BED_7_s);
    // The year has no text beside it, so this row takes only fields 35 to 38 and START becomes 39.
    l.value(11, 16, 4, &SEL_WERT_7, "$$$$");
    l.add({13, 26, 14, 'B', 'A', 315, 331}, &B_38_START_s, action_look);
    l.add({13, 43, 14, 'B', 'A', 315, 332}, &B_38_SEL_s, action_look);
    l.add({18, 32, 14, 'B', 'A', 315, 333}, &B_38_BEREINIG_s, action_look);
    return l.build(m38_index, labels);
}

} // namespace qz4
