// The position list of M30 (266, 687-690): every position of the person's
// receipts of this billing, and of earlier billings that are blocked or
// not done, with the blocking marks; a right click blocks or unblocks a
// position, which moves its receipt into this billing.
#include <cstdint>
#include <string>
#include <vector>

#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_print_steps.h"
#include "app/claims/claim_support.h"
#include "app/claims/claim_texts.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m30_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/money_share.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/con_colour.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/num_convert.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

double position_blocked_sum = 0, position_sum_aid_own = 0, position_sum_aid_billable = 0, position_sum_pkv_own = 0;

namespace {

constexpr int person_key = 5;          // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR
constexpr int event_right_button = 480;
constexpr int columns = 19;
constexpr int column_year = 1, column_billing = 2, column_receipt = 3, column_position = 4, column_mark = 10,
              column_pkv_share = 17;
const std::string blocked_prefix = "\\3";
// The bar in its own colours, apart from every row colour.
constexpr int bar_class = 7;

// The position rows of the list (the row counter work_counter); the sum
// row and the blocked-sum row follow them.
int position_rows() { return static_cast<int>(work_counter); }

std::string money(double x, int width) { return md_money_text(md_hundredths(x), width); }
std::string money(int file, int field, int width) { return md_money_text(md_cents_of_field(file, field), width); }
void add(double& total, int64_t cents) { total = md_of_hundredths(md_hundredths(total) + cents); }

// Palette entries and the colour classes 3 to 7 of the list: "\3" blocked
// rows white on dark red, "\4" black on yellow, "\5" white on green, "\6"
// white on red; the bar yellow on black.
void list_colours()
{
    md_list_palette();
    const int pairs[5][2] = {{15, 4}, {0, 6}, {15, 2}, {15, 5}, {6, 0}};
    for (int c = 0; c < 5; ++c) {
        wolm::colour_class[3 + c][0] = pairs[c][0];
        wolm::colour_class[3 + c][1] = pairs[c][1];
    }
}

std::string joined(const std::vector<std::string>& cells)
{
    std::string row;
    for (std::size_t n = 0; n < cells.size(); ++n)
        row += (n ? ";" : "") + cells[n];
    return row;
}

std::vector<std::string> cells_of(const std::string& row, int count)
{
    std::vector<std::string> cells;
    for (int n = 1; n <= count; ++n)
        cells.push_back(md_cell(row, n));
    return cells;
}

// The aid office's billable part of the position: its gross amount when
// its receipt is billable to the aid office at all.
int64_t aid_billable_cents()
{
    return md_cents_of_field(dd_abr, abr::bhfae_betr) != 0 ? md_cents_of_field(dd_abrp, abrp::brutto) : 0;
}

// 687: one row per position of the receipt in the ABR variables.
int m30_position_rows()
{
    const double year = field_number(dd_abr, abr::bel_kj), number = field_number(dd_abr, abr::bel_nr);
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, number);
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp); ok; ok = md_next(dd_abrp)) {
        if (field_number(dd_abrp, abrp::bel_kj) != year || field_number(dd_abrp, abrp::bel_nr) != number)
            break;
        if (position_rows() + 2 >= text_array_medium_last)
            break;
        ++work_counter;
        std::string prefix;
        // A blocked position's PKV refund counts once, with every other
        // position's (870); its PKV share goes into the blocked sum.
        if (field_trimmed(dd_abrp, abrp::sperr_s) == "X") {
            prefix = blocked_prefix;
            add(position_blocked_sum,
                -share_less_cents(field_number(dd_abr, abr::pv_satz), field_number(dd_abrp, abrp::brutto), 0));
        }
        if (!app_call(870))
            return 1;
        const int64_t aid_billable = aid_billable_cents();
        add(position_sum_aid_own, md_cents_of_field(dd_abrp, abrp::bh_dif));
        add(position_sum_aid_billable, aid_billable);
        add(position_sum_pkv_own, md_cents_of_field(dd_abrp, abrp::pv_dif));
        md_set_row(position_rows(),
                   prefix + joined({md_number_text(year),
                                    md_number_text(field_number(dd_abr, abr::nr)),
                                    md_number_text(number),
                                    md_number_text(field_number(dd_abrp, abrp::pos)),
                                    field_text(dd_abr, abr::bhe_ber_s),
                                    field_text(dd_abr, abr::erl_s),
                                    md_number_text(field_number(dd_abr, abr::bearb_stat)),
                                    md_date_text(static_cast<long>(field_number(dd_abr, abr::re_dat))),
                                    money(dd_abrp, abrp::brutto, 10),
                                    field_text(dd_abrp, abrp::sperr_s),
                                    money(dd_abrp, abrp::bh_dif, 8),
                                    md_money_text(aid_billable, 8),
                                    money(dd_abrp, abrp::bh_satz, 6),
                                    money(dd_abrp, abrp::bh_erst, 8),
                                    money(dd_abrp, abrp::pv_dif, 8),
                                    money(dd_abr, abr::pv_satz, 6),
                                    money(position_pkv_share, 8),
                                    field_trimmed(dd_abr, abr::lei_art_s),
                                    md_date_text(static_cast<long>(field_number(dd_abr, abr::abr_dat)))}));
    }
    return 1;
}

