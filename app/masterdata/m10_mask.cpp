// The builder of M10, the aid-rate periods.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m10_periods.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the aid-rate mask, where most rows pair a button with display fields for the value it
// picks. The values belong to the current BHSATZ record, the readable texts beside them to globals
// that the routines of M10 fill. Begin, end, the single-invoice option and the rate are entered
// directly. As in M9, the order of the calls fixes the field numbers in namespace m10, and the
// routine numbers have to match those registered for the mask.
wolm::str_obj BUT_M10_ERST_TYP_s, BUT_M10_BH_STELL_s, BUT_M10_SELECT_s, BUT_M10_BU_LAND_s;
wolm::str_obj BUT_M10_BH_VERTRAG_s, BUT_M10_BH_ANTRAG_s, BUT_M10_WRITE_s, BUT_M10_DELETE_s, BUT_M10_EA_s;
wolm::str_obj BH_STELLE_s, BU_LAND_s, M10_E_HINWEIS_s;

namespace {

constexpr int unbind_f7 = 56;

const mask_label_decl labels[] = {
    {"11002", "Erstattungssatz"},
    {"11026", "in %"},
};

// The hint: a multi-line edit control, read-only, without a frame.
const char* const hint_option = "00300" "04" "JNNNNNNN" "L" "N" "00" "NN" "               " "J";

} // namespace

int m10_build_mask()
{
    wolm::str_obj** b = dd_record_vars(dd_bhsatz);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.button(2, 2, 16, unbind_f7, 57, &BUT_M10_ERST_TYP_s);
    l.shown(2, 19, 5, 'A', b[bhsatz::abr_typ_s]);
    // This variable is defined with M9 and shared: M9 blanks it, M10 shows the text of the
    // reimbursement type in it.
    l.shown(2, 26, 49, 'A', &ERST_TYP_2_s);
    // Entry routine 58 binds F7 for this button, while the fields around it use 56 to remove it.
    l.button(3, 2, 16, 58, 59, &BUT_M10_BH_STELL_s);
    l.shown(3, 19, 10, 'N', b[bhsatz::bh_stell]);
    l.shown(3, 31, 45, 'A', &BH_STELLE_s);
    l.button(4, 2, 16, unbind_f7, 60, &BUT_M10_SELECT_s);
    // Leaving the begin runs routine 61, which may load another record into the mask; leaving the
    // end runs 62, which only compares the two dates.
    md_field_spec from{4, 19, 8, 'D', 'D', unbind_f7, 61};
    from.leave_when_full = true;
    l.add(from, b[bhsatz::von]);
    md_field_spec to{4, 31, 8, 'D', 'D', unbind_f7, 62};
    to.leave_when_full = true;
    l.add(to, b[bhsatz::bis]);
    l.add({5, 19, 1, 'C', 'A'}, b[bhsatz::rec_einzel_s], nullptr,
          md_caption("Einzelrechnungen als Anlage zur Abrechnung hinzufügen"_cp850));
    l.button(7, 2, 16, unbind_f7, 63, &BUT_M10_BU_LAND_s);
    l.shown(7, 19, 5, 'A', b[bhsatz::bu_land_s]);
    l.shown(7, 26, 49, 'A', &BU_LAND_s);
    l.button(8, 2, 16, unbind_f7, 64, &BUT_M10_BH_VERTRAG_s);
    // The document name is for display. Button 64 links or unlinks the contract, and the small
    // button beside it opens it with routine 65.
    l.shown(8, 19, 51, 'A', b[bhsatz::vertrag_s]);
    l.button(8, 71, 8, 0, 65, const_text_contract);
    l.button(9, 2, 16, unbind_f7, 66, &BUT_M10_BH_ANTRAG_s);
    l.shown(9, 19, 51, 'A', b[bhsatz::ant_vordr_s]);
    l.button(9, 71, 8, 0, 67, const_text_claim);
    md_field_spec rate{11, 19, 5, 'D', 'N', unbind_f7, 0};
    rate.decimals = 2;
    rate.picture = "$$#,##";
    l.add(rate, b[bhsatz::vh_satz]);
    md_field_spec hint{11, 31, 49, 'E', 'A'};
    hint.enabled = false;
    l.add(hint, &M10_E_HINWEIS_s, hint_option);
    l.button(15, 19, 14, unbind_f7, 68, &BUT_M10_WRITE_s);
    l.button(15, 46, 14, unbind_f7, 69, &BUT_M10_DELETE_s);
    l.button(17, 19, 14, unbind_f7, 70, &BUT_M10_EA_s);
    return l.build(m10_index, labels);
}

} // namespace qz4
