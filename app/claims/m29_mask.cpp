// The builder of M29, the aid-office claim.
#include "app/claims/claim_mask_fields.h"
#include "app/claims/m29_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the claim page by adding fields to one layout and handing it, with the labels and frames,
// to the mask index of M29. The order of the add calls numbers the fields, and the constants in
// namespace m29 repeat those numbers. Buttons and the two print switches live in the variables
// here, the other fields directly in the billing and aid-rate record variables.
wolm::str_obj BUT_M29_BH_ANTRAG_s, M29_EINZEL_POS_s, M29_EXT_FORMULAR_s, BUT_M29_BH_BESCH_s, BUT_M29_BESCH_BH_s,
    BUT_M29_BH_BEARB_s, BUT_M29_KALEND_s;

namespace {

// The digits are row (two) and column (three): "10003" is row 10, column 3, level with the amounts
// added at row 10.
const mask_label_decl labels[] = {
    {"01001", "m29"},           {"03003", "Antragsdatum"},      {"09022", "Beihilfe     PKV"},
    {"10003", "abrechn-fäh.Betrag"_cp850}, {"10062", "Abrech-Summe"}, {"11003", "Erstattungsbetrag"},
    {"12003", "Eigenbehalt"},   {"12062", "Diff-Betrag"},
};

const mask_frame_decl frames[] = {
    {"0200205074S09ÇL"_cp850, "Antrag Beihilfe/gesetzliche Krankenkasse", 253, 255, 179},
    {"0700214074S09ÇL"_cp850, "Bescheid Beihilfe/gesetzliche Krankenkasse", 255, 204, 176},
};

// An exit of 0 leaves the box without a routine.
md_field_spec check_box(int row, int exit) { return {row, 53, 1, 'C', 'A', 0, exit}; }

} // namespace

int m29_build_mask()
{
    wolm::str_obj** r = dd_record_vars(dd_abrrec);
    wolm::str_obj** rate = dd_record_vars(dd_bhsatz);
    md_layout l;
    // Printing (253) is refused while this date is 0, and the refusal names the field by
    // m29::claim_date.
    l.add(claim_date_field(3, 16, true), r[abrrec::dat_bh_ant]);                                                      // 1
    l.add({3, 27, 25, 'B', 'A', 0, 253}, &BUT_M29_BH_ANTRAG_s, "prntr.ico;1;;;J;J;L;A;;;N");               // 2
    // "X" makes the paper print run 672 and 673, a document per position group, instead of 674
    // with its receipt list.
    l.add(check_box(3, 254), &M29_EINZEL_POS_s, nullptr, md_caption("Einzelpositionsaufstellung erzeugen")); // 3
    l.add(check_box(4, 255), &M29_EXT_FORMULAR_s, nullptr, md_caption("externes Antragsformular verwenden")); // 4
    // Bound to the aid-rate record, not to a switch variable: the mail run reads it there, "X"
    // attaching single receipt images (862), else the merged documents (863).
    l.add(check_box(5, 0), rate[bhsatz::rec_einzel_s], nullptr, md_caption("Einzelrechnung an Email anfügen"_cp850)); // 5
    l.add({8, 3, 16, 'B', 'A', 0, 256}, &BUT_M29_BH_BESCH_s, "WOLM_TYPE_03;1;;;J;J;L;A;;;N");               // 6
    md_field_spec notice{8, 21, 48, 'D', 'A'};
    notice.enabled = false;
    l.add(notice, r[abrrec::bh_besch_s]);                                                                  // 7
    l.add({8, 70, 4, 'B', 'A', 0, 257}, &BUT_M29_BESCH_BH_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");               // 8
    l.add({9, 3, 16, 'B', 'A', 0, 258}, &BUT_M29_BH_BEARB_s, "WOLM_TYPE_03;1;;;J;J;L;A;;;N");               // 9
    // Columns 21 and 34 hold the aid and PKV amounts, column 47 the sums labelled at column 62.
    // These eight calls take numbers 10 to 17, so one more or fewer would shift
    // m29::refund_date_button and both refund dates.
    claim_amount_field(l, 10, 21, r[abrrec::su_bh_betr]);                                                              // 10
    claim_amount_field(l, 10, 34, r[abrrec::su_pv_betr]);                                                              // 11
    claim_amount_field(l, 10, 47, r[abrrec::su_bel]);                                                                  // 12
    claim_amount_field(l, 11, 21, r[abrrec::su_bh_erst]);                                                              // 13
    claim_amount_field(l, 11, 34, r[abrrec::su_pv_erst]);                                                              // 14
    claim_amount_field(l, 12, 21, r[abrrec::su_bh_dif]);                                                               // 15
    claim_amount_field(l, 12, 34, r[abrrec::su_pv_dif]);                                                               // 16
    claim_amount_field(l, 12, 47, r[abrrec::su_offen]);                                                                // 17
    l.add({13, 3, 16, 'B', 'A', 0, 259}, &BUT_M29_KALEND_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");               // 18
    l.add(claim_date_field(13, 21, false), r[abrrec::dat_bh_ers]);                                                     // 19
    l.add(claim_date_field(13, 34, false), r[abrrec::dat_pv_ers]);                                                     // 20
    return l.build(m29_index, labels, frames);
}

} // namespace qz4
