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

// Builds the letter settings mask by adding its fields to a layout and building that under the
// mask's index. The order of the additions has to match the field numbers 1 to 8 in namespace m7,
// which the routines use to jump to a field or redraw it. The person fields are bound to the BEMPF
// record variables, so a redisplay shows the person last read.
wolm::str_obj BUT_M7_ANSP_TRAEGER_s, BUT_M7_MUSTER_TEXT_s, BUT_M7_WRITE_s;
wolm::str_obj C_M7_BANK_s, M7_TEXT_s;

using namespace wolm::literals;

namespace {

const mask_label_decl labels[] = {{"04002", "Unterzeichner"}};

const std::string bank_caption = "Bankkonto des Anspruchsträgers verwenden"_cp850;

} // namespace

int m7_build_mask()
{
    // Static, so the caption is made on the first build and reused by later ones.
    static const wolm::str_obj* const bank = md_caption(bank_caption);
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    md_layout l;
    l.button(2, 2, 10, 0, 34, &BUT_M7_ANSP_TRAEGER_s);
    md_field_spec bnr_field = md_record_spec(2, 13, 10, 'N', dd_bempf, '0');
    bnr_field.leave_when_full = false;
    l.add(bnr_field, b[bempf::bnr]);
    md_field_spec name = md_record_spec(2, 24, 31, 'A', dd_bempf, '1');
    name.leave_when_full = false;
    l.add(name, b[bempf::name_s], "035");
    // The last number is the routine of the field, 35 here; the buttons below name 36 and 37 in
    // the same place.
    md_field_spec c_m7_bank{3, 2, 1, 'C', 'A', 0, 35};
    c_m7_bank.colour = 'N';
    l.add(c_m7_bank, &C_M7_BANK_s, nullptr, bank);
    md_field_spec unterz{4, 24, 31, 'H', 'A'};
    unterz.style = "11";
    l.add(unterz, &UNTERZ_s, "031");
    l.add({5, 2, 10, 'B', 'A', 0, 36}, &BUT_M7_MUSTER_TEXT_s, "WOLM_TYPE_03;1;;;J;J;L;A;;;N");
    l.add({7, 2, 53, 'E', 'A'}, &M7_TEXT_s, "0500015JNNNJNNJLN00NN               NNNN1JJJJJJJJJJJJJJJJJ");
    l.add({22, 2, 15, 'B', 'A', 0, 37}, &BUT_M7_WRITE_s, "WOLM_TYPE_01;;;;J;J;L;A;;;N");
    return l.build(m7_index, labels);
}

} // namespace qz4
