// The builder of M38, the position query.
#include "app/admin/m38_query.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/position_query.h"

namespace qz4 {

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

} // namespace

int m38_build_mask()
{
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    const mask_field_decl fields[] = {
        {"020200700 NBDJIAJ           N315316A00              002&&&&&&&", pick_look, {&B_38_STAMM_s, nullptr}},
        {"021601000NNDDNI            0J000000N0311            016$$$$$$$$$#", nullptr, {b[bempf::bnr], nullptr}},
        {"022702800 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "029",
         {&NAME_s, nullptr}},
        {"040200700 NBDJIAJ           N315317A00              002&&&&&&&", pick_look, {&B_SEL_1_s, nullptr}},
        {"041100100 NBDJIAJ           N000318A00              011&", toggle_look, {&B_CHANGE_1_s, nullptr}},
        {"041300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_1_s, nullptr}},
        {"041600300 NHDNIAJ           J000000A0011            016&&&", "003", {&SEL_WERT_1_s, nullptr}},
        {"042702500 NDDNIAJ          1J000000A0311            027&&&&&&&&&&&&&&&&&&&&&&&&&", "035",
         {b[bempf::name_s], nullptr}},
        {"045302600 NDDNIAJ          1J000000A0311            053&&&&&&&&&&&&&&&&&&&&&&&&&&", "035",
         {b[bempf::vname_s], nullptr}},
        {"050200700 NBDJIAJ           N315319A00              002&&&&&&&", pick_look, {&B_SEL_2_s, nullptr}},
        {"051100100 NBDJIAJ           N000320A00              011&", toggle_look, {&B_CHANGE_2_s, nullptr}},
        {"051300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_2_s, nullptr}},
        {"051601000 NHDNIAJ           N000000A0011            016&&&&&&&&&&", "010", {&SEL_WERT_2_s, nullptr}},
        {"052705200 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "060", {&SEL_WERT_BEZ_2_s, nullptr}},
        {"060200700 NBDJIAJ           N315321A00              002&&&&&&&", pick_look, {&B_SEL_3_s, nullptr}},
        {"061100100 NBDJIAJ           N000322A00              011&", toggle_look, {&B_CHANGE_3_s, nullptr}},
        {"061300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_3_s, nullptr}},
        {"061601000 NHDNIAJ           N000000A0011            016&&&&&&&&&&", "015", {&SEL_WERT_3_s, nullptr}},
        {"062705200 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "060", {&SEL_WERT_BEZ_3_s, nullptr}},
        {"080200700 NBDJIAJ           N315323A00              002&&&&&&&", pick_look, {&B_SEL_4_s, nullptr}},
        {"081100100 NBDJIAJ           N000324A00              011&", toggle_look, {&B_CHANGE_4_s, nullptr}},
        {"081300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_4_s, nullptr}},
        {"081600500 NHDNIAJ           N000000A0011            016&&&&&", "005", {&SEL_WERT_4_s, nullptr}},
        {"082705200 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "060", {&SEL_WERT_BEZ_4_s, nullptr}},
        {"090200700 NBDJIAJ           N315325A00              002&&&&&&&", pick_look, {&B_SEL_5_s, nullptr}},
        {"091100100 NBDJIAJ           N000326A00              011&", toggle_look, {&B_CHANGE_5_s, nullptr}},
        {"091300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_5_s, nullptr}},
        {"091600500 NHDNIAJ           N000000A0011            016&&&&&", "005", {&SEL_WERT_5_s, nullptr}},
        {"092705200 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "060", {&SEL_WERT_BEZ_5_s, nullptr}},
        {"100200700 NBDJIAJ           N315327A00              002&&&&&&&", pick_look, {&B_SEL_6_s, nullptr}},
        {"101100100 NBDJIAJ           N000328A00              011&", toggle_look, {&B_CHANGE_6_s, nullptr}},
        {"101300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_6_s, nullptr}},
        {"101601000 NHDNIAJ           N000000A0011            016&&&&&&&&&&", "015", {&SEL_WERT_6_s, nullptr}},
        {"102705200 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "060", {&SEL_WERT_BEZ_6_s, nullptr}},
        {"110200700 NBDJIAJ           N315329A00              002&&&&&&&", pick_look, {&B_SEL_KJ_s, nullptr}},
        {"111100100 NBDJIAJ           N000330A00              011&", toggle_look, {&B_CHANGE_7_s, nullptr}},
        {"111300100 NHDNIAJ           N000000A0011            013&", "001", {&H_BED_7_s, nullptr}},
        {"111600400NNHDNI             N000000N0011            016$$$$", nullptr, {nullptr, &SEL_WERT_7}},
        {"132601400 NBDJIAJ           N315331A00              026&&&&&&&&&&&&&&", action_look, {&B_38_START_s, nullptr}},
        {"134301400 NBDJIAJ           N315332A00              043&&&&&&&&&&&&&&", action_look, {&B_38_SEL_s, nullptr}},
        {"183201400 NBDJIAJ           N315333A00              032&&&&&&&&&&&&&&", action_look,
         {&B_38_BEREINIG_s, nullptr}},
    };
    static_assert(sizeof fields / sizeof fields[0] == 41);
    return app_build_declared(m38_index, fields, labels);
}

} // namespace qz4
