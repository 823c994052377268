// The builder of M5, the Parameters mask.
#include "app/frame/m05_mask.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the Parameters mask and holds the texts its fields show. m5_build_mask adds the fields
// in the order of their numbers: the mask number, the check boxes from the table, then the e-mail,
// folder and font fields. The routines in m05_routines.cpp fill these variables from the settings
// and write them back. They address fields 12, 14 and 16 by number, so inserting or moving an add
// call shifts what those constants mean.
wolm::str_obj C_M5_RE_NR_s, C_M5_RE_ZAHL_DAT_s, C_M5_LER_s, C_M5_VERORDN_s, C_M5_LAR_s;
wolm::str_obj C_M5_PKV_TARIF_s, C_M5_ANSPR_ZEIT_s, C_M5_EINZELPOS_s, C_M5_BEI_RUEK_s, C_M5_BEIH_EMAIL_s;
wolm::str_obj BUT_M5_EMAIL_s, VERTRAG_DOK_PFAD1_s, B_5_SCHRIFT_ART_s;
wolm::str_obj VERTRAG_DOK_PFAD_s;
wolm::str_obj SCHRIFT_ART_s;

namespace {

// The check boxes of fields 2-11: variable, row, exit routine, caption.
struct check_box {
    wolm::str_obj* var;
    int row;
    int exit;
    const char* caption;
};
// The order of the rows gives the field numbers: the first becomes field 2, the tenth field 11.
// The last caption is empty because the e-mail button, on the same row 18 two columns further
// right, carries the text.
const check_box check_boxes[] = {
    {&C_M5_RE_NR_s, 4, 7, "Rechnungs-Nr. gesperrt"},
    {&C_M5_RE_ZAHL_DAT_s, 5, 7, "Rechnungszahldatum gesperrt"},
    {&C_M5_LER_s, 6, 7, "Leistungserbringer gesperrt"},
    {&C_M5_VERORDN_s, 7, 7, "Verordner gesperrt"},
    {&C_M5_LAR_s, 8, 7, "Leistungsabrechner gesperrt"},
    {&C_M5_PKV_TARIF_s, 13, 8, "PKV-Tariferfassung und -prüfung eingeschaltet"_cp850},
    {&C_M5_ANSPR_ZEIT_s, 14, 9, "zeitliche Anspruchszeitenprüfung (Beihilfe+PKV) aktiviert"_cp850},
    {&C_M5_EINZELPOS_s, 15, 10, "Einzelpositionsbearbeitung und -prüfung aktiviert"_cp850},
    {&C_M5_BEI_RUEK_s, 17, 11, "Beitragsrückerstattungsprüfung aktiviert"_cp850},
    {&C_M5_BEIH_EMAIL_s, 18, 12, ""},
};
const char* const button_style_email = "WOLM_TYPE_03;1;;;J;J;L;A;;;N";

const mask_frame_decl frames[] = {
    {"0300309078N09ÇL"_cp850, "Beleg-/Rechnungsdatenbearbeitung"},
    {"1200319078N09ÇL"_cp850, "Prozesse"},
};

} // namespace

int m5_build_mask()
{
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    for (const check_box& c : check_boxes) {
        md_field_spec box{c.row, 5, 1, 'C', 'A', 0, c.exit};
        box.colour = 'N';
        l.add(box, c.var, nullptr, md_caption(c.caption));
    }
    l.add({18, 7, 40, 'B', 'A', 0, 13}, &BUT_M5_EMAIL_s, button_style_email);
    l.button(23, 3, 16, 0, 14, &VERTRAG_DOK_PFAD1_s);
    md_field_spec folder{23, 20, 59, 'H', 'A'};
    // Disabled: the path comes from the stored setting or from routine 14 behind the button.
    folder.enabled = false;
    folder.style = "11";
    l.add(folder, &VERTRAG_DOK_PFAD_s, "255");
    l.button(24, 3, 16, 0, 15, &B_5_SCHRIFT_ART_s);
    md_field_spec font{24, 20, 26, 'H', 'A'};
    font.enabled = false;
    font.style = "11";
    l.add(font, &SCHRIFT_ART_s, "026");
    return l.build(m5_index, {}, frames);
}

} // namespace qz4
