#pragma once
// The receipt positions on real windows and the 31 data files in a
// temporary folder: a household with its rates, a provider, a price list
// with positions and dated prices, and receipts with positions, written
// through the database statements.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/prices/price_vars.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/position_grid.h"
#include "mask/lst_globals.h"

namespace positions_test {

using namespace md_test;
using namespace wolm::literals;

class Positions : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        qz4::set_text(qz4::LEI_TYP_s, "LEAKV");
        qz4::set_text(qz4::PREIS_LISTE_s, "");
        for (int i = 1; i <= qz4::grid_row_count; ++i)
            qz4::set_grid_row(i, "");
        qz4::grid_loaded_copy = qz4::receipt_copy{};
        forget_messages();
    }

    // The provider 4711 and its link to the price list "K001" for kind AB.
    static void provider_with_list()
    {
        store(qz4::dd_part, {{qz4::part::id, 4711}, {qz4::part::typ_s, "AB   "}, {qz4::part::name_s, "Müller"_cp850},
                             {qz4::part::vname_s, "Jürgen"_cp850}});
        store(qz4::dd_typ4, {{qz4::typ4::typ1_s, "VERTV"}, {qz4::typ4::typ2_s, "LEAKV"}, {qz4::typ4::typ3_s, "AB"},
                             {qz4::typ4::typ4_s, "0000004711"}, {qz4::typ4::bez_s, "K001      Hausarztvertrag"}});
    }
    static void price_position(const char* list, const char* code, const char* text)
    {
        store(qz4::dd_preis, {{qz4::preis::lei_typ_s, "LEAKV"}, {qz4::preis::typ_s, "AB"},
                              {qz4::preis::vertrag_s, list}, {qz4::preis::pos_s, code}, {qz4::preis::bez_s, text}});
    }
    static void price_period(const char* list, const char* code, double from, double to, double unit_price)
    {
        store(qz4::dd_preisz, {{qz4::preisz::lei_typ_s, "LEAKV"}, {qz4::preisz::typ_s, "AB"},
                               {qz4::preisz::vertrag_s, list}, {qz4::preisz::pos_s, code},
                               {qz4::preisz::g_ab, from}, {qz4::preisz::g_bis, to},
                               {qz4::preisz::ezp, unit_price}});
    }
    // The receipt in the ABR variables: year 2024, number, provider 4711,
    // kind AB.
    static void receipt_in_variables(double number)
    {
        fill(qz4::dd_abr, {{qz4::abr::bel_kj, 2024}, {qz4::abr::bel_nr, number}, {qz4::abr::ler, 4711},
                           {qz4::abr::lei_art_s, "AB"}, {qz4::abr::lei_typ_s, "LEAKV"}});
    }
};

} // namespace positions_test
