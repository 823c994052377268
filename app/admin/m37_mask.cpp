// The builder of M37, the beneficiary navigator.
#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"

namespace qz4 {

wolm::str_obj B_37_STAMM_s, B_37_BER_s, B_37_LEI_TYP_s, B_37_BELEG_s, B_37_TODO_s;
wolm::str_obj B_37_ANZ_OF_BEL_s, B_37_ANZ_OF_ERST_s;
double M37_B_ANZ = 0, M37_B_SU = 0, M37_E_ANZ = 0, M37_E_SU = 0;

namespace {

constexpr const char* button_look = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";

const mask_label_decl labels[] = {
    {"01001", "M37"},
    {"11003", "Beleg-Summe offen"},
    {"14003", "Erstattung-Summe offen"},
};

} // namespace

int m37_build_mask()
{
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    const mask_field_decl fields[] = {
        {"020201300 NBDJIAJ           N304305A00              002&&&&&&&&&&&&&", button_look, {&B_37_STAMM_s, nullptr}},
        {"021701000NNDDNI            0J000000N0311            017$$$$$$$$$#", nullptr, {b[bempf::bnr], nullptr}},
        {"022802800 NHDNIAJ           N000000A0011            028&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "029",
         {&NAME_s, nullptr}},
        {"030201300 NBDJIAJ           N304306A00              002&&&&&&&&&&&&&", button_look, {&B_37_BER_s, nullptr}},
        {"031700300 NDDNIAJ          0J000000A0311            017&&&", "003", {b[bempf::ber_s], nullptr}},
        {"032802500 NDDNIAJ          1J000000A0311            028&&&&&&&&&&&&&&&&&&&&&&&&&", "035",
         {b[bempf::name_s], nullptr}},
        {"035402400 NDDNIAJ          1J000000A0311            054&&&&&&&&&&&&&&&&&&&&&&&&", "035",
         {b[bempf::vname_s], nullptr}},
        {"040201300 NBDJIAJ           N307308A00              002&&&&&&&&&&&&&", button_look,
         {&B_37_LEI_TYP_s, nullptr}},
        {"041700500 NHDNIAJ           N000000A0011            017&&&&&", "005", {&LEI_TYP_s, nullptr}},
        {"042805000 NHDNIAJ           N000000A0011            028&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "050", {&LEI_TYP_BEZ_s, nullptr}},
        {"050201300 NBDJIAJ           N307309A00              002&&&&&&&&&&&&&", button_look, {&B_37_BELEG_s, nullptr}},
        {"060201300 NBDJIAJ           N307310A00              002&&&&&&&&&&&&&", "werkzeug.ico;1;;;J;J;L;A;;;N",
         {&B_37_TODO_s, nullptr}},
        {"100301200 NBDJIAJ           N000311A00              003&&&&&&&&&&&&", button_look,
         {&B_37_ANZ_OF_BEL_s, nullptr}},
        {"102500300NNHDNI             N000000N0011            025$$$", nullptr, {nullptr, &M37_B_ANZ}},
        {"112500902NNHDNI             N000000N0011            025$.$$$.$$#,##", nullptr, {nullptr, &M37_B_SU}},
        {"130301200 NBDJIAJ           N000312A00              003&&&&&&&&&&&&", button_look,
         {&B_37_ANZ_OF_ERST_s, nullptr}},
        {"132500300NNHDNI             N000000N0011            025$$$", nullptr, {nullptr, &M37_E_ANZ}},
        {"142500902NNHDNI             N000000N0011            025$.$$$.$$#,##", nullptr, {nullptr, &M37_E_SU}},
    };
    return app_build_declared(m37_index, fields, labels);
}

} // namespace qz4
