// The builder of M24, the tariff assignment.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m24_assignment.h"
#include "app/frame/mask_layout.h"

namespace qz4 {

// Lays out the tariff assignment with a heading, the start of the period and three buttons that
// run routines 221 to 223.
wolm::str_obj BUT_M24_ZUORDN_s, BUT_M24_ANW_TV_s, BUT_M24_BEITRAG_s;

namespace {

const mask_label_decl labels[] = {{"02010", "PKV-Zeit von"}};

} // namespace

int m24_build_mask()
{
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    // Bound directly to the field of dd_pkvzeit, so the mask shows the period that is current
    // there.
    l.shown(2, 27, 8, 'D', dd_record_vars(dd_pkvzeit)[pkvzeit::von]);
    l.button(4, 10, 25, 0, 221, &BUT_M24_ZUORDN_s);
    l.button(6, 10, 32, 0, 222, &BUT_M24_ANW_TV_s);
    l.button(8, 10, 32, 0, 223, &BUT_M24_BEITRAG_s);
    return l.build(m24_index, labels);
}

} // namespace qz4
