// The columns in which a list shows receipts.
#include "app/receipts/receipt_list_columns.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

std::string receipt_list_header()
{
    // The twelve titles stand in the same order as the column groups in receipt_list_columns; a
    // column added or moved in one needs the same change in the other.
    return ";Beleg-Nr;Sper;AB-NR;Erl;Re-Datum;Re-Betrag;Zahl-Datum;Beih-Erst;PKV-Erst;Empfänger-Name;Empf-Vorname;"
           "PKV-U-Nr"_cp850;
}

std::vector<wolm::browse_column_group> receipt_list_columns()
{
    // The two name columns have no receipt field (-1) and point at the partner record's variables
    // instead, so they show what those variables hold when the row is built.
    wolm::str_obj** partner = dd_record_vars(dd_part);
    return {{abr::bel_nr, 0, nullptr, 7},
            {abr::sperr_s, -1, nullptr, 4},
            {abr::nr, 0, nullptr, 5},
            {abr::erl_s, -1, nullptr, 3},
            {abr::re_dat, -2, nullptr, 0},
            {abr::re_netto, 2, nullptr, 0},
            {abr::re_zah_dat, -2, nullptr, 10},
            {abr::bh_erst, 2, nullptr, 0},
            {abr::pv_erst, 2, nullptr, 0},
            {-1, -1, partner[part::name_s], 17},
            {-1, -1, partner[part::vname_s], 8},
            {abr::pkv_unr_s, -1, nullptr, 0}};
}

} // namespace qz4
