#pragma once
// M29 (mask index 26, the tile "Vestrana" of a billing): the claim to the
// aid office. The claim date and the print button, the switches of the
// print (single positions, external claim form; kept in the user's
// settings), the linked notice of the aid office, the billing's receipts
// edited in the refund mask, the billing's totals and the refund date.
//
// The billing (ABRREC record, ABRREC_KJ, ABRREC_ID) and its person (BEMPF,
// NAME$) have been chosen on M22 before.
#include <initializer_list>
#include <string>

#include "mask/lst_db_state.h"
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m29_index = 26;

extern wolm::str_obj BUT_M29_BH_ANTRAG_s, M29_EINZEL_POS_s, M29_EXT_FORMULAR_s, BUT_M29_BH_BESCH_s,
    BUT_M29_BESCH_BH_s, BUT_M29_BH_BEARB_s, BUT_M29_KALEND_s;

// Fields of M29.
namespace m29 {
constexpr int claim_date = 1, print = 2, single_positions = 3, external_form = 4, single_receipts = 5,
              link_notice = 6, notice = 7, show_notice = 8, edit_receipts = 9, refund_date_button = 18,
              refund_date = 19, pkv_refund_date = 20;
}

// The claim print file, user_dir + "\Druck-Antrag.dat": deleted at the
// start of every print run, then one recorded document per layout run.
extern wolm::str_obj claim_print_file;
// The position group the position list (layout 6) prints: the aid office
// and the receipt number as text.
extern double position_group_office;
extern wolm::str_obj position_group_receipt;

// The builder of mask index 26.
int m29_build_mask();

// 677: the billing's receipts in a list; Return or a click opens one in
// the refund mask, the right button toggles its blocking mark. 1.
int m29_list_receipts();
// 678: the billing's refund sums into ABRREC, stored. 1.
int m29_save_billing();

// What the receipt lists of both claim pages share. The billing's
// receipts (ABR key 4 from person, year and billing number) in a browse
// list with the title given: receipt, mark, state, person, names, dates
// and amount, then the claim side's columns (their titles ";"-separated),
// then service kind and billing date. Return or a left click runs
// `chosen_routine`, the right button `right_routine`, both unbound when
// the list ends. An empty list says so. 1.
int claim_browse_receipts(const std::string& title, const std::string& side_headings,
                          std::initializer_list<wolm::browse_column_group> side_columns, int chosen_routine,
                          int right_routine);
// The chosen row's receipt opened by `edit_routine` under the refund
// mask's title `title_prefix` + year + "-" + number; afterwards F7 runs
// `export_routine`. Once a receipt was opened, the next Return ends the
// list. 1.
int claim_open_listed_receipt(const std::string& title_prefix, int edit_routine, int export_routine);
// The chosen row's blocking mark, and its positions', toggled and stored;
// the bar moves down one row. 1.
int claim_toggle_listed_receipt();

// Registers the builder and the routines of M29 and of its receipt list.
void m29_register();
void m29_receipts_register();
void m29_print_register();

} // namespace qz4
