#pragma once
// The code-table masks, one level each, all opened nested with the parent
// codes of their level in the record variables of its file; the entry last
// picked, saved or shown stays in those variables when a mask ends.
//
//   mask  index  level (file)   opened by
//   M41   36     TYP1 headers   the main menu "Parameter" / "Info-Typ"
//   M42   37     TYP2 entries   M41 "Untertypen"; reductions, additional information
//   M43   38     TYP3 entries   M42 "Infosätze bearbeiten"; receipt entry
//   M64   44     TYP4 entries   the price-list functions, partner master data
//   M66   46     TYP5 entries   the service-kind groups
//
// Each has a pick button (the browse list of its level), "Speichern" and
// "Löschen"; M41 and M42 a button that opens the next level. M41 refuses
// to delete a header with entries, M42 an entry with info records; M64 and
// M66 delete without asking.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m41_index = 36;
constexpr int m42_index = 37;
constexpr int m43_index = 38;
constexpr int m64_index = 44;
constexpr int m66_index = 46;

// M42: the catalogue's text. M43: code and text of the level-2 entry.
extern wolm::str_obj ITYP_BEZ_s, UTYP_s, UTYP_BEZ_s;
// Window titles of M43, M64 and M66, set by the opener.
extern wolm::str_obj& M43_TITEL_s;
extern wolm::str_obj& M64_TITEL_s;
extern wolm::str_obj& M66_TITEL_s;
// Button captions; the opener sets B_M43_TYP3$ and B_66_TYP5$.
extern wolm::str_obj BUT_M41_ITYP_s, BUT_41_WRITE_s, BUT_41_DELETE_s, BUT_41_U_TYP_s;
extern wolm::str_obj BUT_M42_IUTYP_s, BUT_42_WRITE_s, BUT_42_DELETE_s, BUT_42_INFO_s;
extern wolm::str_obj B_M43_TYP3_s, B_43_WRITE_s, B_43_DELETE_s;
extern wolm::str_obj B_64_TYP4_s, B_64_WRITE_s, B_64_DELETE_s;
extern wolm::str_obj B_66_TYP5_s, B_66_WRITE_s, B_66_DELETE_s;

// The builders; each returns its after-build routine.
int m41_build_mask();
int m42_build_mask();
int m43_build_mask();
int m64_build_mask();
int m66_build_mask();

// M41, routines 344-348.
int m41_init();
int m41_pick_type();
int m41_save_type();
int m41_delete_type();
int m41_open_subtypes();
// M42, routines 350-355.
int m42_init();
int m42_pick_subtype();
int m42_save_subtype();
int m42_delete_subtype();
int m42_open_entries();
int m42_after_build();
// The picture of a federal state beside an entry of "SGERL" (the entry's
// code + "-ICO.bmp", at row 5, column 85, 3 rows by 4 columns); every
// picture of the mask is removed first.
void m42_show_state_picture();
// M43, routines 356-359.
int m43_init();
int m43_pick_entry();
int m43_save_entry();
int m43_delete_entry();
// M64, routines 395-398.
int m64_init();
int m64_pick_entry();
int m64_save_entry();
int m64_delete_entry();
// M66, routines 406-409.
int m66_init();
int m66_pick_entry();
int m66_save_entry();
int m66_delete_entry();

// Registers the builders and routines. 1.
int code_masks_register();

} // namespace qz4
