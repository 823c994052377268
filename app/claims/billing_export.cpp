// The billing export (632, 919 and the line conversions 854, 946).
#include "app/claims/billing_export.h"

#include <string>

#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/failure_texts.h"
#include "app/frame/md_documents.h"
#include "app/frame/private_output.h"
#include "app/frame/prog_vars.h"
#include "app/frame/spreadsheet_cell.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/start/startup_claim_csv.h"
#include "plat/codepage.h"
#include "runtime/channel_table.h"
#include "runtime/cp850_text.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Writes one billing as a semicolon-separated spreadsheet file and opens it. Routines 632 and 919
// share export_billing, which refuses a zero year or number, sets the conversion routine and calls
// billing_export_write. That finds the first receipt, then prints heading, rows, sums and totals
// in a fixed order, because the formulas address cells by row number. ABRREC_KJ, ABRREC_ID and the
// ABRREC record must already describe the chosen billing.
constexpr int export_channel = 1;
constexpr int billing_key = 5;  // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR

// The line being exported (854 and 946 convert it in place), and the
// routine of the running export that converts it.
wolm::str_obj export_line;
// Set by export_billing but read in billing_export_write, so a direct caller of the latter gets
// the routine set last, 854 at first.
int conversion = 854;

void print_line(const std::string& line)
{
    // Cleared first so that the check below sees a failure of this print, not an older status.
    md_set_status_code(0);
    wolm::__ch_print_item(export_channel, "", 1, wolm::str_temp_n(line.data(), static_cast<int32_t>(line.size())),
                          " ");
    if (md_status_code() != 0)
        md_wait(output_failure_text());
}

// A line in the Windows code page.
void print_converted(const std::string& line, int conversion_routine)
{
    set_text(export_line, line);
    // The routine is called by number without arguments, so the text travels through export_line:
    // stored before the call, fetched after it.
    app_call(conversion_routine);
    print_line(text_of(export_line));
}

int export_line_to_ansi()
{
    set_text(export_line, plat::cp850_to_ansi(text_of(export_line)));
    return 1;
}

std::string amount(int field, int width = 12) { return md_money_text(md_cents_of_field(dd_abr, field), width); }
std::string text(int field) { return spreadsheet_text_cell(field_text(dd_abr, field)); }

std::string receipt_row(int line)
{
    const std::string r = std::to_string(line);
    return md_number_text(field_number(dd_abrrec, abrrec::bhnr)) + ";" + text(abr::bhe_ber_s) + ";" +
           spreadsheet_text_cell(field_trimmed(dd_abr, abr::b_vname_s)) + ";" +
           md_number_text(field_number(dd_abr, abr::bel_nr)) + ";" + text(abr::lei_art_s) + ";" + text(abr::kz_s) +
           ";" + md_number_text(field_number(dd_abr, abr::anz_upos)) + ";" +
           md_date_text(static_cast<long>(field_number(dd_abr, abr::re_dat))) + ";" + amount(abr::re_netto) + ";" +
           amount(abr::bh_eig) + ";" + amount(abr::bhfae_betr) + ";" + amount(abr::bh_satz, 7) + ";" +
           amount(abr::bh_erst) + ";" + amount(abr::pvf_betr) + ";" + amount(abr::pv_eig) + ";" +
           amount(abr::pv_satz) + ";" + amount(abr::pv_erst) + ";=i" + r + "-M" + r + "-Q" + r + ";" +
           text(abr::sperr_s);
}

std::string sum_line(int last)
{
    const std::string l = std::to_string(last);
    // Eight separators skip A to H, so the first sum lands in column I. The empty entries below
    // keep L and P blank, as these hold percentages. With last = 8 the first cell is
    // "=SUMME(I6:I8)", SUMME being the German SUM.
    std::string line = ";;;;;;;;";
    const char* columns[] = {"I", "J", "K", "", "M", "N", "O", "", "Q", "R"};
    bool first = true;
    for (const char* c : columns) {
        line += first ? "" : ";";
        first = false;
        if (*c)
            line += std::string("=SUMME(") + c + "6:" + c + l + ")";
    }
    return line;
}

