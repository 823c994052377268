// The builder of M21, the creation of a billing run.
#include "app/claims/m21_billing.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/masterdata/premium_statement.h"

namespace qz4 {

// Lays out the billing mask: a button to pick the person, the person's data and own share for
// display, and the buttons for the list and the run. The fields are bound directly to shared
// variables that other routines fill. Their order of addition has to match the numbers 1 to 7 in
// namespace m21.
wolm::str_obj M21_BUT_WAHL_EMPF_s, M21_BUT_O_BELEG_s, M21_BUT_ABR_s;
double M21_EIGENANTEIL = 0;
wolm::str_obj blocking_note_value;

namespace {

const mask_label_decl labels[] = {{"01001", "m21"}, {"04002", "Eigenanteil"}};

} // namespace

int m21_build_mask()
{
    md_layout l;
    l.add({3, 2, 18, 'B', 'A', 0, 194}, &M21_BUT_WAHL_EMPF_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");
    md_field_spec number{3, 21, 4, 'D', 'N'};
    number.picture = "$$$#";
    // Not enabled for typing, because the number comes from the person picked with the button.
    number.enabled = false;
    l.add(number, &BNR_VON);
    l.shown(3, 26, 3, 'A', &BH_BER_VON_s);
    l.shown(3, 30, 49, 'A', &NAME_s);
    md_field_spec share{4, 21, 11, 'D', 'N'};
    share.decimals = 2;
    share.picture = "$$$.$$$.$$#,##";
    share.enabled = false;
    l.add(share, &M21_EIGENANTEIL);
    l.add({6, 21, 20, 'B', 'A', 0, 195}, &M21_BUT_O_BELEG_s, "WOLM_TYPE_04;;;;J;J;L;A;;;N");
    l.add({6, 44, 20, 'B', 'A', 0, 196}, &M21_BUT_ABR_s, "WOLM_TYPE_01;;;;J;J;L;A;;;N");
    return l.build(m21_index, labels);
}

} // namespace qz4
