// The builder of M12, the partner times.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m12_partner_times.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out M12 directly over the PZEIT record variables and ties its buttons and dates to routines
// by number. The button texts are only defined here; m12_init fills them.
wolm::str_obj BUT_12_SEL_TYP_s, BUT_12_SEL_UTYP_s, BUT_12_SEL_G_AB_s, BUT_12_WRITE_s, BUT_12_DELETE_s;
wolm::str_obj KEY_BEZ_s;
wolm::str_obj m12_group;

namespace {

// Routines 88 and 91 of M12: the type and key buttons bind F7, the other buttons and the entry
// fields clear it.
constexpr int unbind_f7 = 91, bind_f7 = 88;

const mask_label_decl labels[] = {
    {"04030", "Ab-Uhrzeit"}, {"05002", "Gültig bis"_cp850}, {"05030", "Bis-Uhrzeit"},
    {"06002", "Gültig"_cp850}, {"08002", "Erf.-Datum"},      {"09002", "Erf. Sachb."},
};

} // namespace

int m12_build_mask()
{
    // The order of the calls below gives the field numbers in namespace m12: the type button comes
    // second (2), the start date ninth (9). Inserting or moving a line means changing those
    // constants.
    wolm::str_obj** z = dd_record_vars(dd_pzeit);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.button(2, 2, 12, bind_f7, 89, &BUT_12_SEL_TYP_s);
    l.shown(2, 16, 5, 'A', z[pzeit::iutyp_s]);
    l.shown(2, 23, 50, 'A', &UTYP_BEZ_s);
    l.button(3, 2, 12, bind_f7, 90, &BUT_12_SEL_UTYP_s);
    l.shown(3, 16, 10, 'A', z[pzeit::key_s]);
    l.shown(3, 28, 50, 'A', &KEY_BEZ_s);
    l.button(4, 2, 12, unbind_f7, 92, &BUT_12_SEL_G_AB_s);
    // Routines 93 and 94 belong to the two dates because each time field depends on its date.
    l.add({4, 16, 8, 'D', 'D', unbind_f7, 93}, z[pzeit::g_ab]);
    l.add({4, 43, 8, 'D', 'A', unbind_f7, 0}, z[pzeit::ab_uhrz_s]);
    l.add({5, 16, 8, 'D', 'D', unbind_f7, 94}, z[pzeit::g_bis]);
    l.add({5, 43, 8, 'D', 'A', unbind_f7, 0}, z[pzeit::bis_uhrz_s]);
    md_field_spec valid{6, 16, 1, 'D', 'A', unbind_f7, 0};
    valid.text_case = 'G';
    l.add(valid, z[pzeit::guelt_s]);
    l.shown(8, 16, 8, 'D', z[pzeit::erf_dat]);
    l.shown(9, 16, 15, 'A', z[pzeit::erf_sb_s]);
    l.button(11, 16, 12, unbind_f7, 95, &BUT_12_WRITE_s);
    l.button(11, 40, 12, unbind_f7, 96, &BUT_12_DELETE_s);
    return l.build(m12_index, labels);
}

} // namespace qz4
