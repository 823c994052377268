#pragma once
// The level-5 code-table records that keep the contract data of a price
// list at a contract term: TYP1$ the service type (LEI_TYP$), TYP2$ the
// price kind (current_price_kind), TYP3$ the record kind, TYP4$ the list
// (PREIS_LISTE$), TYP5$ the term's from-date as its digits.
//
//   kind     TYP3$    BEZ$
//   term     "LGAB "  to-date ";" to-date ("0;0" open)
//   document "VERTR"  file name of the archived contract document
//   points   "PUNWE"  from-date ";" point value in euros per point
//   groups   "LEGRU"  (TYP5$ the group code) the group's text
#include <cstdint>
#include <string>

namespace qz4 {

enum contract_record_kind { term_record, document_record, point_value_record, group_record };

// The record kind's code ("LGAB ", "VERTR", "PUNWE", "LEGRU").
const char* contract_record_code(contract_record_kind kind);

// INIT RECORD TYP5 and its key for the term starting on from_date (0: an
// empty own code, the start of the list's records of that kind).
void set_contract_record_key(contract_record_kind kind, int32_t from_date);

// The contract data are kept under the type, the price kind and the list
// shown: with one of them empty a save would store its record under an
// empty key. Refuses with the one missing ("<Preisliste> fehlt!") and
// returns true; false when all three are there.
bool contract_key_refused();

// Reads the record of the term; a missing one leaves the TYP5 record
// variables cleared (INIT RECORD). true when found.
bool read_contract_record(contract_record_kind kind, int32_t from_date);

// Field 1 and field 2 of a ";"-separated text ("" when missing).
std::string first_text_field(const std::string& text);
std::string second_text_field(const std::string& text);

} // namespace qz4
