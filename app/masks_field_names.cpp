// The variables of the masks' fields.
#include "app/masks_field_names.h"

#include "runtime/str_table.h"

namespace qz4 {

// Each entry reads mask number, field number, variable name: a lookup for mask 5, field 2 finds
// C_M5_RE_NR$. The entries of mask 100 hold quoted button texts instead of variable names. The
// table is handed over without a length, so the nullptr must stay last.
const char* const mask_field_names[] = {
    "5,1,H_MASKE$",
    "5,2,C_M5_RE_NR$",
    "5,3,C_M5_RE_ZAHL_DAT$",
    "5,4,C_M5_LER$",
    "5,5,C_M5_VERORDN$",
    "5,6,C_M5_LAR$",
    "5,7,C_M5_PKV_TARIF$",
    "5,8,C_M5_ANSPR_ZEIT$",
    "5,9,C_M5_EINZELPOS$",
    "5,10,C_M5_BEI_RUEK$",
    "5,11,C_M5_BEIH_EMAIL$",
    "5,12,BUT_M5_EMAIL$",
    "5,13,VERTRAG_DOK_PFAD1$",
    "5,14,VERTRAG_DOK_PFAD$",
    "5,15,B_5_SCHRIFT_ART$",
    "5,16,SCHRIFT_ART$",
    "100,1,\"<<\"",
    "100,2,\"<\"",
    "100,3,\">\"",
    "100,4,\">>\"",
    "100,5,\"&OK\"",
    "61,1,H_MASKE$",
    "61,2,BUT_M61_START$",
    "61,3,SICH_DAT",
    "61,4,BUT_M61_DAT_SICH$",
    "61,5,SICH_TAGE",
    "61,6,BUT_M61_RUECK_WAHL$",
    "61,7,RUECK",
    "61,8,BUT_M61_IO_WAHL$",
    "61,9,BUT_M61_RUECK_START$",
    "61,10,BUT_M61_KILL$",
    nullptr,
};

wolm::str_obj* app_field_variable(int m, int field) { return wolm::__str_lookup_triple(mask_field_names, m, field); }

} // namespace qz4
