#pragma once
// Every key of the application's settings files, in one table: which file
// and section holds it, how many characters a read returns, and how a
// switch is read. Masks read and write their keys only through this table,
// so a key always lands in the file its readers look in.
//
// The files:
//   global  ".\qz4.ini" in the current directory
//   user    user_dir + "\qz4.ini", the user's own file
//   data    data_dir + "\.ini" in the data folder (read only)
// Values are plain text on one line. A read returns at most the key's read
// length in characters (the statement fills a buffer one longer); a missing
// file or key reads as empty. Writing an empty value removes the key.
#include <string>

namespace qz4 {

enum class settings_place { global, user, data };

// How a switch is read: "X" or "J" on (exactly; "j" is off), any
// non-blank character on, or no switch at all.
enum class switch_rule { none, x_or_j, non_blank };

enum class setting : int {
    // global file, "Sonstige Parameter"
    invoice_number_lock,     // receipts: the invoice number is locked
    payment_date_lock,       // receipts: the payment date is locked
    provider_lock,           // receipts: the service provider is locked
    prescriber_lock,         // receipts: the prescriber is locked
    billing_agent_lock,      // receipts: the billing agent is locked
    premium_refund_check,    // the premium-refund check is on
    claim_by_email,          // claims go to the aid office by e-mail
    contract_doc_folder,     // folder offered for contract documents
    claim_doc_folder,        // folder of claim documents
    scan_folder,             // folder of scanned receipt images
    scan_suffix,             // suffix filter of the scan folder
    backup_interval,         // backup reminder interval in days
    version_1_03,            // the one-time upgrade has run ("OK")
    pkv_tariff_assignment,   // copy of the PKV tariff switch (written only)
    online_help_address,     // base address of the online help
    claim_export_folder,     // folder of the claim export file
    claim_form_folder,       // folder of the aid-office claim form template
    // user file, "Sonstige Parameter"
    pkv_tariff_recording,    // PKV tariffs are recorded and checked
    entitlement_check,       // entitlement periods are checked
    single_positions,        // receipts are entered position by position
    print_font,              // font of printed claims
    pkv_period,              // PKV contract periods are taken into account
    current_year,            // year preselected in the billing mask
    claim_positions_printed, // the aid claim prints its positions
    claim_external_form,     // the aid claim uses the external form
    premium_year,            // year of the premium statement
    premium_by_month,
    premium_by_tariff_period,
    premium_refund_tariffs_only,
    overview_main_person,    // last chosen entitled person of the overview
    overview_member,         // last chosen family member (3 characters)
    overview_service_type,   // last chosen service type
    query_value_0,           // remembered values of the position query's conditions
    query_value_1,
    query_value_2,
    query_value_3,
    query_value_4,
    query_value_5,
    query_value_6,
    query_value_7,
    query_operator_1,        // remembered operators ("=", "#") of conditions 1-7
    query_operator_2,
    query_operator_3,
    query_operator_4,
    query_operator_5,
    query_operator_6,
    query_operator_7,
    default_doc_folder,      // folder of the last document taken into the archive
    receipt_image_folder,    // folder of the last linked receipt image
    pdf_printer_file,        // the PDF file printed into when there is no printer
    // user file, "Beihilfe-Email"
    email_signer,
    email_bank_account,
    email_text,              // stored with "^" for each line break (app_read_email_text)
    // data folder's ".ini", "Sonstige Parameter"
    single_position_entry,
    count
};

struct setting_row {
    const char* key;      // code page 850
    settings_place place;
    const char* section;
    int read_length;      // the most characters a read returns; 0: never read
    switch_rule rule;
};

// The row of a key.
const setting_row& app_setting_row(setting s);

// The program path of the file that holds the key; "" for a per-user or
// data-folder key while the folders are not known yet.
std::string app_setting_file(setting s);

// The stored value, at most the key's read length in characters, trailing
// blanks cut; "" for a missing file or key.
std::string app_read_setting(setting s);

// Whether a value reads as "on" under the key's switch rule (trailing
// blanks do not count).
bool app_switch_on(setting s, const std::string& value);
bool app_setting_on(setting s);

// Writes the value (an empty one removes the key; an empty scan suffix is
// stored as "*"). 1, or 0 when nothing could be written.
int app_write_setting(setting s, const std::string& value);

// The e-mail letter text: each line break (CR LF, or a lone CR or LF) is
// stored as "^" and turned back into CR LF on reading, so the files keep
// their form. A typed "^" would come back as a line break: such a text is
// not storable and app_write_email_text refuses it (0, nothing written).
std::string app_read_email_text();
bool app_email_text_storable(const std::string& text);
int app_write_email_text(const std::string& text);

} // namespace qz4
