// The builder of M23, the PKV tariffs.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out mask M23, where a tariff is picked, edited, saved or deleted. Its inputs are bound
// directly to the variables of the PVTARIF record, so what is typed is in the record without a
// copying step. Buttons and the tariff field hand control to routines by exit number, 212 to 218.
wolm::str_obj BUT_M23_SELECT_s, BUT_M23_VERTRAG_s, BUT_M23_LEISTUNGEN_s, BUT_M23_GKV_PD_s;
wolm::str_obj BUT_M23_WRITE_s, BUT_M23_DELETE_s, GKV_PENDANTEN_s;

namespace {

const mask_label_decl labels[] = {
    {"03002", "Tarif-Beschreibg"},
    {"07002", "Erfassungsdatum"},
    {"08002", "Erf.-Sachbearb."},
};

} // namespace

int m23_build_mask()
{
    wolm::str_obj** t = dd_record_vars(dd_pvtarif);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.button(2, 2, 16, 0, 212, &BUT_M23_SELECT_s);
    // The only input with an exit routine; the name and the check field below have none.
    l.add({2, 19, 15, 'D', 'A', 0, 213}, t[pvtarif::tarif_s]);
    l.add({3, 19, 60, 'D', 'A'}, t[pvtarif::bez_s]);
    l.button(4, 2, 16, 0, 214, &BUT_M23_VERTRAG_s);
    // With 56 characters from column 19 the text ends at 74, clear of the button at column 76.
    l.shown(4, 19, 56, 'A', t[pvtarif::lei_beschr_s]);
    l.button(4, 76, 4, 0, 215, &BUT_M23_LEISTUNGEN_s);
    l.add({5, 19, 1, 'C', 'A'}, t[pvtarif::rueck_rel_s], nullptr,
          md_caption("Relevant für Beitragsrückerstattung"_cp850));
    l.button(6, 2, 16, 0, 216, &BUT_M23_GKV_PD_s);
    l.shown(6, 19, 60, 'A', &GKV_PENDANTEN_s);
    l.shown(7, 19, 8, 'D', t[pvtarif::erf_dat]);
    l.shown(8, 19, 15, 'A', t[pvtarif::erf_sb_s]);
    l.button(10, 23, 14, 0, 217, &BUT_M23_WRITE_s);
    l.button(10, 47, 14, 0, 218, &BUT_M23_DELETE_s);
    return l.build(m23_index, labels);
}

} // namespace qz4
