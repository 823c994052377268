// The grid's save: the "Ja" of its question (912) and the writing of the
// positions and the receipt (935).
//
// The order of the save: the receipt number is checked before any position
// is touched; the old positions are deleted and the rows written as
// positions 1..200; then the receipt takes the count and gross sum, its
// contract and the rates valid on its first day of treatment (a PKV
// contract ended before that day is none), and only then its differences
// are computed from those rates and the receipt rewritten.
//
// The save is whole (app/save/whole_save.h): it holds the receipt's save
// lock and its record lock, and it first compares the stored receipt and
// positions with those the grid loaded, so another program's save is never
// overwritten unseen. A position or the receipt that cannot be written is
// shown, and every change of the save is rolled back; the user is back at
// the rows, which are kept.
#include <cmath>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_contract.h"
#include "app/prices/price_vars.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/money_share.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/receipt_copy.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/refund_question.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

bool position_of_receipt()
{
    return md_ok() && field_number(dd_abrp, abrp::bel_kj) == field_number(dd_abr, abr::bel_kj) &&
           field_number(dd_abrp, abrp::bel_nr) == field_number(dd_abr, abr::bel_nr);
}

void delete_old_positions(whole_save& save)
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp); ok && position_of_receipt(); ok = md_next(dd_abrp)) {
        if (!md_delete(dd_abrp)) {
            md_statement_error(" beim Löschen in Datei ABRP"_cp850, pair_form::blanks);
            save.fail();
        }
    }
}

// A difference of exactly one cent either way is none.
void cent_to_zero(int field)
{
    if (std::fabs(std::round(field_number(dd_abrp, field) * 100)) == 1)
        set_field_number(dd_abrp, field, 0);
}

// A row with no cell typed (none, or only its separators).
bool row_blank(int row) { return grid_row(row).find_first_not_of("; ") == std::string::npos; }

// The row's cells into the position's fields.
void position_of_row(int row)
{
    auto number = [row](int cell) { return grid_cell_number(grid_cell(row, cell)); };
    set_field_number(dd_abrp, abrp::lei_dat, grid_cell_date(grid_cell(row, 1)));
    set_field_number(dd_abrp, abrp::lei_bis, grid_cell_date(grid_cell(row, 2)));
    set_field(dd_abrp, abrp::lei_uart_s, grid_cell(row, 3));
    const struct {
        int cell, field;
    } numbers[] = {{5, abrp::men},     {6, abrp::faktor},   {7, abrp::netto},   {8, abrp::brutto},
                   {10, abrp::abr_ezp}, {11, abrp::bh_satz}, {12, abrp::pv_satz}, {13, abrp::bh_stel},
                   {15, abrp::bh_erst}, {16, abrp::bh_dif},  {17, abrp::pv_erst}, {18, abrp::pv_dif}};
    for (const auto& n : numbers)
        set_field_number(dd_abrp, n.field, number(n.cell));
    set_field(dd_abrp, abrp::pkv_unr_s, grid_cell(row, 14));
    set_field(dd_abrp, abrp::bh_stat_s, grid_cell(row, 19));
    set_field(dd_abrp, abrp::pv_stat_s, grid_cell(row, 20));
    set_field_number(dd_abrp, abrp::su_dif,
                     amount_less(field_number(dd_abrp, abrp::brutto), field_number(dd_abrp, abrp::bh_erst),
                                 field_number(dd_abrp, abrp::pv_erst)));
    md_stamp(dd_abrp, abrp::erf_date, abrp::erf_sb_s);
    for (int field : {abrp::bh_dif, abrp::pv_dif, abrp::su_dif})
        cent_to_zero(field);
}

// The rows written as positions; the count and the gross sum (balancing
// positions not in it).
void write_rows(whole_save& save, int& count, double& gross)
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field(dd_abrp, abrp::lei_art_s, field_text(dd_abr, abr::lei_art_s));
    set_field_number(dd_abrp, abrp::abr_kj, field_number(dd_abr, abr::abr_kj));
    set_field_number(dd_abrp, abrp::abr_nr, field_number(dd_abr, abr::nr));
    set_field(dd_abrp, abrp::lei_typ_s, field_text(dd_abr, abr::lei_typ_s));
    count = 0;
    gross = 0;
    for (int i = 1; i <= grid_row_count; ++i) {
        if (row_blank(i))
            continue;
        ++count;
        set_field(dd_abrp, abrp::grundlage_s, text_of(PREIS_LISTE_s));
        set_field_number(dd_abrp, abrp::pos, i);
        position_of_row(i);
        if (!md_write(dd_abrp)) {
            md_statement_error(" beim Schreiben in Datei ABRP", pair_form::blanks);
            save.fail();
            break;  // the save is rolled back: the rest would be undone
        }
        if (field_text(dd_abrp, abrp::lei_uart_s).substr(0, 10) != "Diff-Ausgl")
            gross += field_number(dd_abrp, abrp::brutto);
    }
}

