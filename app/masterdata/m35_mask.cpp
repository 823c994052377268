// The builder of M35, the premium statement.
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m35_premium.h"
#include "app/frame/mask_layout.h"
#include "app/masterdata/premium_statement.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the mask of the premium statement: the entitled person with a pick button, the calendar
// year, three options and the button that starts the computation. The buttons run routines 297 and
// 299.
wolm::str_obj BUT_M35_ANSPR_TR_s, BUT_M35_BEITRAG_s;

namespace {

const mask_label_decl labels[] = {{"07014", "Kalenderjahr"}};

void check_box(md_layout& l, int row, wolm::str_obj* var, const std::string& caption)
{
    // The options carry the same routine number as the year, because 298 stores all of these
    // values together and need not know which one was changed.
    l.add({row, 28, 1, 'C', 'A', 0, 298}, var, nullptr, md_caption(caption));
}

} // namespace

int m35_build_mask()
{
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.add({4, 2, 18, 'B', 'A', 0, 297}, &BUT_M35_ANSPR_TR_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");
    md_field_spec number{4, 21, 4, 'D', 'N'};
    number.picture = "$$$#";
    // Closed to typing, since the number has to come from the person pick together with the name.
    number.enabled = false;
    l.add(number, &BNR_VON);
    l.shown(4, 26, 3, 'A', &BH_BER_VON_s);
    l.shown(4, 30, 49, 'A', &NAME_s);
    md_field_spec year{7, 28, 4, 'D', 'N', 0, 298};
    year.picture = "$$$$";
    l.add(year, &KJ);
    check_box(l, 8, &NACH_MONATEN_s, "nach Monaten");
    check_box(l, 9, &NACH_TARIFZEIT_s, "nach Tarifzeit");
    check_box(l, 10, &NUR_RUECK_s, "nur Beitragsrückerstattungs-Tarife"_cp850);
    l.add({12, 28, 26, 'B', 'A', 0, 299}, &BUT_M35_BEITRAG_s, "WOLM_TYPE_03;;;;J;J;L;A;;;N");
    return l.build(m35_index, labels);
}

} // namespace qz4
