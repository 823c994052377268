// The navigator M37 through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user. The first
// start runs the general set-up, whose service types the navigator lists;
// a household with its periods, its receipts and those of the next
// household is written into the data files from a small fixture table.
//
// "Belege": the household, the spouse and a service type are picked; the
// lists of open receipts and open refunds and the F8 list are shown; F7
// opens the person mask and comes back; "Beleg" leads to the receipt entry
// and is left again. M37 is left, opened again and shows the three choices
// with both counters and sums; the screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/receipts/receipt_texts.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "runtime/status_pair.h"
#include "tests/app/admin/entry_fixture.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;

using namespace mask_steps;

using admin_entry::on_start_screen;
using admin_entry::store;

void receipt(int number, double household, const char* code, double date, double amount, double paid = 0,
             double aid = 0, double pkv = 0)
{
    using namespace qz4;
    const std::string first = std::string(code) == "E00" ? "Erna" : "Jörg"_cp850;
    store(dd_abr, {{abr::bel_kj, static_cast<int>(date) / 10000}, {abr::bel_nr, number}, {abr::qz4_nr, household},
                   {abr::bhe_ber_s, code}, {abr::b_vname_s, first}, {abr::re_dat, date}, {abr::re_netto, amount}, {abr::re_zah_dat, paid},
                   {abr::bh_erst, aid}, {abr::pv_erst, pkv}, {abr::ler, 4}, {abr::lei_art_s, "AR"}});
}

// Household 1: the entitled person and the spouse with their periods, five
// receipts; household 2 with one receipt. Today is 03.03.2025.
void write_fixture()
{
    using namespace qz4;
    struct member {
        int number;
        const char* code;
        std::string name, first;
    };
    for (const member& m : {member{1, "000", "Weiß"_cp850, "Jörg"_cp850}, member{1, "E00", "Weiß"_cp850, "Erna"},
                            member{2, "000", "Roth", "Anna"}}) {
        const int number = m.number;
        const char* code = m.code;
        const std::string& name = m.name;
        const std::string& first = m.first;
        store(dd_bempf, {{bempf::bnr, number}, {bempf::ber_s, code}, {bempf::name_s, name}, {bempf::vname_s, first}});
        store(dd_pkvzeit, {{pkvzeit::bhnr, number}, {pkvzeit::ber_s, code}, {pkvzeit::von, 20200101},
                           {pkvzeit::pkv_nr_s, "A1"}});
        store(dd_bhsatz, {{bhsatz::bnr, number}, {bhsatz::bh_ber_s, code}, {bhsatz::von, 20200101},
                          {bhsatz::vh_satz, 50}});
    }
    store(dd_part, {{part::id, 4}, {part::typ_s, "ARZ  "}, {part::name_s, "Dr. Roth"}});
    receipt(1, 1, "000", 20230101, 100.00);                   // open receipt and open refund
    receipt(2, 1, "E00", 20240305, 50.00, 0, 20.00, 30.00);   // unpaid, both refunds in
    receipt(3, 1, "E00", 20250110, 25.50);                    // open receipt and open refund
    receipt(4, 1, "000", 20221231, 99.00);                    // too old
    receipt(5, 1, "000", 20240601, 80.00, 20240701, 40.00);   // paid, no PKV refund
    receipt(6, 2, "000", 20250101, 7.00);                     // the next household
}

std::string list_text()
{
    std::string all;
    for (int n = 1; n <= static_cast<int>(qz4::shared_list_count); ++n)
        all += qz4::md_list_row(n) + "\n";
    return all;
}

std::string shown_choices()
{
    using namespace qz4;
    return trimmed(text_of(NAME_s)) + "|" + md_number_text(field_number(dd_bempf, bempf::bnr)) + "|" +
           qz4::field_text(dd_bempf, bempf::ber_s) + "|" + field_trimmed(dd_bempf, bempf::vname_s) + "|" +
           trimmed(text_of(LEI_TYP_s)) + "|" + trimmed(text_of(LEI_TYP_BEZ_s));
}

std::string counters()
{
    using namespace qz4;
    return md_number_text(M37_B_ANZ) + " " + md_number_text(M37_B_SU) + " " + md_number_text(M37_E_ANZ) + " " +
           md_number_text(M37_E_SU);
}

class NavigatorEntry : public MaskRun {};

constexpr int key_f7 = key_f1 + 6, key_f8 = key_f1 + 7;

