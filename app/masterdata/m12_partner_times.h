#pragma once
// M12 (mask index 9): the dated extra information of one partner in PZEIT:
// for an information type and a key from the code tables, from which date
// and time until which date and time an entry applies and whether it is
// current. Opened by the partner mask's "Zusatzinfo" for the partner in
// the PART record variables.
#include "app/prices/code_masks.h"
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m12_index = 9;

extern wolm::str_obj BUT_12_SEL_TYP_s, BUT_12_SEL_UTYP_s, BUT_12_SEL_G_AB_s, BUT_12_WRITE_s, BUT_12_DELETE_s;
// The key's long designation; the type's (UTYP_BEZ$) and the group's
// (ITYP_BEZ$) are shared with the code-table masks (app/prices/code_masks.h).
extern wolm::str_obj KEY_BEZ_s;
// The information group the opener hands over ("SYPZU" from M11).
extern wolm::str_obj m12_group;

// Fields of M12.
namespace m12 {
constexpr int type_button = 2, key_button = 5, start = 9, start_time = 10, end = 11, end_time = 12, valid = 13;
}

// The builder of mask index 9.
int m12_build_mask();

// Registers the builder and routines 87-96 and 562.
int m12_register();

} // namespace qz4
