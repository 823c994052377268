// The run of the position query (331) over the household's receipts (711)
// or all receipts (712), and the export file opened from its result list
// (713).
#include <string>

#include "app/admin/m38_query.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/private_output.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/position_query.h"
#include "runtime/busy_work.h"
#include "runtime/channel_table.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int event_list_right_click = 480;

constexpr const char* export_header =
    "BER;B-Name;KJ;BNR;Pos;ABR-KJ;ABR-Nr;Lei-Art;Grundlage;Lei-UArt;Bez;LER;LER-Bez;Lei-vom;Lei-bis;Netto;EZP;Menge;"
    "Faktor;Brutto;Sum-Diff;Beih-Stelle;BH-Satz;BH-Brutto;BH-Diff;PkV-VNR;PV-Satz;PV-Tarif;PV-Brutto;PV-Dif";

// The sums in columns 20 (gross), 24 (aid refunds) and 29 (PKV refunds).
std::string sum_row()
{
    return std::string(19, ';') + grid_number_text(query_result.query_sum_gross, 10, 2) + std::string(4, ';') +
           grid_number_text(query_result.query_sum_aid, 10, 2) + std::string(5, ';') +
           grid_number_text(query_result.query_sum_pkv, 10, 2);
}

// The status line says the query is running and how far it has read; a
// long run over years of receipts is more than the hourglass can tell.
void show_progress(long receipts_read)
{
    if (receipts_read == 1 || receipts_read % 100 == 0)
        md_line("Positionsabfrage läuft, Belege gelesen: "_cp850 + std::to_string(receipts_read));
}

void start_counting()
{
    shared_list_count = 0;
    query_result = position_query_result{};
}

// The export file is closed once the run has written it, so that other
// programs see it whole and channel 1 is free for the next import.
void close_export()
{
    if (wolm::__ch_close(query_export_channel) != 0)
        md_wait("Fehler beim Schließen der Datei:"_cp850 + m38_export_file());
}

// 331: the button "START".
int m38_run_query()
{
    wolm::__ch_close(query_export_channel);
    const std::string file = m38_export_file();
    if (!app_open_private_output(query_export_channel, file)) {
        md_wait(file + "-Datei kann nicht geöffnet werden!\r\n"_cp850);
        return 1;
    }
    query_print_line(export_header);
    start_counting();
    bool whole = false;
    {
        const position_query_run run;
        whole = app_call(field_number(dd_bempf, bempf::bnr) == 0 ? 712 : 711);
    }
    // The run is over: its progress text must not stand beside the result.
    md_line("");
    close_export();
    if (!whole)
        return 1;
    if (shared_list_count <= 0) {
        md_wait("Kein Treffer!");
        return 1;
    }
    if (query_result.query_hit_count > shared_list_count)
        md_wait("Die Liste zeigt die ersten " + md_number_text(shared_list_count) + " von " +
                md_number_text(query_result.query_hit_count) + " Treffern; die Datei abrp.csv enthält alle."_cp850);
    shared_list_count += 1;
    md_set_list_row(static_cast<int>(shared_list_count), sum_row());
    app_bind_event(event_list_right_click, 713);
    const std::string title = "Anzahl Treffer in <abpr>: <" + md_number_text(shared_list_count) +
                              ">. <re. Maustaste = CSV-Dateiexport.";
    md_list_rows(static_cast<int>(shared_list_count), title, export_header);
    app_clear_event(event_list_right_click);
    return 1;
}

// 711: the receipts of the chosen household, by family code and number.
int m38_scan_beneficiary_receipts()
{
    start_counting();
    const double household = field_number(dd_bempf, bempf::bnr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, household);
    set_field(dd_abr, abr::bhe_ber_s, "");
    set_field_number(dd_abr, abr::bel_nr, 0);
    if (!md_start(dd_abr, 3))
        return 1;
    long read = 0;
    for (bool more = true; more && field_number(dd_abr, abr::qz4_nr) == household; more = md_next(dd_abr, 3)) {
        show_progress(++read);
        if (!app_call(877))
            return 1;
        wolm::busy_tick();
    }
    return 1;
}

// 712: every receipt, in key order.
int m38_scan_all_receipts()
{
    start_counting();
    app_init_record(dd_abr);
    if (!md_start(dd_abr))
        return 1;
    long read = 0;
    for (bool more = true; more; more = md_next(dd_abr)) {
        show_progress(++read);
        if (!app_call(877))
            return 1;
        wolm::busy_tick();
    }
    return 1;
}

// 713: the right mouse button in the result list opens the export file
// with the desktop's program for it; the list stays.
int m38_close_csv()
{
    md_open_document(m38_export_file());
    return 1;
}

} // namespace

std::string m38_export_file() { return text_of(user_dir) + "\\abrp.csv"; }

void m38_run_register()
{
    app_register_routine(331, &m38_run_query);
    app_register_routine(711, &m38_scan_beneficiary_receipts);
    app_register_routine(712, &m38_scan_all_receipts);
    app_register_routine(713, &m38_close_csv);
}

} // namespace qz4
