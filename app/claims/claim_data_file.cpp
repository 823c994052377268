// The claim data file "Abrechnung_temp.csv" (859), which the user's
// external claim form reads: the aid office, the person and the billing's
// receipts as two lines of 168 columns separated by ";".
//
// Line 1 names the columns: 18 of the office and the person, then six for
// each of 25 receipt groups ("1-Nr" ... "25-BH-S"). Line 2 holds the values
// in the same places: a receipt the aid office is not asked for (billing
// kind "P") takes no group, and the groups not filled stay empty, so every
// value stands under its name. Both lines are in the Windows code page.
#include <string>

#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_texts.h"
#include "app/claims/m29_mail.h"
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/failure_texts.h"
#include "app/frame/private_output.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "plat/codepage.h"
#include "runtime/channel_table.h"
#include "runtime/cp850_text.h"
#include "runtime/print_stmt.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int data_channel = 1;
constexpr int group_count = 25;
constexpr int billing_key = 5;  // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR

void print_line(const std::string& cp850)
{
    const std::string line = plat::cp850_to_ansi(cp850);
    md_set_status_code(0);
    wolm::__ch_print_item(data_channel, "", 1, wolm::str_temp_n(line.data(), static_cast<int32_t>(line.size())), " ");
    if (md_status_code() != 0)
        md_wait(output_failure_text());
}

// A date as day.month.year; no date gives "00.00.00".
std::string date_text(double date)
{
    return date == 0 ? std::string("00.00.00") : md_date_text(static_cast<long>(date));
}

std::string header_line()
{
    std::string line = "BHS-Name;BHS-Vname;BHS-Strasse;BHS-Plz;BHS-Ort;BHE-Name;BHE-Vname;BHE-Gebdat;BE-Strasse;"
                       "BHE-PLZ;BHE-Ort;BHE-Telef;IBAN;BIC;Bank;Telefon;Amtsbezeichnung;Dienstsitz;";
    for (int n = 1; n <= group_count; ++n) {
        work_counter = n;
        app_call(914);
        line += text_of(claim_group_header_text);
    }
    line.pop_back();
    return line;
}

// The office's and the person's 18 columns, each followed by ";".
std::string person_columns()
{
    const auto t = [](int file, int field) { return field_trimmed(file, field) + ";"; };
    const auto n = [](int file, int field) { return md_number_text(field_number(file, field)) + ";"; };
    return t(dd_part, part::name_s) + t(dd_part, part::vname_s) + t(dd_part, part::stras_s) + n(dd_part, part::plz) +
           t(dd_part, part::ort_s) + t(dd_bempf, bempf::name_s) + t(dd_bempf, bempf::vname_s) +
           date_text(field_number(dd_bempf, bempf::geb_dat)) + ";" + t(dd_bempf, bempf::str_s) +
           n(dd_bempf, bempf::plz) + t(dd_bempf, bempf::ort_s) + ";" + field_text(dd_bempf, bempf::iban_s) + ";" +
           field_text(dd_bempf, bempf::bic_s) + ";" + t(dd_bempf, bempf::bank_s) + t(dd_bempf, bempf::telef_s) +
           t(dd_bempf, bempf::amt_bez_s) + t(dd_bempf, bempf::diensts_s);
}

// The receipt's rate, and the person's main rate on its last day when
// they differ: "50", "50/70", "50/0" without a rate record.
std::string rate_text()
{
    const double receipt = field_number(dd_abr, abr::bh_satz);
    main_aid_rate = 0;
    app_call(915);
    if (receipt == main_aid_rate)
        return md_number_text(receipt);
    return md_number_text(receipt) + "/" + md_number_text(main_aid_rate);
}

// The six columns of the receipt in the ABR variables as group n, each
// followed by ";". The family code "000" of the entitled person reads
// "A"; a transport receipt's kind is marked "(*1".
std::string group_columns(int n)
{
    if (field_text(dd_abr, abr::bhe_ber_s) == "000")
        set_field(dd_abr, abr::bhe_ber_s, "A  ");
    if (field_trimmed(dd_abr, abr::lei_art_s) == "BF") {
        set_field(dd_abr, abr::lei_art_s, "BF(*1");
        set_text(transport_note_flag, "X");
    }
    return std::to_string(n) + ";" + date_text(field_number(dd_abr, abr::re_dat)) + ";" +
           field_text(dd_abr, abr::bhe_ber_s) + ";" + field_text(dd_abr, abr::lei_art_s) + ";" +
           md_money_text(md_cents_of_field(dd_abr, abr::re_netto), 12) + ";" + rate_text() + ";";
}

bool in_billing(double person, double year, double id)
{
    return field_number(dd_abr, abr::qz4_nr) == person && field_number(dd_abr, abr::abr_kj) == year &&
           field_number(dd_abr, abr::nr) == id;
}

} // namespace

int m29_write_claim_data_file()
{
    const std::string path = trimmed(text_of(fixed_temp_dir)) + "\\" + trimmed(text_of(claim_data_file_name));
    wolm::__ch_close(data_channel);
    if (!app_open_private_output(data_channel, path)) {
        md_wait(path + "-Datei kann nicht geöffnet werden!\r\n"_cp850);
        return 1;
    }
    print_line(header_line());

    const double person = field_number(dd_abrrec, abrrec::bhnr), year = field_number(dd_abrrec, abrrec::kj),
                 id = field_number(dd_abrrec, abrrec::id);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field_number(dd_abr, abr::abr_kj, year);
    set_field_number(dd_abr, abr::nr, id);
    if (!md_start(dd_abr, billing_key))
        return 1;
    if (!in_billing(person, year, id)) {
        md_wait("Keinen passenden Datensatz in Datei <abr> gefunden!");
        return 1;
    }
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::bh_stell));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    const std::string first_receipt = md_record_text(dd_abr);
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
    set_field(dd_bempf, bempf::ber_s, field_text(dd_abr, abr::bhe_ber_s));
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    md_put_record_text(dd_abr, first_receipt);

    std::string line = person_columns();
    int groups = 0;
    std::string left_out;
    for (bool ok = true; ok; ok = md_next(dd_abr, billing_key) && in_billing(person, year, id)) {
        if (field_trimmed(dd_abr, abr::abr_faeh_s) == "P")
            continue;
        if (groups == group_count) {
            left_out += (left_out.empty() ? "" : ", ") + md_number_text(field_number(dd_abr, abr::bel_kj)) + "/" +
                        md_number_text(field_number(dd_abr, abr::bel_nr));
            continue;
        }
        line += group_columns(++groups);
    }
    for (; groups < group_count; ++groups)
        line += ";;;;;;";
    line.pop_back();
    print_line(line);
    if (!left_out.empty())
        md_wait("Mehr als 25 Belege - nicht in die Antragsdatei aufgenommen: "_cp850 + left_out);
    return 1;
}

} // namespace qz4
