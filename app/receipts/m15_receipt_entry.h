#pragma once
// M15 "Rechnungsdaten" (mask index 12): one medical receipt of the current
// person, new or changed. Always run nested (from the navigator M37 and
// the claim lists) with the person in the BEMPF record variables and the
// service type in LEI_TYP$. "Beleg-Nummer" chooses a stored receipt (mode
// "Ändern"); cancelling that list starts a new one (mode "Erfassen"). The
// form is worked down from the service kind to the net amount, whose exit
// checks the receipt as a whole and saves it; afterwards the form is ready
// for the next receipt of the same person. Leaving the mask leaves the
// last receipt in the ABR record variables.
#include "app/receipts/receipt_texts.h"
#include "runtime/str_obj.h"

namespace qz4 {

// Button captions.
extern wolm::str_obj BUT_M15_BELEG_s, BUT_M15_LEI_ART_s, BUT_M15_VERORDN_s, BUT_M15_LER_s, BUT_M15_LAR_s;
extern wolm::str_obj BUT_M15_ABR_FAEH_s;

extern wolm::str_obj M15_DATUM_s;           // caption of the invoice date: "Rechnungsdatum" / "Verordnungsdatum"
extern wolm::str_obj BEARB_STATUS_s;        // the processing status as text
extern wolm::str_obj M15_REC_ZAHL_SPERR_s;  // "gesperrt" while the payment date is locked
extern wolm::str_obj TEST_s;                // "Test-Beleg" (the image display reads it)
// The receipt as last shown or tested, as record text: put back after
// look-ups that read other receipts.
extern wolm::str_obj ABR_SATZ_ALT_s;
// "letzte Belegnr": the last number of the invoice year for a new
// receipt, the receipt's own number otherwise.
extern double LETZT_BELEG_NR;

// Fields of M15.
namespace m15 {
constexpr int mode = 1, corner = 2, receipt_button = 3, number = 4, status = 5, status_text = 6, billing_year = 7;
constexpr int billing_number = 8, done = 9, kind_button = 10, kind = 11, kind_text = 12, date_caption = 13;
constexpr int invoice_date = 14, last_number = 15, prescriber_button = 16, prescriber = 17, prescriber_name = 18;
constexpr int invoice_number = 19, provider_button = 20, provider = 21, provider_name = 22, payment_target = 23;
constexpr int payment_date = 24, payment_lock = 25, agent_button = 26, agent = 27, agent_name = 28;
constexpr int service_from = 29, service_to = 30, aid_check = 31, pkv_check = 32, billability_button = 33;
constexpr int billability = 34, billability_text = 35, net_amount = 36, currency = 37, positions_sum = 38;
constexpr int aid_eligible = 39, aid_refund = 40, aid_rate = 41, aid_refund_date = 42, difference = 43;
constexpr int pkv_eligible = 44, pkv_refund = 45, pkv_rate = 46, pkv_refund_date = 47;
}

// The builder of mask index 12; returns its after-build routine (139).
int m15_build_mask();

// Registers the builder and the mask's routines.
int m15_register();

} // namespace qz4