TEST_F(NavigatorEntry, HouseholdMemberAndTypeArePickedListedAndShownAgain)
{
    using namespace qz4;
    const int m37 = m37_index;
    script = {
        {on_start_screen,
         [] {
             write_fixture();
             push({program_driver::menu_item_key({2})});
         }},
        at(m37, [] {
            trace << "m37 first " << shown_choices() << " at " << current_field << std::endl;
            click(m37::main_button);
        }),
        in_list([] {
            picture("m37_household_list.png");
            push({key_down, key_return});  // "Roth", then "Weiß"
        }),
        at(m37, [] { click(m37::member_button); }),
        in_list([] { push({key_down, key_return}); }),  // "000", then "E00"
        at(m37, [] { click(m37::type_button); }),
        in_list([] { push({key_return}); }),
        at(m37, [] {
            trace << "m37 picked " << shown_choices() << " at " << current_field << " f8=" << fkey_routine_table[8]
                  << std::endl;
            push({key_f8});
        }),
        in_list([] {
            trace << "f8 list\n" << list_text();
            push({key_escape});
        }),
        at(m37, [] { click(m37::receipts_button); }),
        in_list([] {
            trace << "open receipts\n" << list_text();
            push({key_escape});
        }),
        at(m37, [] { click(m37::refunds_button); }),
        in_list([] {
            trace << "open refunds\n" << list_text();
            push({key_escape});
        }),
        // F7 on the household button opens the person mask.
        to(m37, m37::main_button),
        at(m37, [] { push({key_f7}); }),
        at(m9_index, [] {
            trace << "m9 from m37 caller=" << caller_mask_number << std::endl;
            picture("m37_person_mask.png");
            push({key_escape});
        }),
        at(m37, [] {
            trace << "m37 back" << std::endl;
            push({key_escape});
        }),

        // Opened again: the three choices, both counters and the list.
        {on_start_screen, [] { push({program_driver::menu_item_key({2})}); }},
        at(m37, [] {
            trace << "m37 again " << shown_choices() << " at " << current_field << " counters " << counters()
                  << std::endl;
            picture("m37_navigator.png");
            click(m37::receipts_button);
        }),
        in_list([] {
            picture("m37_open_receipts.png");
            push({key_escape});
        }),
        // "Beleg" leads to the receipt entry.
        at(m37, [] { click(m37::receipt_button); }),
        at(m15_index, [] {
            trace << "m15 opened " << text_of(MODUS_s) << std::endl;
            push({key_escape});
        }),
        at(m37, [] {
            trace << "m37 after receipt entry at " << current_field << " f8=" << fkey_routine_table[8] << std::endl;
            push({key_escape});
        }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("Die Maske M37"), std::string::npos) << t;
    EXPECT_NE(t.find("m37 first |0|   ||| at 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m37 picked Weiß, Jörg|1|E00|Erna|"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find(" at 11 f8=709\n"), std::string::npos) << t;
    EXPECT_NE(t.find("f8 list\n"
                     "2023;1;0;0;000;Jörg;    100,00;      0,00;      0,00;    100,00;00.00.00;01.01.2023;Dr. Roth\n"
                     "2024;2;0;0;E00;Erna;     50,00;     20,00;     30,00;      0,00;00.00.00;05.03.2024;Dr. Roth\n"
                     "2025;3;0;0;E00;Erna;     25,50;      0,00;      0,00;     25,50;00.00.00;10.01.2025;Dr. Roth\n"
                     ";;Anzahl;3;;Summe;      175,50;\n"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("open receipts\n2023;1;0;0;000;Jörg;    100,00;"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find(";;Anzahl;3;;Summe;      175,50;\nopen refunds\n"), std::string::npos) << t;
    EXPECT_NE(t.find("2024;5;0;0;000;Jörg;     80,00;     40,00;      0,00;     40,00;00.00.00;01.06.2024;Dr. Roth;AR   \n"
                     "2025;3;0;0;E00;Erna;     25,50;      0,00;      0,00;     25,50;00.00.00;10.01.2025;Dr. Roth;AR   \n"
                     ";;Anzahl;3;;Summe;      205,50;\n"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("m9 from m37 caller=37\nm37 back\n"), std::string::npos) << t;
    // The entitled person in field 3, the stored member in 5, 6 and 7, the type, the
    // cursor on "Beleg"; the counters of the household.
    EXPECT_NE(t.find("m37 again Weiß, Jörg|1|E00|Erna|"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find(" at 11 counters 3 175.5 3 205.5\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m15 opened Erfassen\nm37 after receipt entry at 11 f8=709\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m37_navigator.png", "m37_open_receipts.png", "m37_person_mask.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
