#pragma once
// The PKV contract routines with a person and a private insurer current,
// as the persons mask leaves them for M14: contract periods, tariffs and
// assignments written and read back as rows of text.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/m05_mask.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m14_contracts.h"
#include "runtime/key_code.h"

namespace md_test {

class Contracts : public MasterData {
protected:
    void SetUp() override
    {
        using namespace qz4;
        using namespace wolm::literals;
        MasterData::SetUp();
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
        fill(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
        set_text(NAME_s, "Weiß, Jörg"_cp850);
        set_text(C_M5_PKV_TARIF_s, "");
        set_text(C_M5_BEI_RUEK_s, "");
    }

    // A stored period of person 1, family code "000".
    static void period(const char* insurer, double from, double to, const char* customer = "K-1", double rate = 80)
    {
        using namespace qz4;
        store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, from}, {pkvzeit::bis, to},
                           {pkvzeit::pkv_nr_s, insurer}, {pkvzeit::ku_nr_s, customer}, {pkvzeit::pers_nr, 7},
                           {pkvzeit::erst_satz, rate}});
    }
    // The period of the current insurer as the user completed it on M14.
    static void on_mask(double from, double to = 0, double rate = 80, double person_number = 7,
                        const char* customer = "K-55")
    {
        using namespace qz4;
        fill(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, from}, {pkvzeit::bis, to},
                          {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, customer},
                          {pkvzeit::pers_nr, person_number}, {pkvzeit::erst_satz, rate}});
    }
    // A tariff of an insurer, and its assignment to a period of a person.
    static void tariff(const char* insurer, const char* name, const char* designation = "Tarif")
    {
        using namespace qz4;
        store(dd_pvtarif, {{pvtarif::pv_untern_s, insurer}, {pvtarif::tarif_s, name}, {pvtarif::bez_s, designation}});
    }
    static void assignment(const char* insurer, const char* tariff, double begin, double premium = 0,
                           const char* waiting = "", double person = 1)
    {
        using namespace qz4;
        store(dd_pvtarber, {{pvtarber::pkv_nr_s, insurer}, {pvtarber::tarif_s, tariff}, {pvtarber::bhnr, person},
                            {pvtarber::ber_s, "000"}, {pvtarber::von, begin}, {pvtarber::mo_beit, premium},
                            {pvtarber::anwar_tv_s, waiting}});
    }

    // Begin, end, insurer, customer number and rate of the stored periods.
    static std::vector<std::string> periods()
    {
        using namespace qz4;
        return records(dd_pkvzeit,
                       {pkvzeit::bhnr, pkvzeit::von, pkvzeit::bis, pkvzeit::pkv_nr_s, pkvzeit::ku_nr_s, pkvzeit::erst_satz});
    }
    // Insurer, tariff, person, begin, end, premium and waiting mark of the
    // stored assignments.
    static std::vector<std::string> assignments()
    {
        using namespace qz4;
        return records(dd_pvtarber, {pvtarber::pkv_nr_s, pvtarber::tarif_s, pvtarber::bhnr, pvtarber::von,
                                     pvtarber::bis, pvtarber::mo_beit, pvtarber::anwar_tv_s});
    }
};

} // namespace md_test
