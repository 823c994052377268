/*
 * Gives the claim layouts' shared variables their one definition: numbers start at 0, texts are
 * default-constructed. Code that prepares a claim and the layout that prints it meet in these
 * globals, so preparing a second claim overwrites the first one's values.
 */
#include "app/claims/claim_layout_vars.h"

namespace qz4 {

wolm::str_obj office_name_line, claim_title, person_iban, person_bic, person_account_holder;
double receipt_amount = 0;
wolm::str_obj receipt_marker, receipt_number_text, routine_placeholder, receipt_list_end_mark;
wolm::str_obj office_name, office_first_name, office_street, office_town, person_egk_no;
double office_postcode = 0;
wolm::str_obj letter_sender_line, letter_person_line, letter_year_line, letter_number_line, letter_sum_line,
    letter_extra_line1, letter_extra_line2, letter_bank_line;
wolm::str_obj sheet_aid_mark, sheet_pkv_mark, sheet_direct_text, mail_note_line, upload_note_line;
double receipt_refund_sum = 0;
// The 0 covers the first control sheet; for a later one the sums still hold the earlier totals
// until they are set back.
double sheet_sum_aid = 0, sheet_sum_pkv = 0, sheet_direct_sum = 0, sheet_expected_aid = 0, sheet_expected_pkv = 0,
       sheet_refund_aid = 0, sheet_refund_pkv = 0;
double sheet_claim_date_aid = 0, sheet_claim_date_pkv = 0;
wolm::str_obj transport_note_flag;
wolm::str_obj transport_reason_line, transport_means_line, transport_provider_line, transport_remark_line1,
    transport_remark_line2, transport_remark_line3;
wolm::str_obj position_receipt_key;
double claim_sum_aid = 0, claim_sum_pkv = 0;

} // namespace qz4
