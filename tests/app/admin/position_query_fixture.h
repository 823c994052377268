#pragma once
// The position query M38 on real windows with the 31 data files open in a
// temporary folder: two households, a provider, an insurer with a tariff,
// service types and kinds, price positions, and receipts with positions,
// written through the database statements. Its routines run one by one;
// lists take the scripted steps.
#include "tests/app/admin/navigator_fixture.h"

#include <string>
#include <vector>

#include "app/admin/m38_query.h"
#include "app/frame/m05_mask.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/main/app_main.h"
#include "app/receipts/position_query.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "runtime/channel_table.h"
#include "tests/support/csv_peer.h"

namespace position_query_test {

using namespace navigator_test;

// Operators and values of conditions 1 to 7, and the year.
inline void clear_conditions()
{
    using namespace qz4;
    for (wolm::str_obj* v : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s, &H_BED_7_s,
                             &SEL_WERT_1_s, &SEL_WERT_2_s, &SEL_WERT_3_s, &SEL_WERT_4_s, &SEL_WERT_5_s,
                             &SEL_WERT_6_s, &SEL_WERT_BEZ_2_s, &SEL_WERT_BEZ_3_s, &SEL_WERT_BEZ_4_s,
                             &SEL_WERT_BEZ_5_s, &SEL_WERT_BEZ_6_s})
        set_text(*v, "");
    SEL_WERT_7 = 0;
}

class PositionQueryMask : public Navigator {
protected:
    void SetUp() override
    {
        Navigator::SetUp();
        qz4::app_install_print_targets();  // PRINT to a channel, as the program starts
        clear_conditions();
        qz4::in_sub_mask = 1;
    }
    void TearDown() override
    {
        wolm::__ch_close(qz4::query_export_channel);
        qz4::in_sub_mask = 0;
        Navigator::TearDown();
    }

    static void receipt(int year, int number, double household, const char* code, const char* first,
                        const char* insurer)
    {
        store(qz4::dd_abr, {{qz4::abr::bel_kj, year},
                            {qz4::abr::bel_nr, number},
                            {qz4::abr::qz4_nr, household},
                            {qz4::abr::bhe_ber_s, code},
                            {qz4::abr::b_vname_s, first},
                            {qz4::abr::pkv_unr_s, insurer},
                            {qz4::abr::ler, 4}});
    }
    static void position(int year, int number, int pos, const char* kind, const char* code, double gross,
                         double aid = 0, double pkv = 0)
    {
        store(qz4::dd_abrp, {{qz4::abrp::bel_kj, year},
                             {qz4::abrp::bel_nr, number},
                             {qz4::abrp::pos, pos},
                             {qz4::abrp::lei_typ_s, "LEAKV"},
                             {qz4::abrp::lei_art_s, kind},
                             {qz4::abrp::grundlage_s, "GOA"},
                             {qz4::abrp::lei_uart_s, code},
                             {qz4::abrp::lei_dat, 20240305},
                             {qz4::abrp::brutto, gross},
                             {qz4::abrp::bh_erst, aid},
                             {qz4::abrp::pv_erst, pkv},
                             {qz4::abrp::pkv_unr_s, "A1"},
                             {qz4::abrp::pv_tv_s, "T1"}});
    }

    // Household 1 (Weiß: "000" Jörg, "E00" Erna) and household 2 (Roth);
    // the provider 4 and the insurer "A1" with its tariff "T1"; the
    // receipts 2023/3 (household 2), 2024/1 ("000", insurer A1), 2024/2
    // ("E00") and 2025/4 ("000", no positions) with their positions, one
    // of them a balancing position.
    static void households_with_receipts()
    {
        using namespace wolm::literals;
        person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
        person(1, "E00", "Weiß"_cp850, "Erna");
        person(2, "000", "Roth", "Anna");
        store(qz4::dd_part, {{qz4::part::id, 4}, {qz4::part::typ_s, "ARZ  "}, {qz4::part::name_s, "Roth"},
                             {qz4::part::vname_s, "Dr."}});
        store(qz4::dd_part, {{qz4::part::id, 9}, {qz4::part::typ_s, "PKV  "}, {qz4::part::ext_id_s, "A1"},
                             {qz4::part::name_s, "Debeka"}, {qz4::part::plz, 56073}, {qz4::part::ort_s, "Koblenz"}});
        store(qz4::dd_pvtarif, {{qz4::pvtarif::pv_untern_s, "A1"}, {qz4::pvtarif::tarif_s, "T1"},
                                {qz4::pvtarif::bez_s, "Beihilfetarif"}});
        receipt(2023, 3, 2, "000", "Anna", "B2");
        receipt(2024, 1, 1, "000", "Jörg"_cp850, "A1");
        receipt(2024, 2, 1, "E00", "Erna", "B2");
        receipt(2025, 4, 1, "000", "Jörg"_cp850, "A1");
        position(2023, 3, 1, "AB", "1", 10, 5, 3);
        position(2024, 1, 1, "AB", "1", 123.45, 61.72, 30);
        position(2024, 1, 2, "AB", "Diff-Ausgl", 0.01, 0.01, 0);
        position(2024, 2, 1, "RP", "0012", 1234.56, 617.28, 400);
        position(2024, 2, 2, "ZB", "2000", 50, 25, 10);
    }

    // The export file of the run (program path and on disk).
    std::string export_file() const { return dir.file("Dateien/tester/abrp.csv"); }
    std::vector<std::vector<std::string>> exported() const
    {
        return test_support::read_csv_with_python(export_file());
    }

    // What the result list showed while it waited: its title, its rows, and
    // whether channel 1 was free then.
    struct shown_list {
        std::string title;
        std::vector<std::string> rows;
        bool channel_free = false;
    };
    // START run; a result list, when one comes, is looked at and left.
    shown_list run_query(bool list_expected)
    {
        shown_list seen;
        if (list_expected)
            then({wolm::key_escape}, [&seen] {
                const wolm::array_list_state* s = wolm::lst_array_active;
                if (s == nullptr) {
                    ADD_FAILURE() << "no result list";
                    return;
                }
                seen.title = s->title;
                for (int n = 1; n <= s->count; ++n)
                    seen.rows.push_back(qz4::md_list_row(n));
                seen.channel_free = wolm::channel_table[qz4::query_export_channel - 1] == -1;
            });
        run(331);
        return seen;
    }
};

} // namespace position_query_test
