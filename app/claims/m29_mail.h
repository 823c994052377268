#pragma once
// The claim to the aid office sent by e-mail (670, 861-863): the claim data
// file written (859), the external claim form opened (860), the letter
// text, the receipts' images or the merged documents and the form's PDF
// (or the data file) attached, and the mail handed to the desktop's mail
// client, which shows it for the user to send.
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

// "Abrechnung_temp.csv" on the e-mail route: the claim data file in the
// claim export folder (fixed_temp_dir).
extern wolm::str_obj claim_data_file_name;
// The PDF of the claim form made in this run (or the form document itself
// when no PDF was saved); empty until routine 860 ran in this run.
extern wolm::str_obj claim_attachment_name;
// The mail as routine 670 hands it over: recipients (the aid office's one
// address), subject, text (line breaks as CR LF; the mail layer hands LF
// to the mail client), the proposed sender, the attachments (one
// program path each) and the profile (always empty).
extern wolm::str_obj mail_recipients, mail_subject, mail_text, mail_sender, mail_profile;
extern std::vector<std::string> mail_attachments;
// What the last run of routine 670 came to, reset when it begins: whether
// it handed its mail to the mail client (only then does the claim go on
// with its control sheet), and whether a step ended the run before the
// mail, after telling why: the user left the letter settings without a
// letter (861), a receipt names an image outside the scan folder (862),
// the merged documents are missing (863), or the aid office's address is
// none. Nothing is sent then.
struct claim_mail_outcome {
    bool claim_mail_handed_over = false;
    bool stopped = false;
};
extern claim_mail_outcome mail_outcome;

// 670: the claim e-mail. 1.
int m29_send_claim_mail();
// 859: the claim data file, two lines of 168 columns in the Windows code
// page: the column names, then the aid office, the person and a group of
// six columns for each of the billing's receipts the aid office is asked
// for (not "P"), 25 groups in all; receipts beyond them are named in a
// message. The file is made owner-only. 1.
int m29_write_claim_data_file();
// 860: the claim form (the aid-rate record's document in fixed_temp_dir)
// opened with the desktop's program; once the user is done with it, the
// PDF saved from it is this run's attachment, else the document. 1.
int m29_open_external_form();

// The form of this run copied into the billing's folder of documents
// (claim_folder), replacing a copy there; a failure is not reported.
void m29_copy_claim_form();

// Registers 670 and 859-863.
void m29_mail_register();

} // namespace qz4
