// The builder of M25, the diagnoses.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m25_diagnoses.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out mask 22, the diagnoses. The code and text shown come from the ICD10 record, while the
// dates and the certificate come from the DIA record, so a save has to copy the code across. The
// order of the calls gives the field numbers in the constants of m25 (search 2, begin 10,
// certificate 16), and the exits 225 to 232 are the routines registered for them.
wolm::str_obj SUCH_s, R_M25_DIA_TYP_s;
wolm::str_obj BUT_M25_SUCH_s, BUT_M25_SUCH_2_s, BUT_M25_VON_s, BUT_M25_WRITE_s, BUT_M25_DELETE_s, BUT_M25_IMAGE_s,
    BUT_M25_ANZ_IMG_s;

namespace {

const mask_frame_decl frames[] = {{"0200206079S09ÇL"_cp850, "Diagnosensuche"}};
const mask_label_decl labels[] = {{"03003", "Freitext"}};

// Builds a button that also takes an option string, which the plain button call does not.
void icon_button(md_layout& l, int row, int column, int width, int exit, const char* option, wolm::str_obj* var)
{
    l.add({row, column, width, 'B', 'A', 0, exit}, var, option);
}

void radio(md_layout& l, int row, char value, const char* caption)
{
    // Both radio fields share one variable, and the value tells them apart: choosing a field puts
    // E or D there, and exit 227 then opens or locks the dates.
    md_field_spec f{row, 3, 1, 'R', 'A', 0, 227};
    f.value = value;
    l.add(f, &R_M25_DIA_TYP_s, nullptr, md_caption(caption));
}

} // namespace

int m25_build_mask()
{
    wolm::str_obj** icd = dd_record_vars(dd_icd10);
    wolm::str_obj** dia = dd_record_vars(dd_dia);
    md_layout l;
    l.shown(1, 72, 9, 'A', &H_MASKE_s);
    l.add({3, 12, 60, 'D', 'A'}, &SUCH_s);
    l.button(3, 73, 6, 0, 225, &BUT_M25_SUCH_s);
    l.button(4, 73, 6, 0, 226, &BUT_M25_SUCH_2_s);
    l.shown(5, 3, 5, 'A', icd[icd10::icd_s]);
    l.shown(5, 12, 67, 'A', icd[icd10::bez_s]);
    radio(l, 8, 'E', "Einzelfalldiagnose");
    radio(l, 9, 'D', "Dauerdiagnose");
    l.button(10, 3, 9, 0, 228, &BUT_M25_VON_s);
    l.add({10, 13, 8, 'D', 'D'}, dia[dia::von]);
    l.add({10, 24, 8, 'D', 'D'}, dia[dia::bis]);
    icon_button(l, 12, 21, 22, 229, "WOLM_TYPE_01;1;;;J;J;L;A;;;N", &BUT_M25_WRITE_s);
    icon_button(l, 12, 47, 22, 230, "WOLM_TYPE_02;1;;;J;J;L;A;;;N", &BUT_M25_DELETE_s);
    icon_button(l, 14, 21, 48, 231, "WOLM_TYPE_03;1;;;J;J;L;A;;;N", &BUT_M25_IMAGE_s);
    icon_button(l, 14, 71, 5, 232, "WOLM_TYPE_04;1;;;J;J;L;A;;;N", &BUT_M25_ANZ_IMG_s);
    l.shown(16, 2, 76, 'A', dia[dia::pfad_img_s]);
    return l.build(m25_index, labels, frames);
}

} // namespace qz4
