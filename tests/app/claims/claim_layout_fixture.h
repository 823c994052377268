#pragma once
// The claim layouts printed into a print file over the billing fixture:
// the billing 2025 / 1 of person 1, receipts of any billing kind, positions
// and transport records, and the print file read back as UTF-8 lines.
#include "tests/app/claims/billing_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/frame/events.h"
#include "app/prices/fee_schedule_mask.h"
#include "plat/codepage.h"
#include "print/printer/prn_state.h"
#include "runtime/print_settings.h"
#include "tests/support/file_bytes.h"
#include "tests/app/claims/claim_layout_golden.h"

namespace claim_layout_test {

using namespace billing_test;

// A receipt of 2025 with its billing kind and claim amounts.
struct claim_receipt {
    double number;
    const char* kind = "A";
    double amount = 0;
    double aid = 0;       // ABR.BH.ERST
    double pkv = 0;       // ABR.PV.ERST
    const char* blocked = "";
    double billing = 1;   // billing number of 2025 (0: open)
    double person = 1;
    double aid_rate = 50, pkv_rate = 50;
    const char* service = "AB";
    double provider = 7;
    double billing_year = 2025;
    double year = 2025;   // receipt year
};

// Text of code page 850 bytes as UTF-8, the byte 0x80 as the euro sign.
inline std::string utf8_of(const std::string& cp850)
{
    std::string out;
    for (char c : cp850)
        out += static_cast<unsigned char>(c) == 0x80 ? std::string("€") : plat::cp850_to_utf8(std::string(1, c));
    return out;
}

// The lines of a print file (CR LF or LF ends a line), as UTF-8.
inline std::vector<std::string> print_lines(const std::string& path)
{
    const std::string text = test_support::read_file_bytes(path);
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(utf8_of(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(utf8_of(line));
    return lines;
}

class ClaimLayouts : public Billing {
protected:
    void SetUp() override
    {
        using namespace qz4;
        Billing::SetUp();
        wolm::print_settings.print_via_windows = 0;
        store(dd_part, {{part::id, 7}, {part::typ_s, "ARZT "}, {part::name_s, "Roth"}, {part::vname_s, "Eva"},
                        {part::stras_s, "Praxisweg 1"}, {part::plz, 80331}, {part::ort_s, "München"_cp850}});
        // The service type "LEAKV" and its kinds, as the code tables hold
        // them; the price list's texts of the positions' codes.
        store(dd_typ2, {{typ2::typ1_s, "SYLEA"}, {typ2::typ2_s, "LEAKV"}, {typ2::bez_s, "Beihilfe-Leistungen"}});
        store(dd_typ3, {{typ3::typ1_s, "SYLEA"}, {typ3::typ2_s, "LEAKV"}, {typ3::typ3_s, "AB"},
                        {typ3::bez_s, "Arztbehandlung"}});
        store(dd_typ3, {{typ3::typ1_s, "SYLEA"}, {typ3::typ2_s, "LEAKV"}, {typ3::typ3_s, "BF"},
                        {typ3::bez_s, "Beförderungskosten"_cp850}});
        store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"},
                         {preis::pos_s, "1234"}, {preis::bez_s, "Beratung, auch telefonisch"}});
        store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"},
                         {preis::pos_s, "5"}, {preis::bez_s, "Symptombezogene Untersuchung"}});
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                          {abrrec::dat_bh_ant, 20250310}, {abrrec::dat_pv_ant, 20250311}});
        ABRREC_KJ = 2025;
        ABRREC_ID = 1;
        print_file = dir.file("Druck.txt");
        layout_print_file = print_file;
        set_text(TYP_s, "BH");
    }
    void TearDown() override
    {
        qz4::layout_print_file.clear();
        qz4::app_clear_event(qz4::dd_abr);
        qz4::app_clear_event(qz4::dd_bempf);
        Billing::TearDown();
    }

    std::string print_file;

    static void claim(const claim_receipt& r)
    {
        using namespace qz4;
        store(dd_abr, {{abr::bel_kj, r.year}, {abr::bel_nr, r.number}, {abr::qz4_nr, r.person}, {abr::bhe_ber_s, "000"},
                       {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, r.kind},
                       {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, r.service}, {abr::re_dat, 20250115}, {abr::re_netto, r.amount},
                       {abr::re_zah_dat, 20250201}, {abr::bh_erst, r.aid}, {abr::pv_erst, r.pkv},
                       {abr::bh_satz, r.aid_rate}, {abr::pv_satz, r.pkv_rate}, {abr::bh_stell, 3},
                       {abr::pkv_unr_s, "SUED1"}, {abr::sperr_s, r.blocked}, {abr::ler, r.provider},
                       {abr::abr_kj, r.billing > 0 ? r.billing_year : 0}, {abr::nr, r.billing},
                       {abr::kz_s, r.billing > 0 ? "*" : ""}, {abr::bearb_stat, r.billing > 0 ? 1 : 0}});
    }

    // The billing record and the receipt key of layouts 1 and 4 in the
    // variables, as the claims leave them.
    static void receipt_list_key()
    {
        using namespace qz4;
        app_init_record(dd_abrrec);
        set_field_number(dd_abrrec, abrrec::kj, 2025);
        set_field_number(dd_abrrec, abrrec::id, 1);
        md_read(dd_abrrec);
        app_init_record(dd_abr);
        set_field_number(dd_abr, abr::qz4_nr, 1);
        set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
        set_field_number(dd_abr, abr::nr, ABRREC_ID);
        set_field_number(dd_abr, abr::bel_nr, 0);
    }

    // The person's record with address, bank and insurer, in the variables.
    static void person_with_address()
    {
        using namespace qz4;
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850},
                        {bempf::vname_s, "Jörg"_cp850}, {bempf::str_s, "Elbweg 3"}, {bempf::plz, 1067},
                        {bempf::ort_s, "Dresden"}, {bempf::b_iknr_s, "SUED1"}, {bempf::blz, 12030000},
                        {bempf::kto_nr, 202051}, {bempf::iban_s, "DE02120300000000202051"},
                        {bempf::bic_s, "BYLADEM1001"}, {bempf::bank_s, "DKB"}, {bempf::geb_dat, 19700401},
                        {bempf::eg_kvnr_s, "A123456789"}});
        ASSERT_TRUE(md_rewrite(dd_bempf));
    }

    // A position of receipt year/number in billing 2025 / 1.
    static void billed_position(double year, double number, double pos, double amount,
                                const char* code = "1234", double billing = 1)
    {
        using namespace qz4;
        store(dd_abrp, {{abrp::abr_kj, 2025}, {abrp::abr_nr, billing}, {abrp::bh_stel, 3}, {abrp::bel_kj, year},
                        {abrp::bel_nr, number}, {abrp::pos, pos}, {abrp::lei_dat, 20250110}, {abrp::lei_typ_s, "LEAKV"},
                        {abrp::lei_art_s, "AB"}, {abrp::grundlage_s, "GOA"}, {abrp::lei_uart_s, code},
                        {abrp::brutto, amount}, {abrp::netto, amount}});
    }
    // The key of layout 6 and its header variables.
    static void position_list_key()
    {
        using namespace qz4;
        fill(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850},
                       {part::stras_s, "Amtsplatz 2"}, {part::plz, 70173}, {part::ort_s, "Stuttgart"}});
        ASSERT_TRUE(md_rewrite(dd_part));
        set_text(office_name_line, "Landesamt für Besoldung"_cp850);
        set_text(claim_title, "Beihilfeantrag");
        set_text(NAME_s, "Weiß, Jörg"_cp850);
        set_text(person_iban, "DE02120300000000202051");
        set_text(person_bic, "BYLADEM1001");
        set_text(person_account_holder, "Jörg Weiß"_cp850);
        app_init_record(dd_abrp);
        set_field_number(dd_abrp, abrp::abr_kj, 2025);
        set_field_number(dd_abrp, abrp::abr_nr, 1);
        set_field_number(dd_abrp, abrp::bh_stel, 3);
    }

    // The layout printed into a fresh print file: its lines.
    std::vector<std::string> print(int layout)
    {
        std::filesystem::remove(print_file);
        qz4::app_layout_dispatch(layout, 0);
        return print_lines(print_file);
    }
};

// The lines that are not blank, trailing blanks cut: what a golden text
// holds of a print file.
inline std::string printed_text(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::string l : lines) {
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
        if (!l.empty())
            out += l + "\n";
    }
    return out;
}

// The printed text compared with the golden text of that name; with
// VESTRANA_WRITE_GOLDEN set to a folder the text is written there instead.
inline void expect_golden(const std::vector<std::string>& lines, const std::string& name)
{
    const std::string text = printed_text(lines);
    if (const char* folder = std::getenv("VESTRANA_WRITE_GOLDEN")) {
        test_support::write_file_bytes(std::string(folder) + "/" + name + ".txt", text);
        return;
    }
    EXPECT_EQ(text, claim_layout_golden::text(name)) << name;
}

// The line holding `what`, or "<none>".
inline std::string line_with(const std::vector<std::string>& lines, const std::string& what)
{
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos)
            return l;
    return "<none>";
}

} // namespace claim_layout_test
