// The stored copy of a receipt and the check of a save against it.
#include "app/receipts/receipt_copy.h"

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/save/save_rollback.h"
#include "app/save/whole_save.h"
#include "db/db_statement_keys.h"
#include "db/db_statement_save.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Status codes of the locking read. The first ends the save with a message naming the owner; the
// second is no error, since a receipt that was never stored is a valid state to compare.
constexpr int locked_elsewhere = 1901, not_found = 1051;

// Starts at position 0 to catch the first one, and returns the records in key order, so two lists
// can be compared element by element. It overwrites the ABRP variables; its callers restore them.
std::vector<std::string> stored_positions(double year, double number)
{
    std::vector<std::string> out;
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, number);
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp); ok && field_number(dd_abrp, abrp::bel_kj) == year &&
                                      field_number(dd_abrp, abrp::bel_nr) == number;
         ok = md_next(dd_abrp))
        out.push_back(md_record_text(dd_abrp));
    return out;
}

// The stored receipt's record as the file holds it ("" when there is
// none), read without the after-read event (whose routines fill texts into
// the variables) and without touching the variables; hold: the record lock
// this program holds on it stays held.
std::string stored_receipt(double year, double number, bool hold = false)
{
    const kept_record kept(dd_abr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::bel_kj, year);
    set_field_number(dd_abr, abr::bel_nr, number);
    char key[wolm::db_key_list_size] = "";
    wolm::db_build_key0(dd_abr, key);
    std::string record, text;
    // The raw record is unpacked and turned into text again, so that copies taken at loading and
    // at saving have the same form and compare directly. A read that fails leaves the text empty.
    if (save_read_stored(dd_abr, key, record, hold) == 0) {
        wolm::db_unpack_all(dd_abr, record.c_str());
        text = md_record_text(dd_abr);
    }
    return text;
}

} // namespace

receipt_copy receipt_copy_stored(double year, double number)
{
    // Both records are guarded because reading the positions runs through the ABRP variables.
    const kept_record kept_receipt(dd_abr), kept_position(dd_abrp);
    receipt_copy c;
    c.known = true;
    c.year = year;
    c.number = number;
    c.receipt = stored_receipt(year, number);
    c.positions = stored_positions(year, number);
    return c;
}

// Takes the lock first and compares afterwards, so that the receipt compared is the one held for
// the write.
bool receipt_held_unchanged(const receipt_copy& loaded, bool with_positions, bool* reload)
{
    *reload = false;
    const std::string kept_receipt = md_record_text(dd_abr), kept_position = md_record_text(dd_abrp);
    const double year = field_number(dd_abr, abr::bel_kj), number = field_number(dd_abr, abr::bel_nr);
    wolm::__db_read_for_update(1, dd_abr);
    const int code = md_status_code();
    // The locking read filled the variables with the stored receipt; the user's entries go back
    // before anything else uses them.
    md_put_record_text(dd_abr, kept_receipt);
    receipt_copy now;
    // Read with hold set, as a plain read here would give up the lock just taken. When the receipt
    // is not found the text stays empty, which equals a copy taken before it was ever stored,
    // while a receipt deleted since loading counts as changed.
    if (code == 0)
        now.receipt = stored_receipt(year, number, true);
    if (code == locked_elsewhere) {
        md_wait(save_locked_text(receipt_owner(year, number)));
        return false;
    }
    if (code != 0 && code != not_found) {
        md_statement_error(" bei read <abr>!");
        return false;
    }
    // Without a copy of this very receipt there is nothing to compare, but the lock has been
    // requested all the same.
    if (!loaded.known || loaded.year != year || loaded.number != number)
        return true;
    // When positions are not asked for, the copy's own list is used on both sides, so the
    // comparison rests on the receipt record alone.
    now.positions = with_positions ? stored_positions(year, number) : loaded.positions;
    md_put_record_text(dd_abrp, kept_position);
    if (now == loaded)
        return true;
    *reload = md_ask("Beleg geändert"_cp850,
                     owner_text(receipt_owner(year, number)) +
                         " wurde inzwischen an einem anderen Arbeitsplatz geändert.\r\n"
                         "Es wurde nichts gespeichert.\r\n\r\n"
                         "Sollen die gespeicherten Daten neu geladen werden?"_cp850) == 1;
    return false;
}

// Only the receipt record is refreshed; the copy's positions stay as loaded, so a change to them
// by another program is still noticed. A copy of a different receipt is left alone.
void receipt_copy_follow(receipt_copy& copy)
{
    if (copy.known && copy.year == field_number(dd_abr, abr::bel_kj) &&
        copy.number == field_number(dd_abr, abr::bel_nr))
        copy.receipt = stored_receipt(copy.year, copy.number);
}

} // namespace qz4
