#pragma once
// The persons mask's procedures that work on the person's records: the
// family rows, the latest PKV contract, the number of a new person, the
// counts that refuse a delete, and the routines 527-543.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// The "Vertrag" column of the insurer list: "X" when the person has a
// contract period with the insurer of the row (routine 541).
extern wolm::str_obj md_contract_mark;

// Row i of the family list (routine 530): the member of code i of the
// person read; name and first name, and begin and end of the member's
// latest PKV contract, appended when the member exists. NAME$ := the
// member's name.
void md_fill_family_row(int i, double person);

// The latest PKV contract period of a person and family code into the
// PKVZEIT variables; false (PKVZEIT cleared) when there is none.
bool md_latest_contract(double person, const std::string& code);

// Writes the BEMPF record in the variables (routine 534): a person number
// 0 is drawn as the highest number of a main person + 1 (1 in an empty
// file). false after the failure's message.
bool md_write_person();

// What refuses the delete of the person and family code in BEMPF: its
// aid-rate periods, receipts and PKV contract periods, and for a main
// person its family members. The BEMPF record is read again afterwards.
struct person_counts {
    int aid_rates = 0, receipts = 0, contracts = 0, family_members = 0;
};
person_counts md_count_person_records();

// The receipts of a person and family code (routines 536 and 553).
int md_count_receipts(double person, const std::string& code);

// The row filter of the person lists that show main persons only (family
// code "000"): the row result 1 shows the row, 0 skips it (routine 527).
int md_main_person_filter();

// The pick of an entitled person for the masks that work on one household:
// BEMPF in key order with only its main persons offered (the row filter
// routine `filter` bound to event 93 for the list), the columns number,
// family code, name and first name in the given widths (0: the field's).
// A choice sets BNR_VON, BH_BER_VON$ and NAME$ ("name, first name"). The
// list's result (1 chosen, 0 cancelled, -1 nothing to show).
int md_pick_entitled_person(int filter, int number_width, int family_width, int name_width, int first_name_width);

// What such a mask shows when it opens: the entitled person BNR_VON names,
// read afresh (BH_BER_VON$ "000", NAME$ from the record), or none at all
// (BNR_VON 0, both texts empty) when no such person is stored. A name
// another mask left in NAME$ is never shown beside another number. The
// person record variables are put back.
void md_show_chosen_entitled_person();

// The list of entitled persons (family code "000", routine 527 bound to
// event 93 meanwhile) over BEMPF in the order of `key` (1 number, 2 name),
// with the person mask's columns: number, family code, internal number,
// name, first name, street, postcode, town, birth date, bank code, bank,
// account and family status. The list's result (1 chosen, the record in
// the variables; 0 cancelled; -1 nothing to show).
int md_browse_entitled_persons(int key);

// Registers routines 527-530 and 534-543.
void md_persons_register();

} // namespace qz4