bool same_billing()
{
    // The key sorts by person, year and number, so the first record that differs here ends the
    // billing's receipts.
    return field_number(dd_abr, abr::qz4_nr) == field_number(dd_abrrec, abrrec::bhnr) &&
           field_number(dd_abr, abr::abr_kj) == ABRREC_KJ && field_number(dd_abr, abr::nr) == ABRREC_ID;
}

// 632 and 919: the refusals, the file written, closed and opened.
void export_billing(int number_field, int conversion_routine, int premium_routine)
{
    if (md_required({{ABRREC_KJ == 0, "Bitte zunächst ein Kalenderjahr auswählen!"_cp850, m22::year, true}}))
        return;
    if (md_required({{ABRREC_ID == 0, "Bitte zunächst eine Abrechnung auswählen!"_cp850, number_field, true}}))
        return;
    const std::string path = text_of(user_dir) + "\\" + "Abrechnung.csv";
    conversion = conversion_routine;
    if (billing_export_write(path, premium_routine))
        md_open_document(trimmed(path));
}

int m22_export_excel()
{
    export_billing(m22::number_button, 854, 855);
    return 1;
}

int claim_export_excel()
{
    export_billing(m22::number, 946, 947);
    return 1;
}

} // namespace

bool billing_export_write(const std::string& path, int premium_routine)
{
    wolm::__ch_close(export_channel);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_abrrec, abrrec::bhnr));
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    // Zero places the start ahead of the billing's lowest receipt number.
    set_field_number(dd_abr, abr::bel_nr, 0);
    if (!app_open_private_output(export_channel, path)) {
        md_wait(path + "-Datei kann nicht geöffnet werden!\r\n"_cp850);
        return false;
    }
    bool ok = md_start(dd_abr, billing_key);
    if (!ok) {
        wolm::__ch_close(export_channel);
        return false;
    }
    print_converted("Abrechnung:; " + spreadsheet_text_cell(trimmed(text_of(NAME_s))), conversion);
    print_converted("Kalenderjahr:;" + md_number_text(ABRREC_KJ), conversion);
    print_converted("Abrechn-Nr:;" + md_number_text(ABRREC_ID), conversion);
    print_converted("", conversion);
    // Plain ASCII reads the same in both code pages, so this line and the formula lines below skip
    // the conversion.
    print_line("Beih-Empf.Nr;BER;V-Name;BNR;LeiA;KZ;Anz-UPos;Lei-Dat;RE-Betrag;Beih-Eig-Behalt;Beih-faeh-Betrag;BH/KOE%;"
               "Beih-Erstattung;PV-faeh-Betrag;PV-Eig-Beh;PV%;PV-Erstattung;Rest;Sperr-KZ");
    // Five lines stand above the first receipt: three of billing data, a blank one and the
    // heading.
    int line = 6;
    for (; ok && same_billing(); ok = md_next(dd_abr, billing_key))
        print_converted(receipt_row(line++), conversion);
    const int sums = line;
    print_line(sum_line(sums - 1));
    print_line("");
    const std::string s = std::to_string(sums);
    // The totals as formulas a spreadsheet computes ("+I9" stays a text in
    // the spreadsheets of today, and "Rest:" built on it an error value).
    print_line("Ges.-Summe:;=I" + s);
    print_line("Beih-Erstattg:;=M" + s);
    print_line("PV-Erstattg:;=Q" + s);
    // With three receipts in rows 6 to 8, sums is 9, the blank line is 10 and the totals fill 11
    // to 13, giving "=B11-B12-B13". A line added in between shifts these offsets.
    print_line("Rest:;=B" + std::to_string(sums + 2) + "-B" + std::to_string(sums + 3) + "-B" +
               std::to_string(sums + 4));
    // Must run before the close, while the export channel is still open.
    app_call(premium_routine);
    if (wolm::__ch_close(export_channel) != 0)
        md_wait("Fehler beim Schließen der Datei:"_cp850 + path);
    return true;
}

void billing_export_register()
{
    app_register_routine(632, &m22_export_excel);
    app_register_routine(919, &claim_export_excel);
    // Needed before an export runs, since print_converted reaches the conversion by number; 854
    // and 946 convert alike.
    app_register_routine(854, &export_line_to_ansi);
    app_register_routine(946, &export_line_to_ansi);
}

} // namespace qz4
