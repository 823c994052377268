// M65: the builder, the init and the file choices.
#include <iterator>
#include <string>

#include "app/frame/masks_build.h"
#include "app/frame/startup_text.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/import_pick.h"
#include "app/prices/price_mask_support.h"

namespace qz4 {

wolm::str_obj B_M65_QUELLE_s, B_M65_START_s, B_M65_ZE_QUELLE_s, B_M65_START_ZE_s;
wolm::str_obj M65_PFAD_s, M65_PFAD_ZE_s;

namespace {

const char* const choose_look = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";
const char* const start_look = "WOLM_TYPE_03;;;;J;J;L;A;;;N";

const mask_label_decl labels[] = {
    {"01001", "M65"},
};

constexpr int hkp_path_field = 2;
constexpr int ze_path_field = 5;


} // namespace

int m65_build_mask()
{
    const mask_field_decl fields[] = {
        {"020301200 NBDJIAJ           N000401A00              003&&&&&&&&&&&&", choose_look, {&B_M65_QUELLE_s, nullptr}},
        {"021706000 NHDNIAJ           N000000A0011            017&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "255", {&M65_PFAD_s, nullptr}},
        {"043201200 NBDJIAJ           N000402A00              032&&&&&&&&&&&&", start_look, {&B_M65_START_s, nullptr}},
        {"060301200 NBDJIAJ           N000403A00              003&&&&&&&&&&&&", choose_look,
         {&B_M65_ZE_QUELLE_s, nullptr}},
        {"061706000 NHDNIAJ           N000000A0011            017&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "255", {&M65_PFAD_ZE_s, nullptr}},
        {"083201200 NBDJIAJ           N000404A00              032&&&&&&&&&&&&", start_look, {&B_M65_START_ZE_s, nullptr}},
    };
    mask_layout m;
    m.index = m65_index;
    m.labels = labels;
    m.label_count = static_cast<int>(std::size(labels));
    m.fields = fields;
    m.field_count = static_cast<int>(std::size(fields));
    return app_build_protocol(m);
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
