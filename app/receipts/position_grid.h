#pragma once
// The position grid of a receipt: its positions (ABRP) as up to 200 rows of
// an array list (POS_ZEILE$, app/receipts/grid_rows.h). Enter edits a row in
// place (the table edit over Von, Bis, Ziffer, Anz, Faktor, Brutto), Insert
// puts an empty row before the current one, Delete removes it. A code typed
// is priced from the receipt's price list (app/receipts/position_prices.h)
// and the row's amounts recomputed. Closing the list after a change asks
// whether to save; the save replaces the receipt's positions by the rows
// and rewrites the receipt with its count, gross sum, contract, rates and
// differences. Nothing is written before the user answers "Ja".
//
// The grid works on the receipt in the ABR variables (kept as
// ABR_SATZ_ALT$ by the receipt entry) and the person in the BEMPF
// variables.
#include "app/receipts/receipt_copy.h"
#include "runtime/str_obj.h"

namespace qz4 {

extern double POS_AKTIV;        // 1 while the grid is open
extern double POS_GEAENDERT;    // 1 after a row was inserted, deleted or changed
extern double POS_GESPEICHERT;  // 0 when the grid opens, 1 after a good save
extern double POS_FEHLER;       // 1 after a position could not be deleted or written

// The receipt and its positions as stored when the rows were loaded (908)
// or last saved; the save (935) compares them with what is stored then.
extern receipt_copy grid_loaded_copy;

// The column heading of the grid's list.
extern const char* const grid_heading;

// The rows differ from those loaded or last saved: a row was changed,
// inserted or deleted, or a row edit under way holds typed changes (what
// is typed into its cell so far is taken into the row first).
bool grid_rows_changed();
// The rows as they stand count as the kept ones: saved, or let go by the
// user (also those of a row edit under way).
void grid_rows_settled();

// 833 (receipt entry) and 960 (claims): the grid opened over the receipt;
// they differ only in the routines bound to Enter, Insert and Delete
// (909-911, 971-973). 1.
int m15_open_position_grid();
int m15_grid_open_2();
// 908: the rows from the receipt's stored positions, cells 11-14 from the
// rates valid on each position's date; the stored receipt kept as
// grid_loaded_copy. 1.
int m15_grid_load_rows();
// 932: the aid office and rate and the insurer and PKV rate valid on
// STICH_DAT into the ABRP variables (0 and blank when none). 1.
int m15_grid_position_rates();
// 966: the current row's amounts and differences from its quantity,
// factor, the unit price of the last price look-up and its rates. 1.
int m15_grid_compute_row();
// 909/971, 910/972, 911/973: edit, insert, delete the current row. 1.
int m15_grid_edit_row();
int m15_grid_insert_row();
int m15_grid_delete_row();
// 933, 934: the table edit's entry and exit routines; by the edit column
// they run 949-951 (entry) and 952-956 (exit). 1.
int m15_grid_cell_entry();
int m15_grid_cell_exit();
// 912 (the "Ja" of the save question): the save, then POS_GESPEICHERT. 1.
int m15_grid_confirm_save();
// 935: positions and receipt written as one whole save; refused, with
// nothing written, while another program saves the receipt or when it
// changed since the rows were loaded (POS_FEHLER 1 and the save question
// counted as cancelled, so the rows are shown again). 1.
int m15_grid_save();

// Registers 833, 908-912, 932, 935, 960 and 971-973; the cell routines
// 933, 934, 949-956 and 966.
void position_grid_register();
void position_grid_cells_register();

} // namespace qz4
