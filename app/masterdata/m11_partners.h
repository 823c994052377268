#pragma once
// M11 (mask index 8): the partner file PART, everybody the household deals
// with apart from its own persons: service providers, billing centres, aid
// offices, statutory and private insurers. Every partner has a type from
// the code table "SYPTY" and a number the system assigns. Always run as a
// sub-mask; the opener finds the partner last chosen, saved or deleted in
// the PART record variables.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m11_index = 8;

extern wolm::str_obj BUTTON_11_TYP_s, BUTTON_11_SELECT_s, BUTTON_11_NAME_s, BUTTON_11_LAR_s, BUTTON_11_WRITE_s;
extern wolm::str_obj BUTTON_11_DELETE_s, BUTTON_11_ZUS_s, BUTTON_11_VERTRAG_s;
// The chosen partner type (five characters); the record takes it on save.
extern wolm::str_obj PART_TYP_s;
// "X" while the partner being saved is new (read by routine 557).
extern wolm::str_obj m11_new_partner;
// Set by the duplicate check when the user declines the save.
extern wolm::str_obj m11_save_aborted;
// The designation of the type chosen from the type list.
extern wolm::str_obj m11_type_text;

// Fields of M11.
namespace m11 {
constexpr int type_button = 2, number_button = 5, number = 6, external_number = 7, name = 9, first_name = 10;
constexpr int postcode = 12, legal_entity = 14, birth = 15, contact = 16, bank_code = 19, account = 21;
constexpr int billing_centre = 24, save = 26, remove = 27, extra_info = 28, contract = 29;
}

// The builder of mask index 8; returns its after-build routine (86).
int m11_build_mask();

// Registers the builder and routines 72-86, 554-557, 822 and 826.
int m11_register();

} // namespace qz4
