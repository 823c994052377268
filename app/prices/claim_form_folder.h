#pragma once
// The folder of the aid-office claim form template ("Antr-Vordruck-Bund.doc"):
// the price-data import copies the shipped template there and the claim
// printing takes it from there.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// Program path without a separator at the end.
extern wolm::str_obj claim_form_folder;

// The template's file name.
extern const char* const claim_form_template;

// Sets claim_form_folder from the setting "Antragsvordruck-Pfad" of
// ".\qz4.ini" (trailing separators cut), or data_dir + "Antragsvordrucke"
// when none is set, and creates the folder when it is missing (routine
// 504, which shows a failure). Precondition: data_dir is set. 1.
int app_set_claim_form_folder();

} // namespace qz4
