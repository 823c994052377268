// The builder of M16, the additional information.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m16_additional_info.h"

namespace qz4 {

// Lays out the additional-information mask field by field and binds each field to the variable it
// shows. Fields count in the order they are added, and the m16 constants rely on that: the type
// button is the sixth, the description the fourteenth. Adding or moving a field means changing
// those constants too.
wolm::str_obj M16_BELEG_s, BUT_M16_INFO_KEY_s, BUT_M16_ZUS_TYP_s, BUT_M16_ZUS_TYP2_s, BUT_M16_WRITE_s;
wolm::str_obj UTYP2_s, UTYP2_BEZ_s, ZEIT_TYP_TEXT_s;

namespace {

const mask_label_decl labels[] = {{"09002", "Beschreibung"}};

} // namespace

int m16_build_mask()
{
    wolm::str_obj** typ1 = dd_record_vars(dd_typ1);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.shown(2, 18, 5, 'A', typ1[typ1::typ1_s]);
    l.shown(2, 29, 51, 'A', typ1[typ1::bez_s]);
    md_field_spec key_caption(3, 2, 14, 'D', 'A', 141);
    key_caption.enabled = false;
    l.add(key_caption, &BUT_M16_INFO_KEY_s);
    l.shown(3, 18, 10, 'A', &M16_BELEG_s);
    // Both pick buttons run 142 on entry, which binds F7; their own routines, 143 and 144, open
    // the lists.
    l.button(4, 2, 14, 142, 143, &BUT_M16_ZUS_TYP_s);
    l.shown(4, 18, 5, 'A', &UTYP_s);
    l.shown(4, 29, 51, 'A', &UTYP_BEZ_s);
    l.button(6, 2, 14, 142, 144, &BUT_M16_ZUS_TYP2_s);
    l.shown(6, 18, 10, 'A', &UTYP2_s);
    l.shown(6, 29, 51, 'A', &UTYP2_BEZ_s);
    l.shown(7, 18, 1, 'A', dd_record_vars(dd_info)[info::kz_s]);
    l.shown(7, 29, 51, 'A', &ZEIT_TYP_TEXT_s);
    // Bound straight to the INFO2 record, so m16_save finds the entered text there.
    l.add({9, 18, 62, 'D', 'A'}, dd_record_vars(dd_info2)[info2::bez_s], "080");
    l.add({11, 34, 19, 'B', 'A', 0, 145}, &BUT_M16_WRITE_s, "WOLM_TYPE_01;;;;J;J;L;A;;;N");
    return l.build(m16_index, labels);
}

} // namespace qz4
