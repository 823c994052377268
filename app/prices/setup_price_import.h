#pragma once
// Routine 894, the price-data import of the general set-up, and 924, run
// after each single copy (it does nothing).
//
// Asked "Datenimport Preisdaten" ("&Nein" first); only "Ja" copies:
//   - the claim form template from the working folder into
//     claim_form_folder, and "Abrechnung_temp.csv" into user_dir;
//   - with every data file closed (END 999), each shipped set of the price
//     and code-table files (PREIS, PREISZ, PREIST, TYP1-TYP5: data, index
//     and definition file) from the working folder over the set in the
//     data folder, the files found by name without regard to case; the data
//     files are opened again afterwards (999).
// A set is copied beside its target under temporary names first and only
// renamed into place when all its files copied, definition file last; a
// set shipped without all its files, or one that fails, is not taken over
// and named in the set-up's closing message, as is a set whose data file
// holds no record (it would leave the prices or a code table empty). With
// no complete set shipped
// the data files are not even closed: nothing changes. Copies go through the file layer, never through a shell.
namespace qz4 {

int app_import_price_data();  // 894
int app_import_after_copy();  // 924

} // namespace qz4