// The receipt's contract (price list of the provider's contract).
void receipt_contract()
{
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, field_text(dd_abr, abr::lei_typ_s));
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(field_number(dd_abr, abr::ler)));
    if (!md_read(dd_typ4))
        app_init_record(dd_typ4);
    set_field(dd_abr, abr::vertr_s, field_trimmed(dd_typ4, typ4::bez_s));
}

// A save that wrote nothing: failed, and the save question counts as
// cancelled, so the grid shows the rows again.
void not_saved()
{
    POS_FEHLER = 1;
    refund_flags.refund_save_cancelled = 1;
}

// The stored receipt and its positions into the grid and the variables,
// as if it had just been opened.
void reload_stored()
{
    const double year = field_number(dd_abr, abr::bel_kj), number = field_number(dd_abr, abr::bel_nr);
    const receipt_copy stored = receipt_copy_stored(year, number);
    if (!stored.receipt.empty()) {
        md_put_record_text(dd_abr, stored.receipt);
        set_text(ABR_SATZ_ALT_s, stored.receipt);
    }
    app_call(908);
    POS_GEAENDERT = 0;
    grid_redraw();
}

// A row that leaving it in the grid would refuse: one with a cell typed
// but no Ziffer, or a Ziffer with no quantity. Said with the grid's
// message and the row; true when one was found.
bool unfinished_row_refused()
{
    for (int i = 1; i <= grid_row_count; ++i) {
        if (row_blank(i))
            continue;
        const char* missing = nullptr;
        if (trimmed(grid_cell(i, 3)).empty())
            missing = "Bitte <Position> eintragen!";
        else if (grid_cell_number(grid_cell(i, 5)) == 0)
            missing = "Bitte <Anz> eintragen!";
        if (missing) {
            md_wait(std::string(missing) + "\r\nZeile " + std::to_string(i));
            return true;
        }
    }
    return false;
}

} // namespace

receipt_copy grid_loaded_copy;

int m15_grid_confirm_save()
{
    if (POS_AKTIV != 1)
        return 1;
    if (!app_call(935) || POS_FEHLER == 1)
        return 1;
    wolm::__key_reset_push(1, &wolm::empty_str);
    wolm::key_push_priority_code(wolm::key_home);
    wolm::key_push_priority_code(wolm::key_home);
    POS_GESPEICHERT = 1;
    return 1;
}


// 935. A receipt without a number is refused before any position is
// deleted or written, and the save counts as failed.
int m15_grid_save()
{
    POS_FEHLER = 0;
    if (field_number(dd_abr, abr::bel_nr) == 0) {
        md_wait("Beleg-Nummer = 0\r\nSpeicherung in Datei <abr> wird abgebrochen!");
        POS_FEHLER = 1;
        return 1;
    }
    if (unfinished_row_refused()) {
        not_saved();
        return 1;
    }
    const double year = field_number(dd_abr, abr::bel_kj), number = field_number(dd_abr, abr::bel_nr);
    const save_owner owner = receipt_owner(year, number);
    whole_save save;
    if (!save.lock(owner)) {
        md_wait(save_locked_text(owner));
        not_saved();
        return 1;
    }
    bool reload = false;
    if (!receipt_held_unchanged(grid_loaded_copy, true, &reload)) {
        save.finish();
        not_saved();
        if (reload)
            reload_stored();
        return 1;
    }
    const receipt_copy copy_before = grid_loaded_copy;
    delete_old_positions(save);
    int count = 0;
    double gross = 0;
    if (!save.failed())
        write_rows(save, count, gross);
    md_put_record_text(dd_abr, text_of(ABR_SATZ_ALT_s));
    set_field_number(dd_abr, abr::ezp_su, gross);
    set_field_number(dd_abr, abr::anz_upos, count);
    if (trimmed(text_of(MODUS_s)) == "Erfassen") {
        const double invoice = field_number(dd_abr, abr::re_netto);
        set_field_number(dd_abr, abr::bhfae_betr, invoice);
        set_field_number(dd_abr, abr::pvf_betr, invoice);
        for (int field : {abr::bh_eig, abr::bh_dif, abr::bh_erst, abr::pv_eig, abr::pv_dif, abr::pv_erst})
            set_field_number(dd_abr, field, 0);
        set_field_number(dd_abr, abr::su_diff, invoice);
    }
    receipt_contract();
    receipt_rates_and_differences();
    set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    if (!save.failed()) {
        // Written over the receipt read for update: no other program
        // changed it since, and its record lock goes with this write.
        if (!md_write(dd_abr)) {
            md_statement_error(" bei write <abr>!");
            save.fail();
        } else {
            app_call(829);
        }
    }
    if (!save.finish()) {
        md_put_record_text(dd_abr, text_of(ABR_SATZ_ALT_s));
        grid_loaded_copy = copy_before;  // nothing of the save is stored
        not_saved();
        return 1;
    }
    POS_GEAENDERT = 0;
    grid_loaded_copy = receipt_copy_stored(year, number);
    return 1;
}

} // namespace qz4