// 688: the sum row.
int m30_sum_row()
{
    std::vector<std::string> cells(columns);
    cells[7] = "Summe";
    cells[8] = money(position_sum_gross, 10);
    cells[10] = money(position_sum_aid_own, 8);
    cells[11] = money(position_sum_aid_billable, 8);
    cells[13] = money(position_sum_aid_refund, 8);
    cells[14] = money(position_sum_pkv_own, 8);
    cells[16] = money(position_sum_pkv_refund, 8);
    md_set_row(position_rows() + 1, joined(cells));
    return 1;
}

// 689: the blocked-sum row, the list's last.
int m30_blocked_sum_row()
{
    md_set_row(position_rows() + 2, blocked_prefix + ";;;;;;;Sum-Sper;;;;;;;;;" + money(position_blocked_sum, 8) + ";;");
    return 1;
}

// A listed receipt: one of this billing, or one billed in this or an
// earlier year that is blocked or not done yet.
bool listed()
{
    if (field_number(dd_abr, abr::abr_kj) == ABRREC_KJ && field_number(dd_abr, abr::nr) == ABRREC_ID)
        return true;
    return field_number(dd_abr, abr::nr) != 0 && field_number(dd_abr, abr::abr_kj) <= ABRREC_KJ &&
           (field_trimmed(dd_abr, abr::sperr_s) == "X" || field_trimmed(dd_abr, abr::erl_s) != "X");
}

// 266
int m30_list_positions()
{
    if (md_refused_at(m22_index, ABRREC_ID == 0, "Bitte zunächst eine Abrechnungsnummer auswählen!"_cp850,
                      m22::number_button, true))
        return 1;
    const double person = field_number(dd_abrrec, abrrec::bhnr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    if (!md_start(dd_abr, person_key) || field_number(dd_abr, abr::qz4_nr) != person)
        return 1;
    list_colours();
    position_sum_gross = position_sum_aid_refund = position_sum_pkv_refund = position_blocked_sum = 0;
    position_sum_aid_own = position_sum_aid_billable = position_sum_pkv_own = 0;
    work_counter = 0;
    for (bool ok = true; ok && field_number(dd_abr, abr::qz4_nr) == person; ok = md_next(dd_abr, person_key))
        if (listed() && !app_call(687))
            return 1;
    m30_read_insurer();
    claim_office_name_line();
    if (!app_call(688) || !app_call(689))
        return 1;
    app_bind_event(event_right_button, 690);
    md_array_list(position_rows() + 2,
                  "Abrechnungsliste: " + md_number_text(ABRREC_ID) + ", für "_cp850 + trimmed(text_of(NAME_s)) +
                      ". Rechte Mouse-Taste = Ändern Sperrvermerk einschließlich Übernahme in aktuelle "
                      "Abrechnungsliste des Kalenderjahres "_cp850 +
                      md_number_text(ABRREC_KJ),
                  "KalJ;ANr;BNR;Pos;BER;KZ;BST;REC-Dat;@REC-Sum;Sper;@BH-Eig-Beh;@BH-f-Betr;@BH%;@BH-Erst;@PV-Eig-"
                  "Beh;@PV%;@PV-Erst;L-Art;Abr-Datum",
                  "\\", bar_class);
    app_clear_event(event_right_button);
    return 1;
}

// 690: the position of the clicked row blocked or unblocked; its PKV
// share leaves or joins the blocked sum. The sum rows are no positions.
int m30_toggle_position_block()
{
    const int row = wolm::list_row;
    if (row < 1 || row > position_rows())
        return 1;
    std::vector<std::string> cells = cells_of(md_row(row), columns);
    std::string year = cells[column_year - 1];
    if (year.size() >= 2 && year[0] == '\\')
        year = year.substr(2);
    const std::string receipt = cells[column_receipt - 1];
    int64_t amount = md_cents_of_text(cells[column_pkv_share - 1]).value_or(0);
    const bool unblock = trimmed(cells[column_mark - 1]) == "X";
    cells[column_year - 1] = unblock ? year : blocked_prefix + year;
    cells[column_billing - 1] = md_number_text(ABRREC_ID);
    cells[column_mark - 1] = unblock ? "" : "X";
    cells[column_receipt - 1] = receipt;
    if (!unblock)
        amount = -amount;
    md_set_row(row, joined(cells));
    set_text(block_receipt_year, year);
    block_receipt_number = wolm::__num_val(trimmed(receipt).c_str());
    block_position_number = wolm::__num_val(trimmed(cells[column_position - 1]).c_str());
    set_text(block_new_mark, unblock ? "" : "X");
    if (!app_call(unblock ? 871 : 872))
        return 1;
    add(position_blocked_sum, amount);
    const int last = position_rows() + 2;
    std::vector<std::string> sums = cells_of(md_row(last), columns);
    sums[column_pkv_share - 1] = money(position_blocked_sum, 8);
    md_set_row(last, joined(sums));
    const wolm::pool_frame frame;
    wolm::__lst_array_set_position(0, row, wolm::__str_temp(""));
    wolm::key_push_priority_code(wolm::key_down);
    return 1;
}

} // namespace

void m30_positions_register()
{
    app_register_routine(266, &m30_list_positions);
    app_register_routine(687, &m30_position_rows);
    app_register_routine(688, &m30_sum_row);
    app_register_routine(689, &m30_blocked_sum_row);
    app_register_routine(690, &m30_toggle_position_block);
}

} // namespace qz4
