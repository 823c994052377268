// The builder of M30, the PKV claim.
#include "app/claims/claim_mask_fields.h"
#include "app/claims/m30_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the PKV claim page as one list of fields and hands it, with the fixed captions and
// frames, to the mask builder under index 27. Input and amount fields are bound straight to the
// variables of the ABRREC record, buttons to the caption strings defined here. Each button carries
// the number of the routine it starts, 262 to 267, so the page itself holds no claim logic.
wolm::str_obj BUT_M30_PV_ANTRAG_s, BUT_M30_PKV_BESCH_s, BUT_M30_DOK_PKV_s, BUT_M30_PV_BEARB_s, BUT_M30_PV_SPER_s,
    BUT_M30_KALEND_s;

namespace {

// The captions share rows 10 to 12 with the amount fields, so moving one means moving the other.
// The heading starts at column 22; its second word follows 12 characters later, at 34, above the
// aid office's amounts.
const mask_label_decl labels[] = {
    {"01001", "m30"},
    {"SNÇ010003003"_cp850, "Antragsdatum"},
    {"SNÇ010009022"_cp850, "PKV         Beihilfe"},
    {"SNÇ010010003"_cp850, "abrechn-fäh.Betrag                                      Abrech-Summe"_cp850},
    {"SNÇ010011003"_cp850, "Erstattungsbetrag"},
    {"SNÇ010012003"_cp850, "Eigenbehalt                                             Diff-Betrag"},
};

const mask_frame_decl frames[] = {
    {"0200205074S09ÇZ"_cp850, "Antrag PKV", 253, 255, 179},
    {"0700214074S09ÇZ"_cp850, "Abrechnung PKV", 255, 204, 176},
};

constexpr const char* side_button = "WOLM_TYPE_03;1;;;J;J;L;A;;;N";
constexpr const char* small_button = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";

} // namespace

// A field's number is its place in the order of adding, and the constants in namespace m30 repeat
// these numbers. Inserting or swapping a field shifts all later ones, so the constants must change
// with it.
int m30_build_mask()
{
    wolm::str_obj** r = dd_record_vars(dd_abrrec);
    md_layout l;
    l.add(claim_date_field(3, 16, true), r[abrrec::dat_pv_ant]);                                       // 1
    l.add({3, 27, 25, 'B', 'A', 0, 262}, &BUT_M30_PV_ANTRAG_s, "prntr.ico;1;;;J;J;L;A;;;N"); // 2
    l.add({8, 3, 16, 'B', 'A', 0, 263}, &BUT_M30_PKV_BESCH_s, side_button);                  // 3
    md_field_spec notice{8, 21, 48, 'D', 'A'};
    notice.enabled = false;
    // Disabled, yet it still takes number 4.
    l.add(notice, r[abrrec::pv_besch_s]);                                                   // 4
    l.add({8, 70, 4, 'B', 'A', 0, 264}, &BUT_M30_DOK_PKV_s, small_button);                   // 5
    l.add({9, 3, 16, 'B', 'A', 0, 265}, &BUT_M30_PV_BEARB_s, side_button);                   // 6
    l.add({9, 60, 14, 'B', 'A', 0, 266}, &BUT_M30_PV_SPER_s, side_button);                   // 7
    claim_amount_field(l, 10, 21, r[abrrec::su_pv_betr]);                                               // 8
    claim_amount_field(l, 10, 34, r[abrrec::su_bh_betr]);                                               // 9
    claim_amount_field(l, 10, 47, r[abrrec::su_bel]);                                                   // 10
    claim_amount_field(l, 11, 21, r[abrrec::su_pv_erst]);                                               // 11
    claim_amount_field(l, 11, 34, r[abrrec::su_bh_erst]);                                               // 12
    claim_amount_field(l, 12, 21, r[abrrec::su_pv_dif]);                                                // 13
    claim_amount_field(l, 12, 34, r[abrrec::su_bh_dif]);                                                // 14
    // Routine 680 computes this as su_bel less both refunds: 100 billed, 60 and 30 refunded leave
    // 10.
    claim_amount_field(l, 12, 47, r[abrrec::su_offen]);                                                 // 15
    l.add({13, 3, 16, 'B', 'A', 0, 267}, &BUT_M30_KALEND_s, small_button);                   // 16
    l.add(claim_date_field(13, 21, false), r[abrrec::dat_pv_ers]);                                      // 17
    // The same record field that M29 books through routine 259.
    l.add(claim_date_field(13, 34, false), r[abrrec::dat_bh_ers]);                                      // 18
    return l.build(m30_index, labels, frames);
}

} // namespace qz4
