// M65: the builder, the init and the file choices.
#include <string>

#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/startup_text.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/import_pick.h"
#include "app/prices/price_mask_support.h"

namespace qz4 {

// Lays out a mask with two independent halves, one for the HKP and one for the ZE import, each
// with a file choice, a path and a start button. A file choice just fills its path variable, which
// the import reads when its start button is used.
wolm::str_obj B_M65_QUELLE_s, B_M65_START_s, B_M65_ZE_QUELLE_s, B_M65_START_ZE_s;
wolm::str_obj M65_PFAD_s, M65_PFAD_ZE_s;

namespace {

const mask_label_decl labels[] = {
    {"01001", "M65"},
};

// Places of the two path fields in the order of the adds in m65_build_mask: button 1, path 2,
// start 3, button 4, path 5. Reordering the layout means changing these too.
constexpr int hkp_path_field = 2;
constexpr int ze_path_field = 5;

} // namespace

int m65_build_mask()
{
    md_layout l;
    l.button(2, 3, 12, 0, 401, &B_M65_QUELLE_s);
    l.value(2, 17, 60, &M65_PFAD_s, "255");
    l.add({4, 32, 12, 'B', 'A', 0, 402}, &B_M65_START_s, md_action_style);
    l.button(6, 3, 12, 0, 403, &B_M65_ZE_QUELLE_s);
    l.value(6, 17, 60, &M65_PFAD_ZE_s, "255");
    l.add({8, 32, 12, 'B', 'A', 0, 404}, &B_M65_START_ZE_s, md_action_style);
    return l.build(m65_index, labels);
}

int m65_init()
{
    set_text(B_M65_QUELLE_s, "HKP-Importquelle");
    set_text(B_M65_START_s, "Start Import HKP");
    set_text(B_M65_ZE_QUELLE_s, "ZE-Importquelle");
    set_text(B_M65_START_ZE_s, "Start Import ZE");
    return 1;
}

int m65_pick_hkp_file()
{
    // Both choices carry the dialog title of the fee schedules' GOÄ choice.
    pick_import_file("Auswahl HKP-Datei", "|*.*|", "", "", M65_PFAD_s, hkp_path_field);
    return 1;
}

int m65_pick_ze_file()
{
    pick_import_file("Auswahl ZE-Datei", "|*.*|", "", "", M65_PFAD_ZE_s, ze_path_field);
    return 1;
}

} // namespace qz4
