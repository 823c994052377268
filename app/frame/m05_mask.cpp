// The builder of M5, the Parameters mask.
#include "app/frame/m05_mask.h"

#include <cstring>
#include <iterator>
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "runtime/cp850_text.h"
#include "runtime/val_alloc.h"

namespace qz4 {

using namespace wolm::literals;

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
constexpr int check_box_count = static_cast<int>(std::size(check_boxes));

// A check box's descriptor: the row in columns 0-1, the exit routine in
// columns 32-34 of the common pattern.
std::string check_box_desc(const check_box& c)
{
    std::string d = "040500100 NCNJIAJ           N000007A00              005&";
    const std::string row = (c.row < 10 ? "0" : "") + std::to_string(c.row);
    const std::string exit = std::string(c.exit < 10 ? "00" : "0") + std::to_string(c.exit);
    d.replace(0, 2, row);
    d.replace(32, 3, exit);
    return d;
}

std::string fill(const char* head, int width) { return head + std::string(static_cast<std::size_t>(width), '&'); }

const char* const button_style_email = "WOLM_TYPE_03;1;;;J;J;L;A;;;N";
const char* const button_style_choose = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";

// The descriptors, the captions and the field declarations, made once.
struct m5_layout {
    std::string desc[17];
    wolm::str_obj* caption[check_box_count] = {};
    mask_field_decl fields[16];

    m5_layout()
    {
        desc[1] = fill("010100900 NHDNIAJ           N000000A000             001", 9);
        for (int i = 0; i < check_box_count; ++i) {
            desc[2 + i] = check_box_desc(check_boxes[i]);
            caption[i] = wolm::__val_new_string(static_cast<int32_t>(std::strlen(check_boxes[i].caption)), 1);
            std::memcpy(caption[i]->data, check_boxes[i].caption, std::strlen(check_boxes[i].caption));
        }
        desc[12] = fill("180704000 NBDJIAJ           N000013A00              007", 40);
        desc[13] = fill("230301600 NBDJIAJ           N000014A00              003", 16);
        desc[14] = fill("232005900 NHDNIAJ           N000000A0011            020", 59);
        desc[15] = fill("240301600 NBDJIAJ           N000015A00              003", 16);
        desc[16] = fill("242002600 NHDNIAJ           N000000A0011            020", 26);

        fields[0] = {desc[1].c_str(), "009", {&H_MASKE_s, nullptr}};
        for (int i = 0; i < check_box_count; ++i)
            fields[1 + i] = {desc[2 + i].c_str(), nullptr, {check_boxes[i].var, nullptr}, caption[i]};
        fields[11] = {desc[12].c_str(), button_style_email, {&BUT_M5_EMAIL_s, nullptr}};
        fields[12] = {desc[13].c_str(), button_style_choose, {&VERTRAG_DOK_PFAD1_s, nullptr}};
        fields[13] = {desc[14].c_str(), "255", {&VERTRAG_DOK_PFAD_s, nullptr}};
        fields[14] = {desc[15].c_str(), button_style_choose, {&B_5_SCHRIFT_ART_s, nullptr}};
        fields[15] = {desc[16].c_str(), "026", {&SCHRIFT_ART_s, nullptr}};
    }
};

const mask_frame_decl frames[] = {
    {"0300309078N09ÇL"_cp850, "Beleg-/Rechnungsdatenbearbeitung"},
    {"1200319078N09ÇL"_cp850, "Prozesse"},
};

} // namespace

int m5_build_mask()
{
    static const m5_layout layout;
    return app_build_declared(m5_index, layout.fields, {}, frames);
}

} // namespace qz4
