#pragma once
// The layout variables: program variables that carry values into the claim
// layouts. The claims fill them before a layout runs, the layouts' field
// routines fill some while a layout prints, and all keep their values
// between runs. Texts are code page 850; the byte 0x80 is the euro sign.
// The claim type is TYP_s ("BH" aid office, "PV" PKV, "KO" statutory cost
// refund; app/prices/fee_schedule_mask.h).
#include "runtime/str_obj.h"

namespace qz4 {

// Receipt list, single positions: the payer's name line, the claim's
// title, the person's bank account.
extern wolm::str_obj office_name_line, claim_title, person_iban, person_bic, person_account_holder;
// Per receipt of the receipt list: the amount claimed, its mark ("*3"
// when the provider bills the PKV directly) and its year and number
// ("2025/17", right-aligned in 10 characters; the number alone when both
// do not fit).
extern double receipt_amount;
extern wolm::str_obj receipt_marker, receipt_number_text;
// Prints a blank; only carries a field routine.
extern wolm::str_obj routine_placeholder;
// "X" once the receipt list has printed its end section.
extern wolm::str_obj receipt_list_end_mark;

// Cover letters: the addressee, the person's insurance number, the sender
// line and the letter's lines.
extern wolm::str_obj office_name, office_first_name, office_street, office_town, person_egk_no;
extern double office_postcode;
extern wolm::str_obj letter_sender_line, letter_person_line, letter_year_line, letter_number_line, letter_sum_line,
    letter_extra_line1, letter_extra_line2, letter_bank_line;

// Control sheet: marks and refunds per receipt, the note lines, and the
// accumulators of its status box (the caller sets the seven sums to 0).
extern wolm::str_obj sheet_aid_mark, sheet_pkv_mark, sheet_direct_text, mail_note_line, upload_note_line;
extern double receipt_refund_sum;
extern double sheet_sum_aid, sheet_sum_pkv, sheet_direct_sum, sheet_expected_aid, sheet_expected_pkv,
    sheet_refund_aid, sheet_refund_pkv;
extern double sheet_claim_date_aid, sheet_claim_date_pkv;  // yyyymmdd
// "X" when an aid claim holds a transport receipt ("BF").
extern wolm::str_obj transport_note_flag;

// Transport annex: reason, means, provider and the remark in three lines.
extern wolm::str_obj transport_reason_line, transport_means_line, transport_provider_line, transport_remark_line1,
    transport_remark_line2, transport_remark_line3;

// Single positions: the receipt a position belongs to (year and number as
// digits), the key of the positions' groups (app/frame/report_layout_state.h
// counts the positions printed).
extern wolm::str_obj position_receipt_key;

// Claim totals of a billing (routine 682).
extern double claim_sum_aid, claim_sum_pkv;

} // namespace qz4
