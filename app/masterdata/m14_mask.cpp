// The builder of M14, the PKV contract periods.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m14_contracts.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// The captions are bound to the buttons by address and have no text yet; m14_init fills them. They
// stand outside the unnamed namespace because that routine is in another source file.
wolm::str_obj BUT_M14_SELECT_s, BUT_M14_B_VERTRAG_s, BUT_M14_BEITRAG_s, BUT_M14_L_VERTRAG_s;
wolm::str_obj BUT_M14_LEISTUNG_s, BUT_M14_WRITE_s, BUT_M14_DELETE_s, BUT_M14_PKV_TARIF_s;
wolm::str_obj BUT_M14_BER_TARIF_s, BUT_M14_EA_s, BUT_M14_BEI_RUECK_s;

namespace {

// The labels keep step with the fields added below: "07003" belongs to the premium on row 7,
// "08003" to the rate on row 8.
const mask_label_decl labels[] = {
    {"01001", "M14"},
    {"05003", "Versich-Zeit bis"},
    {"06003", "PKV-Kund-/Personen-Nr"},
    {"07003", "Monatsgesamtbeitrag Ç"_cp850},  // the last character is the euro sign
    {"08003", "Erstattungssatz %"},
    {"09003", "Erfassungsdatum"},
    {"10003", "Erfassungssachb."},
};

const mask_frame_decl frames[] = {
    {"0300213079N09ÇL"_cp850, "PKV-Vertragsdaten"},
};

} // namespace

// The numbers 105 to 118 given to buttons and fields are the routines that m14_register and the
// register functions it calls enter; a number changed here has to be changed there too.
int m14_build_mask()
{
    // The fields are bound to the variables of the period record itself, so what is typed is in
    // dd_pkvzeit without a copying step.
    wolm::str_obj** z = dd_record_vars(dd_pkvzeit);
    md_layout l;
    l.button(4, 3, 19, 0, 105, &BUT_M14_SELECT_s);
    md_field_spec from{4, 24, 8, 'D', 'D', 0, 106};
    from.leave_when_full = true;
    l.add(from, z[pkvzeit::von]);
    md_field_spec to{5, 24, 8, 'D', 'D', 0, 107};
    to.leave_when_full = true;
    l.add(to, z[pkvzeit::bis]);
    l.add({6, 24, 10, 'D', 'A'}, z[pkvzeit::ku_nr_s]);
    md_field_spec number{6, 35, 4, 'D', 'N'};
    number.picture = "$$$#";
    l.add(number, z[pkvzeit::pers_nr]);
    // As many digits as the period's premium holds (five before the point).
    md_field_spec premium{7, 24, 7, 'D', 'N'};
    // The width of 7 counts digits, not the separators of the picture: 12.345,67 has five digits
    // before the comma and two after it.
    premium.decimals = 2;
    premium.picture = "$$.$$#,##";
    // Not for typing: routine 116 works the total out from the period's tariff assignments.
    premium.enabled = false;
    l.add(premium, z[pkvzeit::mo_beit]);
    md_field_spec rate{8, 24, 5, 'D', 'N', 0, 108};
    // Five digits with two decimals let 100,00 in, but also 999,99, so the limit of 100 has to be
    // checked by routine 108 and again at the save.
    rate.decimals = 2;
    rate.picture = "$$#,##";
    l.add(rate, z[pkvzeit::erst_satz]);
    l.shown(9, 24, 8, 'D', z[pkvzeit::erf_dat]);
    l.shown(10, 24, 15, 'A', z[pkvzeit::erf_sb_s]);
    l.button(11, 3, 25, 0, 109, &BUT_M14_B_VERTRAG_s);
    l.shown(11, 29, 40, 'A', z[pkvzeit::vertrag_s]);
    l.button(11, 70, 9, 0, 110, &BUT_M14_BEITRAG_s);
    l.button(12, 3, 25, 0, 111, &BUT_M14_L_VERTRAG_s);
    // This name comes from the INFO2 record, so that record has to be read or cleared whenever
    // another period is shown.
    l.shown(12, 29, 40, 'A', dd_record_vars(dd_info2)[info2::bez_s]);
    l.button(12, 70, 9, 0, 112, &BUT_M14_LEISTUNG_s);
    l.button(15, 20, 14, 0, 113, &BUT_M14_WRITE_s);
    l.button(15, 41, 14, 0, 114, &BUT_M14_DELETE_s);
    l.button(17, 20, 50, 0, 115, &BUT_M14_PKV_TARIF_s);
    l.button(19, 20, 50, 0, 116, &BUT_M14_BER_TARIF_s);
    md_field_spec refund{21, 20, 1, 'C', 'A'};
    // Shows the parameter setting loaded by m14_init; it cannot be switched on this mask.
    refund.enabled = false;
    l.add(refund, &C_M5_BEI_RUEK_s, nullptr, md_caption("Beitragsrückerstattung aktiviert"_cp850));
    l.button(22, 20, 20, 0, 117, &BUT_M14_EA_s);
    l.button(24, 20, 20, 0, 118, &BUT_M14_BEI_RUECK_s);
    return l.build(m14_index, labels, frames);
}

} // namespace qz4
