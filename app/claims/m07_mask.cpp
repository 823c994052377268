// The builder of M7, the e-mail letter settings.
#include "app/claims/m07_mask.h"

#include <string>

#include "app/claims/m22_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

wolm::str_obj BUT_M7_ANSP_TRAEGER_s, BUT_M7_MUSTER_TEXT_s, BUT_M7_WRITE_s;
wolm::str_obj C_M7_BANK_s, M7_TEXT_s;

using namespace wolm::literals;

namespace {

const mask_label_decl labels[] = {{"04002", "Unterzeichner"}};

const std::string bank_caption = "Bankkonto des Anspruchsträgers verwenden"_cp850;

} // namespace

int m7_build_mask()
{
    static const wolm::str_obj* const bank = md_caption(bank_caption);
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    const mask_field_decl fields[] = {
        {"020201000 NBDJIAJ           N000034A00              002&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M7_ANSP_TRAEGER_s, nullptr}},
        {"021301000NNDDNI            0N000000N0311            013$$$$$$$$$#", nullptr, {b[bempf::bnr], nullptr}},
        {"022403100 NDDNIAJ          1N000000A0311            024&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "035",
         {b[bempf::name_s], nullptr}},
        {"030200100 NCNJIAJ           N000035A00              002&", nullptr, {&C_M7_BANK_s, nullptr}, bank},
        {"042403100 NHDJIAJ           N000000A0011            024&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "031",
         {&UNTERZ_s, nullptr}},
        {"050201000 NBDJIAJ           N000036A00              002&&&&&&&&&&", "WOLM_TYPE_03;1;;;J;J;L;A;;;N",
         {&BUT_M7_MUSTER_TEXT_s, nullptr}},
        {"070205300 NEDJIAJ           N000000A00              002&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "0500015JNNNJNNJLN00NN               NNNN1JJJJJJJJJJJJJJJJJ", {&M7_TEXT_s, nullptr}},
        {"220201500 NBDJIAJ           N000037A00              002&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&BUT_M7_WRITE_s, nullptr}},
    };
    return app_build_declared(m7_index, fields, labels);
}

} // namespace qz4
