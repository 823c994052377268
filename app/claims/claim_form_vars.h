#pragma once
// The answers of the claim-form questionnaire (masks M91 to M95): program
// variables that keep their values between openings; the init routines
// fill them from the answers file (app/claims/claim_form_answers.h).
// Dates are numbers yyyymmdd (0 = none), amounts and hours numbers with two
// decimals; radio groups and check boxes hold one character (a letter or
// "X", a blank when nothing is chosen).
#include "runtime/str_obj.h"

namespace qz4 {

// The chooser M91: captions of its eight buttons.
extern wolm::str_obj B_91_NR_1_s, B_91_NR_3_s, B_91_NR_4_s, B_91_NR_7_s, B_91_NR_8_s, B_91_NR_9_s, B_91_NR_10_s,
    B_91_NR_11_s;

// M92, employment (item 1) and children (item 2).
extern wolm::str_obj C_92_TYP_s, C_92_TYP2_s, C_92_TYP3_s, M92_RECHTSGRUNDL_s, B_92_WRITE_s;
extern double M92_WOCH_STD, M92_VON_1, M92_BIS_1, M92_VON_2, M92_BIS_2;
extern wolm::str_obj M92_KIND1_s, M92_KIND2_s, M92_KIND3_s, M92_KIND4_s;
extern double M92_GEB_KIND1, M92_GEB_KIND2, M92_GEB_KIND3, M92_GEB_KIND4;
extern double M92_KIND1_AB, M92_KIND2_AB, M92_KIND3_AB, M92_KIND4_AB;
extern double M92_KIND1_WEGF_AB, M92_KIND2_WEGF_AB, M92_KIND3_WEGF_AB, M92_KIND4_WEGF_AB;
extern double M92_KIND1_WIEDER_AB, M92_KIND2_WIEDER_AB, M92_KIND3_WIEDER_AB, M92_KIND4_WIEDER_AB;

// One child row of M92.
struct claim_form_child {
    wolm::str_obj* name;
    double *born, *considered_from, *allowance_dropped, *allowance_resumed;
};
extern const claim_form_child claim_form_children[4];

// M93, insurance cover per person (B the entitled person, E the spouse,
// K1..K4 the children) and the contribution subsidy. Child 4's basis
// tariff has a variable of its own.
extern double M93_PKV_AB_B, M93_PKV_AB_E, M93_PKV_AB_K1, M93_PKV_AB_K2, M93_PKV_AB_K3, M93_PKV_AB_K4;
extern wolm::str_obj M92_BASIS_B_s, M92_BASIS_E_s, M92_BASIS_K1_s, M92_BASIS_K2_s, M92_BASIS_K3_s, M92_BASIS_K4_s;
extern double M93_GKV_AB_B, M93_GKV_AB_E, M93_GKV_AB_K1, M93_GKV_AB_K2, M93_GKV_AB_K3, M93_GKV_AB_K4;
extern wolm::str_obj M93_R_KV_B_s, M93_R_KV_E_s, M93_R_KV_K1_s, M93_R_KV_K2_s, M93_R_KV_K3_s, M93_R_KV_K4_s;
extern wolm::str_obj M93_ZUS_TARIF_B_s, M93_ZUS_TARIF_E_s, M93_ZUS_TARIF_K1_s, M93_ZUS_TARIF_K2_s,
    M93_ZUS_TARIF_K3_s, M93_ZUS_TARIF_K4_s;
extern double M93_O_KV_AB_B, M93_O_KV_AB_E, M93_O_KV_AB_K1, M93_O_KV_AB_K2, M93_O_KV_AB_K3, M93_O_KV_AB_K4;
extern wolm::str_obj M93_R_ZUSCH_s, M93_ZUSCH_NAME_s, B_93_WRITE_s;
extern double M93_ZUSCH_AB, M93_ZUSCH_MONATLICH;

// One person row of M93, in the order B, E, K1..K4.
struct claim_form_cover {
    const char* statutory_name;  // the statutory date's variable name ("M93_GKV_AB_B")
    double* private_from;
    wolm::str_obj* basis_tariff;
    double* statutory_from;
    wolm::str_obj* kind;
    wolm::str_obj* supplementary;
    double* none_from;
};
extern const claim_form_cover claim_form_covers[6];

// M94: item 4 other aid entitlement, item 5 the spouse, item 6 accidents.
extern wolm::str_obj M94_R_ANDERE_BEIH_s, M94_ANDER_BEIH_NAME_s, M94_ANDW_BEIH_s, M94_ANDW_BEIH_ART_s,
    M94_ANDW_GEGENUEB_s;
extern double M94_ANDW_BEIH_AB;
extern wolm::str_obj M94_R_NICHT_B_EHEG_s, M94_NICHT_BE_NAME_s, M94_5_NV_TYP_s, M94_NV_TYP_BEZ_s,
    M94_R_EINKUENFTE_s, M94_R_EINK_LFD_KJ_s;
extern double M94_NICHT_BE_GEB;
extern wolm::str_obj M94_R_UNFALL_s, M94_UNF_TYP_s, M94_UNF_TYP_BEZ_s, M94_R_SCHADEN_ERS_s, M94_SCHAED_NAME_s,
    M94_UNF_AZ_s, M94_SCHAED_ANSCHR_s, M94_UNF_VSNR_s;
extern wolm::str_obj B_94_4_ALS_s, B_94_5_NV_TYP_s, B_94_UNFALL_TYP_s, B_94_WRITE_s;

// M95: item 7 home care, item 8 excluded services.
extern wolm::str_obj M95_R_HAEUSL_PFL_s, M95_PFL_GRAD_AUSP_s, M95_RV_ALV_AUSP_s, M95_RV_ALV_TEXT_s,
    M95_PFL_BED_PERSON_s, M95_PFL_PERSON_s, M95_UNT_GRUND_s;
extern double M95_PFL_VON, M95_PFL_BIS, M95_PFL_UNT_VON, M95_PFL_UNT_BIS;
extern wolm::str_obj M95_R_AUSSCHL_LEI_s;
extern double M95_AUSSCHL_RE_DAT, M95_AUSSCHL_RE_BETR;
extern wolm::str_obj M95_PFLEGEGRAD_s, M95_RV_ALV_BEITR_s, B_95_WRITE_s;

} // namespace qz4
