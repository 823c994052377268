// The header of the claim export file (routines 505 and 506).
#include "app/start/startup_claim_csv.h"

#include <string>

#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/failure_texts.h"
#include "app/frame/private_output.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/channel_table.h"
#include "runtime/cp850_text.h"
#include "runtime/print_stmt.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int claim_channel = 1;

// One header line: the fixed columns, then six columns for each of the 25
// receipts of a claim, their names carrying the receipt's number.
std::string header_line(const char* fixed, const char* infix)
{
    static const char* const per_receipt[] = {"Nr", "Re-Dat", "BHE", "LeiA", "Betrag", "BH-S"};
    std::string line = fixed;
    for (int i = 1; i <= 25; ++i)
        for (const char* column : per_receipt)
            line += ";" + std::to_string(i) + infix + column;
    return line;
}

// Prints the line (without any CR or LF in it) as one line of the channel;
// an output error is shown.
void print_line(std::string line)
{
    std::erase(line, '\r');
    std::erase(line, '\n');
    md_set_status_code(0);
    wolm::__ch_print_item(claim_channel, "", 1, wolm::str_temp_n(line.data(), static_cast<int32_t>(line.size())),
                          " ");
    if (md_status_code() != 0)
        md_wait(output_failure_text());
}

} // namespace

int app_write_claim_csv_header()
{
    const std::string name = text_of(fixed_temp_dir) + "\\" + "Abrechnung_temp.csv";
    wolm::__ch_close(claim_channel);
    if (!app_open_private_output(claim_channel, name)) {
        const std::string message = name + "-Datei kann nicht geöffnet werden!\r\n"_cp850;
        md_wait(message);
        return 1;
    }
    app_call(506);
    if (wolm::__ch_close(claim_channel) != 0) {
        const std::string message = "Fehler beim Schließen der Datei:"_cp850 + name;
        md_wait(message);
    }
    return 1;
}

int app_write_claim_csv_header_b()
{
    const std::string first = header_line(
        "BHS-Name;BHS-Vname;BHS-Strasse;BHS-PLz;BHS-Ort;BHE-Name;BHE-Vname;BHE-Gebdat;BE-Strasse;BHE-PLZ;BHE-Ort;"
        "BHE-Telef;IBAN;BIC;Bank;Telefon;Amtsbezeichnung;Dienstsitz",
        "-");
    print_line(first);
    const std::string second = header_line(
        "zB-BS-N;zB-BS-V;zB-BS-Strasse;zB-BS-PLz;zB-BS-Ort;zB-E-Name;zB-E-Vname;zB-E-Gebdat;zB-E-Strasse;"
        "zB-E-PLZ;zB-E-Ort;zB-E-Telef;zB-IBAN;zB-BIC;zB-Bank;zB-Telefon;zB-Amtsbezeichnung;zB-Dienstsitz",
        "zB-");
    print_line(second);
    return 1;
}

} // namespace qz4
