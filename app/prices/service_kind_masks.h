#pragma once
// The service kinds: level-3 code-table entries ("SYLEA" / service type /
// kind, TYP3) of a service type (a level-2 entry under "SYLEA", TYP2).
// Neither mask makes, changes or deletes a service type.
//
//   mask  index  opened by                          works on
//   M13   10     "Stammdaten" / "Leistungsarten"    the kinds of any type picked in it
//   M45   40     F7 on M20's price-kind button      the kinds of the caller's type
//
// The TYP3 record variables are the working record of both: the picked
// kind is loaded into them, the entry fields edit them, saving writes them.
// M45 leaves the kind last picked, saved or deleted there, and the kind
// last picked in its list in LEI_ART$ / LEI_ART_BEZ$.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m13_index = 10;
constexpr int m45_index = 40;

// Button captions.
extern wolm::str_obj B_13_LEI_TYP_s, B_13_SEL_ART_s, BUTTON_13_WRITE_s, BUTTON_13_DELETE_s;
extern wolm::str_obj B_45_ART_s, B_45_WRITE_s, B_45_DELETE_s, B_45_TYP4_s;

int m13_build_mask();
int m45_build_mask();

// M13, routines 98-102.
int m13_init();
int m13_pick_service_type();
int m13_pick_service_kind();
int m13_save_service_kind();
int m13_delete_service_kind();
// M45, routines 366-371.
int m45_init();
int m45_pick_kind();
int m45_save_kind();
int m45_delete_kind();
int m45_positions_unassigned();
int m45_after_build();

} // namespace qz4
