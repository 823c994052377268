/*
 * Shows three pick lists in the same steps: place the window, prepare the key fields in the record
 * variables, then call md_browse, whose third argument says how much of the key's start the rows
 * must share. The chosen record is left in the same variables.
 */
#include "app/admin/household_lists.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int household_prefix = 10;      // the ten digits of the person number
constexpr int service_types_prefix = 5;   // TYP1$ "SYLEA": every service type

void placement(int row, int column)
{
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
}

} // namespace

int main_beneficiary_list(int row_filter)
{
    placement(2, 20);
    app_init_record(dd_bempf);
    // The filter is bound just for this list; the result is kept in r so that the event can be
    // cleared before returning, or later lists would run the filter too.
    app_bind_event(wolm::event_list_row_read, row_filter);
    const int r = md_browse(dd_bempf, 2, 0, "Auswahl BH-Empfänger"_cp850, ";Name;Nr;Vorname",
                            {{bempf::name_s, -1, nullptr, 15}, {bempf::bnr, 0, nullptr, 0},
                             {bempf::vname_s, -1, nullptr, 10}});
    app_clear_event(wolm::event_list_row_read);
    return r;
}

int household_member_list()
{
    placement(3, 20);
    // The record is not cleared here, because BNR must still hold the caller's household; BER$
    // alone is emptied so that it does not narrow the start.
    set_field(dd_bempf, bempf::ber_s, "");
    return md_browse(dd_bempf, 1, household_prefix, "Auswahl Beih/Kostenerstattungsempfänger"_cp850,
                     ";Nr;BER;Name;Vorname",
                     {{bempf::bnr, 0, nullptr, 4}, {bempf::ber_s, -1, nullptr, 0}, {bempf::name_s, -1, nullptr, 15},
                      {bempf::vname_s, -1, nullptr, 10}});
}

int service_type_list()
{
    placement(3, 0);
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    set_field(dd_typ2, typ2::typ2_s, "");
    return md_browse(dd_typ2, 1, service_types_prefix, "Auswahl Leistungs-Typ", ";Typ;Typ-Bezeichnung",
                     {{typ2::typ2_s, -1, nullptr, 5}, {typ2::bez_s, -1, nullptr, 0}});
}

} // namespace qz4
