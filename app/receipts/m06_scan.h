#pragma once
// M6, the scan intake: scanned receipt files of a source folder registered
// in the scan file SCAN and copied into the scan store folder, each scan
// tied to a person and one of the person's receipts, its picture shown.
#include <cstdint>
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m06_index = 3;

namespace m06 {
constexpr int source_button = 1, source = 2, suffix_button = 3, suffix = 4, info = 5, import_button = 6;
constexpr int load_button = 7, number = 8, person_button = 9, linked = 10, name = 11, person = 12;
constexpr int family = 13, receipt_button = 14, receipt = 15, invoice_number = 16, invoice_date = 17;
constexpr int assign_button = 18, next_button = 19, previous_button = 20, size_button = 21;
} // namespace m06

extern wolm::str_obj M6_QUELL_PFAD_s;       // source folder, ends with "\"
extern wolm::str_obj M6_SUFFIX_s;           // file suffix without the dot ("tif", "*" or empty)
extern wolm::str_obj UEB_s;                 // information line of the scan shown
extern wolm::str_obj C_M6_VERKNUEPFT_s;     // "X" while the scan is assigned to a receipt
extern wolm::str_obj ABR_RE_NR_s;           // invoice number of the chosen receipt
extern wolm::str_obj BUT_M6_QUELL_PFAD_s, BUT_M6_SUFFIX_s, BUT_M6_SCAN_s, BUT_M6_LADEN_s, BUT_M6_BHNR_s,
    BUT_M6_ABR_BELEG_s, BUT_M6_PERSON_ZUOR_s, BUT_M6_NEXT_IMG_s, BUT_M6_PREV_IMG_s, BUT_M6_IMG_GROESSER_s;

// The scan store folder: imported files are copied into it and their
// pictures taken from it (the inbox folder beneath the data folder).
std::string scan_store_folder();

// The builder of M6. Its after-build routine.
int m06_build_mask();

// Routine 517 for one listed file: numbered after the highest running
// number, refused with "Original-SCAN-Dateiname bereits eingelesen!" when
// a scan of the same stored name exists, the file copied from `folder`
// into the scan store (a file of the store itself stays where it is), and
// only then written: a file that cannot be copied is told by name and not
// registered. `date` is yyyymmdd. true when the scan was registered.
bool scan_register_file(const std::string& folder, const std::string& name, std::int64_t size, long date);

// Routine 21: every plain file of the source folder matching the suffix
// registered in the order of the listing. The number registered.
int scan_import_folder();

// Routine 515, the after-read action on SCAN: the scan's receipt (found by
// its person, family code and number, the latest year first) into the ABR
// variables and the person and receipt fields, and its picture shown.
int scan_after_read();

// Registers the builder and routines 17-32, 515-517 and 521.
void m06_register();

} // namespace qz4
