#pragma once
// Pricing a receipt position from a contract price list: which price list a
// receipt's provider has (by its contract assignment or its partner
// contract), the price position and the price period valid on the
// position's to-date when a code is typed into the position grid, and the
// price list kept up from the grid through the price-list mask M20 (F7).
//
// Price positions (PREIS) are keyed service type, kind, price list and
// code; their dated periods (PREISZ) add the begin and hold the unit price.
// A period counts from its begin until the next one of the position
// begins; its own end date plays no part.
namespace qz4 {

// What the last period look-up (m15_grid_find_price_period) found, reset
// when it begins: 1 when it found a period.
struct price_period_lookup {
    double price_period_found = 0;
};
extern price_period_lookup price_lookup;
// The grid's row edit that Enter in the list runs (909 from the receipt
// entry, 971 from the claims); the price look-up takes Enter away while it
// runs and gives it back afterwards.
extern int grid_enter_routine;

// 906: PREIS_LISTE$ := the first ten characters of the description of the
// provider's contract assignment (TYP4 "VERTV", ABR.LEI.TYP$,
// ABR.LEI.ART$, the provider ABR.LER), BU_LAND$ := the description; both
// blank without an assignment. 1.
int m15_price_list_of_provider();

// 907: the price list of the provider's partner contract (INFO "SYVER",
// the partner's type and contract): its key and description; without one
// "REFER" and "Referenzpreisliste". 1.
int m15_price_list_of_partner_contract();

// 964: the hint "F7=Bearbeitung der Preisliste", the list's Enter taken
// away and F7 bound to 975. 1.
int m15_grid_bind_price_list_key();

// 965: the current row's code (cell 3) priced: the receipt's price list
// by its contract assignment, the price position (M20 opens for a missing
// one) and the period valid on the row's to-date; cells 3, 4 and 10 and
// ABRP.ABR.EZP from them. A missing period shows its message and opens
// M20, and the period is looked up again afterwards; still none prices
// the row at 0 with "Keinen Preis in <preisz> gefunden!". An empty code
// sends the user back into the cell. 1.
int m15_grid_price_position();

// 975 (F7 in the code cell): M20 "Preisliste pflegen" opened on the code
// being typed; when it returns, the code is replaced by the position M20
// left, the row's net amount priced from it with the factor M31 took over,
// and the receipt's rates shown. An empty code is refused. 1.
int m15_grid_edit_price_list();

// 976: the price position of ABRP.LEI.UART$ read; a missing one opened in
// M20 ("Vertragspreis-Erfassung"); ABRP.ABR.EZP := PREISZ.EZP. 1.
int m15_grid_ensure_price_position();

// 977: the PREISZ record of the position in the PREIS variables and the
// price list PREIS_LISTE$ with the latest begin on or before ABRP.LEI.BIS,
// price_period_found 1; otherwise the PREISZ variables cleared and 0. 1.
int m15_grid_find_price_period();

// Registers 906, 907, 964, 965, 975, 976 and 977.
void position_prices_register();

} // namespace qz4
