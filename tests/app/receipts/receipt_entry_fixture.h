#pragma once
// The receipt entry's routines with the household of Jörg Weiß (person 1,
// spouse "E00") current, as the navigator hands it to M15: aid-rate and
// PKV periods, partners and stored receipts written through the database
// statements; routines run through the dispatcher, questions and lists
// answered by scripted keys, messages recorded. Today is 03.03.2025.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/receipt_texts.h"
#include "db/db_file_ops.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace receipt_test {

using namespace md_test;

class ReceiptEntry : public MasterData {
protected:
    void SetUp() override
    {
        using namespace qz4;
        using namespace wolm::literals;
        MasterData::SetUp();
        for (const char* code : {"000", "E00"}) {
            store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, code}, {bempf::name_s, "Weiß"_cp850},
                             {bempf::vname_s, code[0] == '0' ? "Jörg"_cp850 : "Erna"}});
        }
        store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd Kranken"_cp850}});
        store(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
        store(dd_part, {{part::id, 12}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Roth"}, {part::lar, 20}});
        store(dd_part, {{part::id, 13}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Blau"}});
        store(dd_part, {{part::id, 20}, {part::typ_s, "ARZ  "}, {part::name_s, "Abrechnungszentrum"}});
        store(dd_part, {{part::id, 21}, {part::typ_s, "ARZ  "}, {part::name_s, "Zweite Abrechnung"}});
        aid_period("000", 20200101, 0, 50, "BEIHI");
        pkv_period("000", 20200101, 0, 30);
        person("000");
        set_text(NAME_s, "Weiß, Jörg"_cp850);
        set_text(LEI_TYP_s, "LEAKV");
        set_text(MODUS_s, "Erfassen");
        for (wolm::str_obj* s : {&C_M5_RE_NR_s, &C_M5_RE_ZAHL_DAT_s, &C_M5_LER_s, &C_M5_VERORDN_s, &C_M5_LAR_s,
                                 &C_M5_ANSPR_ZEIT_s, &C_M5_EINZELPOS_s})
            set_text(*s, "");
    }

    static void person(const char* code)
    {
        using namespace qz4;
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, code}});
        md_read(dd_bempf);
    }
    static void aid_period(const char* code, double from, double to, double rate, const char* type)
    {
        using namespace qz4;
        store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, code}, {bhsatz::von, from}, {bhsatz::bis, to},
                          {bhsatz::vh_satz, rate}, {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, type},
                          {bhsatz::bu_land_s, "NI"}});
    }
    static void pkv_period(const char* code, double from, double to, double rate)
    {
        using namespace qz4;
        store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, code}, {pkvzeit::von, from}, {pkvzeit::bis, to},
                           {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, "K-77"}, {pkvzeit::pers_nr, 2},
                           {pkvzeit::erst_satz, rate}});
    }

    // A receipt on the form, as the user completed it: kind "AB", invoice
    // of 100,00 dated 10.02.2025, provider 12, every mandatory field set.
    static void on_form(double amount = 100.00)
    {
        using namespace qz4;
        fill(dd_abr, {{abr::qz4_nr, 1},
                      {abr::bhe_ber_s, "000"},
                      {abr::lei_art_s, "AB"},
                      {abr::re_dat, 20250210},
                      {abr::verord_id, 13},
                      {abr::re_nr_s, "R-100"},
                      {abr::ler, 12},
                      {abr::lar, 20},
                      {abr::re_zahziel, 20250310},
                      {abr::re_zah_dat, 20250215},
                      {abr::lei_von, 20250201},
                      {abr::lei_bis, 20250205},
                      {abr::abr_faeh_s, "A"},
                      {abr::re_netto, amount}});
    }

    // A stored receipt of the person.
    static void stored(double year, double number, double date, double amount, double provider = 12,
                       const char* code = "000")
    {
        using namespace qz4;
        store(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, code},
                       {abr::re_dat, date}, {abr::re_netto, amount}, {abr::ler, provider}, {abr::lei_art_s, "AB"}});
    }

    // Runs a routine as its field or key does; the script must be used up.
    void run(int routine)
    {
        forget_messages();
        qz4::nav_request = -1;
        qz4::app_dispatch(routine);
        EXPECT_EQ(app_test::out_of_keys, 0) << routine;
        EXPECT_EQ(steps_left(), 0) << "routine " << routine << " asked less than expected";
        EXPECT_EQ(keys_left(), 0) << routine;
    }

    // Receipts and positions stored, as rows of their main fields; the
    // record variables (the form) are left as they were.
    static std::vector<std::string> kept_records(int file, std::initializer_list<int> fields)
    {
        const std::string kept = qz4::md_record_text(file);
        std::vector<std::string> out = records(file, fields);
        qz4::md_put_record_text(file, kept);
        return out;
    }
    static std::vector<std::string> receipts()
    {
        using namespace qz4;
        return kept_records(dd_abr, {abr::bel_kj, abr::bel_nr, abr::re_netto, abr::bh_dif, abr::pv_dif, abr::su_diff,
                                     abr::ler_nam_s});
    }
    static std::vector<std::string> positions()
    {
        using namespace qz4;
        return kept_records(dd_abrp, {abrp::bel_kj, abrp::bel_nr, abrp::pos, abrp::netto, abrp::lei_uart_s,
                                      abrp::bh_satz, abrp::pkv_unr_s, abrp::pv_satz});
    }
};

} // namespace receipt_test
