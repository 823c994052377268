// The builder of M37, the beneficiary navigator.
#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"

namespace qz4 {

// Lays out the navigator's mask and holds its captions and counters. Init (303) sets the captions,
// and 702 and 703 fill the counters. Each button carries two routine numbers, one run on entering
// it and one on pressing it.
wolm::str_obj B_37_STAMM_s, B_37_BER_s, B_37_LEI_TYP_s, B_37_BELEG_s, B_37_TODO_s;
wolm::str_obj B_37_ANZ_OF_BEL_s, B_37_ANZ_OF_ERST_s;
double M37_B_ANZ = 0, M37_B_SU = 0, M37_E_ANZ = 0, M37_E_SU = 0;

namespace {


const mask_label_decl labels[] = {
    {"01001", "M37"},
    {"11003", "Beleg-Summe offen"},
    {"14003", "Erstattung-Summe offen"},
};

} // namespace

int m37_build_mask()
{
    // The person fields are tied to the variables of the BEMPF record itself, so reading or
    // clearing that record changes what they show at the next redisplay.
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    md_layout l;
    // The order of these calls gives the field numbers in namespace m37: this button is field 1
    // and the refund sum is field 18. A field put in between shifts every later constant.
    l.button(2, 2, 13, 304, 305, &B_37_STAMM_s);
    l.add(md_record_spec(2, 17, 10, 'N', dd_bempf, '0'), b[bempf::bnr]);
    l.value(2, 28, 28, &NAME_s, "029");
    l.button(3, 2, 13, 304, 306, &B_37_BER_s);
    l.add(md_record_spec(3, 17, 3, 'A', dd_bempf, '0'), b[bempf::ber_s], "003");
    l.add(md_record_spec(3, 28, 25, 'A', dd_bempf, '1'), b[bempf::name_s], "035");
    l.add(md_record_spec(3, 54, 24, 'A', dd_bempf, '1'), b[bempf::vname_s], "035");
    l.button(4, 2, 13, 307, 308, &B_37_LEI_TYP_s);
    l.value(4, 17, 5, &LEI_TYP_s, "005");
    l.value(4, 28, 50, &LEI_TYP_BEZ_s, "050");
    l.button(5, 2, 13, 307, 309, &B_37_BELEG_s);
    l.add({6, 2, 13, 'B', 'A', 307, 310}, &B_37_TODO_s, "werkzeug.ico;1;;;J;J;L;A;;;N");
    l.button(10, 3, 12, 0, 311, &B_37_ANZ_OF_BEL_s);
    l.value(10, 25, 3, &M37_B_ANZ, "$$$");
    l.value(11, 25, 9, &M37_B_SU, "$.$$$.$$#,##", 2);
    l.button(13, 3, 12, 0, 312, &B_37_ANZ_OF_ERST_s);
    l.value(13, 25, 3, &M37_E_ANZ, "$$$");
    l.value(14, 25, 9, &M37_E_SU, "$.$$$.$$#,##", 2);
    return l.build(m37_index, labels);
}

} // namespace qz4
