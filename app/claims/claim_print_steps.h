#pragma once
// Steps both paper claims (aid office and PKV) take while they record their
// documents into the claim print file.

#include <string>

namespace qz4 {

// The receipt lists' row shading ("Z" rows light green) on or off.
void claim_list_shading(bool on);

// One layout recorded as a document of the claim print file
// (claim_print_file) in the orientation given; the job is ended after it
// (the printer set again, as it is), so the next document starts with its
// own "@S" record.
void claim_record_layout(int layout, int orientation);

// The claim print file in the preview. A print from there carries the
// claim's name as its document name ("Beihilfeantrag 2025/1": title,
// billing year and number), which names the job in the printer's queue.
void claim_show_preview();

// The cover letter's look-ups end with it: the letter (routines 490 and
// 807) makes every later read of a receipt read its person, and every read
// of a person read the person's insurer into the partner variables.
void claim_letter_lookups_end();

// The partner `id` (an aid office) in the PART variables, cleared when it
// is missing.
void claim_read_office(double id);

// The partner in the PART variables as one line: name, ", ", first name;
// the name alone when the partner has no first name.
std::string claim_partner_name_line();

// office_name_line from the PART variables (claim_partner_name_line).
void claim_office_name_line();

// The letter's addressee lines (office_name_line, office_name,
// office_first_name, office_street, office_postcode, office_town) from
// the partner in the PART variables.
void claim_addressee_lines();

// The claims' title for the type of a billing's first receipt ("BEIHI",
// "KOERS"); null for any other type.
const char* claim_title_of(const std::string& receipt_type);

// The entitled person `person` (family code "000") in the BEMPF variables
// (cleared when missing), NAME$ as "name, first name" and the person's
// card number and bank lines for the letters.
void claim_read_person(double person);

// The PKV contract of the receipt in the ABR variables (PKVZEIT by person,
// family code and insurer, the latest one that began), cleared when it has
// none.
void claim_receipt_contract();

} // namespace qz4
