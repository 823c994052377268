#pragma once
// What the receipt entry (M15) reaches besides the receipt itself: the
// receipt's image (routines 589 and 590), its transport costs with the
// person's transport partner (581 and 835) and its diagnoses (591).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// ABR_SATZ_ALT$: the receipt being edited on M15, as record text.
extern wolm::str_obj ABR_SATZ_ALT_s;
// TRANSPORT_PARTNER_NR: the partner number of the person's transport
// partner, the payee of a transport receipt.
extern double TRANSPORT_PARTNER_NR;
// The receipt the transport-cost mask works on, as record text: handed
// over by 581 in every mode, numbered and written by M26's save.
extern wolm::str_obj transport_receipt_text;

// The stored name of a receipt's image: "IMG-REC-" + year + "-" + the
// number as ten digits + "." + the extension of the source's file name.
std::string receipt_image_name(const std::string& source, double year, double number);

// Links the chosen file to the receipt in the ABR variables: copied into
// the scan folder under its stored name, the name written to the receipt.
void receipt_link_image(const std::string& source);

int m15_link_receipt_image();  // 589
int m15_receipt_image();       // 590
int m15_transport_costs();     // 581
int m15_transport_partner();   // 835
// Before the transport costs are saved: the person's transport partner,
// made as a partner of type "BEFOE" when there is none; false when its
// save failed (TRANSPORT_PARTNER_NR is then 0).
bool transport_partner_stored();
int m15_open_diagnoses();      // 591

void receipt_attachments_register();

} // namespace qz4
