#pragma once
// The maintenance tools that the menu handler runs for the command texts
// "Select", "Test-Einlesen" and "Einlesen-Partner" (the main menu offers
// no such items). They work on the data files from the main window,
// without a mask of their own.
//
// "Select" (816): the list of all receipts; Return on a row toggles its
// completion mark (ABR.KZ$ "*" with ABR.BEARB.STAT 9). Removing a mark
// asks first, because it also deletes the receipt's positions (ABRP by
// receipt year and number) and its reductions (KUEG by receipt number,
// under the years the reduction masks file them: the receipt year and the
// year of the invoice date).
//
// "Test-Einlesen" (818) and "Einlesen-Partner" (819) replace the receipts
// (ABR; the positions ABRP are emptied too) or the partners (PART) by the
// lines of "abr-test.csv" or "zempf.csv" in the data folder. They ask
// first; then the whole file is read and checked into a fresh record set
// that is put in place in one commit, so a missing, unreadable or damaged
// file leaves the files as they were. Every line starts from an empty
// record. A receipt's year is the year of its invoice date. Amounts are
// read with "." removed and "," as the decimal mark, dates DD.MM.YYYY by
// their character positions.
namespace qz4 {

// Routines 816, 818, 819, 902, 903, 905, 930 and 931. Each 1.
int tool_select_receipts();
int tool_import_test_receipts();
int tool_import_partners();
int tool_toggle_receipt_mark();
int tool_read_test_receipts();
int tool_read_partners();
int tool_delete_receipt_positions();
int tool_delete_receipt_reductions();

// Registers them. 1.
int maintenance_tools_register();

} // namespace qz4
