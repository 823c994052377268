// The builder of M18, the reductions of a receipt.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out mask 15 field by field, binding each field to a variable of the ABR or KUEG record or
// to a program variable. The order of the calls gives the field numbers noted at the right, and
// the constants of m18 (stored 4, amount 9, save 11) rely on them, so a field put in between
// shifts those constants. The exit numbers 159 to 164 are the routines registered for the buttons
// and the amount.
wolm::str_obj BUT_M18_LFD_s, BUT_M18_KUEG_s, BUT_M18_ANZ_KUE_ALL_s, BUT_M18_WRITE_s, BUT_M18_DELETE_s,
    BUT_M18_KUE_GRUND_s;

namespace {

const mask_label_decl labels[] = {
    {"02002", "Kalenderjahr"},
    {"03002", "Belegnummer"},
    {"04020", "(0=Zugang)"},
    {"06002", "Kürzungsbetrag"_cp850},
};

// Adds a number that is displayed through its picture but not enabled for typing, since the
// routines set these values.
void shown_number(md_layout& l, int row, int column, int width, wolm::str_obj* var, const char* picture)
{
    md_field_spec f{row, column, width, 'D', 'N'};
    f.picture = picture;
    f.enabled = false;
    l.add(f, var);
}

} // namespace

int m18_build_mask()
{
    wolm::str_obj** abr = dd_record_vars(dd_abr);
    wolm::str_obj** kueg = dd_record_vars(dd_kueg);
    md_layout l;
    l.shown(1, 75, 4, 'A', &H_MASKE_s);                          // 1
    l.shown(2, 17, 4, &KUEG_KJ);                                 // 2
    shown_number(l, 3, 17, 10, abr[abr::bel_nr], "$$$$$$$$$#");  // 3
    l.button(4, 2, 12, 0, 159, &BUT_M18_LFD_s);                  // 4
    shown_number(l, 4, 17, 2, kueg[kueg::lfd], "$#");            // 5
    l.button(5, 2, 12, 0, 160, &BUT_M18_KUEG_s);                 // 6
    l.shown(5, 17, 5, 'A', kueg[kueg::utyp_s]);                  // 7
    // Added as a plain field because routine 160 makes it enterable for the reason SONST; 165
    // first marks it not enterable.
    md_field_spec reason{5, 23, 57, 'D', 'A'};
    l.add(reason, kueg[kueg::bez_s]);                            // 8
    md_field_spec amount{6, 17, 7, 'D', 'N', 0, 161};
    amount.decimals = 2;
    amount.picture = "$$.$$#,##";
    l.add(amount, kueg[kueg::su]);                               // 9
    l.button(7, 2, 12, 0, 0, &BUT_M18_ANZ_KUE_ALL_s);            // 10
    l.button(9, 19, 22, 0, 162, &BUT_M18_WRITE_s);               // 11
    l.button(9, 46, 22, 0, 163, &BUT_M18_DELETE_s);              // 12
    l.button(11, 32, 22, 0, 164, &BUT_M18_KUE_GRUND_s);          // 13
    return l.build(m18_index, labels);
}

} // namespace qz4
