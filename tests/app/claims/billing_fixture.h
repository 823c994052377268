#pragma once
// The billing routines on real windows over the 31 data files of a
// temporary folder (3 March 2025): a household (the entitled person "000"
// and a child "E01"), an aid office, an insurer, the aid rate, the PKV
// contract and its own-share rules, and receipts with positions, written
// as a test needs them.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/claims/billing_run.h"
#include "app/claims/m21_billing.h"
#include "app/claims/m22_billing.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/premium_statement.h"
#include "runtime/key_code.h"

namespace billing_test {

using namespace md_test;
using namespace wolm::literals;

// A receipt of the household.
struct receipt_spec {
    double number;
    double amount;
    double aid = 0;        // ABR.BH.ERST
    const char* service = "AR";
    double status = 0;     // ABR.BEARB.STAT
    double paid = 20250201;
    double person = 1;
    const char* family = "000";
    double invoice_date = 20250115;
    double treatment = 0;  // ABR.LEI.VON
    double provider = 0;
    const char* image = "";
    double billing_number = 0;  // billed into 2025 / this number
    const char* first_name = "Jörg"_cp850;
};

class Billing : public MasterData {
protected:
    void SetUp() override
    {
        using namespace qz4;
        using namespace wolm::literals;
        MasterData::SetUp();
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "E01"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Lena"}});
        store(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850}});
        store(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
        store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                          {bhsatz::bh_stell, 3}});
        store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::pkv_nr_s, "SUED1"}});
        ABRREC_KJ = 0;
        ABRREC_ID = 0;
        BNR_VON = 0;
        set_text(BH_BER_VON_s, "");
        set_text(NAME_s, "");
        caller_mask_number = 0;
    }

    static void receipt(const receipt_spec& r)
    {
        using namespace qz4;
        using namespace wolm::literals;
        store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, r.number}, {abr::qz4_nr, r.person}, {abr::bhe_ber_s, r.family},
                       {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, r.first_name},
                       {abr::abr_faeh_s, "A"}, {abr::lei_art_s, r.service}, {abr::re_dat, r.invoice_date},
                       {abr::lei_von, r.treatment}, {abr::re_netto, r.amount}, {abr::re_zah_dat, r.paid},
                       {abr::bh_erst, r.aid}, {abr::bhfae_betr, r.amount}, {abr::pvf_betr, r.amount - r.aid},
                       {abr::bh_satz, 50}, {abr::pv_satz, 100}, {abr::bh_stell, 3}, {abr::pkv_unr_s, "SUED1"},
                       {abr::bearb_stat, r.status}, {abr::ler, r.provider}, {abr::ler_nam_s, "Dr. Roth"},
                       {abr::rec_img_s, r.image}, {abr::abr_kj, r.billing_number > 0 ? 2025 : 0},
                       {abr::nr, r.billing_number}, {abr::kz_s, r.billing_number > 0 ? "*" : ""}});
    }
    // A position of receipt `number` of 2025.
    static void position(double number, double pos, double amount)
    {
        using namespace qz4;
        store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, number}, {abrp::pos, pos}, {abrp::netto, amount}});
    }
    static void billing(double year, double id, double person = 1)
    {
        using namespace qz4;
        store(dd_abrrec, {{abrrec::kj, year}, {abrrec::id, id}, {abrrec::bhnr, person}, {abrrec::bh_stell, 3}});
    }

    // The person chosen on M21.
    static void chosen(double person = 1)
    {
        qz4::BNR_VON = person;
        qz4::set_text(qz4::BH_BER_VON_s, "000");
    }
};

} // namespace billing_test
