// The builder of M28, the receipt's tariff contributions.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/receipt_texts.h"

namespace qz4 {

// Lays out one screen from variables that are filled elsewhere: the builder takes the variable
// arrays of the receipt, contract and rate records, binds their entries to rows and columns in an
// md_layout, and build joins these with the fixed labels. It reads no record itself, so those
// variables must already be current when the mask is shown.
wolm::str_obj M15_BUT_PKV_TV_s, BS_NAM_s;

namespace {

// Two digits of row, then three of column: "04054" puts "Beih%" at row 4, columns 54 to 58, right
// before its field at 59.
const mask_label_decl labels[] = {
    {"02002", "PKV-Unternehmen"}, {"02054", "von"},   {"02067", "bis"},  {"03002", "Beihilfestelle"},
    {"03054", "von"},             {"03067", "bis"},   {"04002", "Abrechnungstyp"}, {"04054", "Beih%"},
    {"04068", "PKV%"},            {"07002", "Rechnungsbetrag"},
};

void shown_number(md_layout& l, int row, int column, int width, int decimals, wolm::str_obj* var,
                  const char* picture = "")
{
    md_field_spec f{row, column, width, 'D', 'N'};
    f.decimals = decimals;
    f.picture = picture;
    f.enabled = false;
    l.add(f, var);
}

} // namespace

int m28_build_mask()
{
    wolm::str_obj** abr = dd_record_vars(dd_abr);
    wolm::str_obj** contract = dd_record_vars(dd_pkvzeit);
    wolm::str_obj** rate = dd_record_vars(dd_bhsatz);
    md_layout l;
    // The order of these calls numbers the fields: the button comes 13th and the amount 16th, as
    // the m28 constants say, so an insertion above shifts them.
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.shown(2, 18, 10, 'A', abr[abr::pkv_unr_s]);
    l.shown(2, 29, 24, 'A', &PKV_NAME_s);
    l.shown(2, 57, 8, 'D', contract[pkvzeit::von]);
    l.shown(2, 70, 8, 'D', contract[pkvzeit::bis]);
    shown_number(l, 3, 18, 10, 0, abr[abr::bh_stell]);
    l.shown(3, 29, 24, 'A', &BS_NAM_s);
    l.shown(3, 57, 8, 'D', rate[bhsatz::von]);
    l.shown(3, 70, 8, 'D', rate[bhsatz::bis]);
    l.shown(4, 18, 5, 'A', abr[abr::abr_typ_s]);
    shown_number(l, 4, 59, 5, 2, abr[abr::bh_satz], "$$#,##");
    shown_number(l, 4, 73, 5, 2, abr[abr::pv_satz], "$$#,##");
    l.button(5, 2, 14, 122, 249, &M15_BUT_PKV_TV_s);
    l.shown(5, 18, 10, 'A', abr[abr::pv_tarif_s]);
    l.shown(5, 29, 51, 'A', &PKV_TARIF_s);
    md_field_spec amount{7, 18, 9, 'D', 'N', 0, 250};
    amount.decimals = 2;
    amount.picture = "$.$$$.$$#,##";
    l.add(amount, abr[abr::re_netto]);
    return l.build(m28_index, labels);
}

} // namespace qz4
