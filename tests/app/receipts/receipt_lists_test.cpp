// F8 and F12 of the receipt entry: the person number's unpaid receipts
// and missing refunds from the year before last on, with the receipt's own
// first name, the sum row, a chosen row shown for changing, and the bound
// of the list's rows.
#include "tests/app/receipts/receipt_entry_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>


#include "app/frame/md_lists.h"
#include "app/receipts/m16_additional_info.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/lst_globals.h"
#include "plat/msg.h"
#include "plat/scrollbar.h"
#include "plat/scrollbar_seam.h"
#include "plat/test_seam.h"
#include "tests/support/temp_dir.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace {

using namespace qz4;
using namespace receipt_test;
using namespace wolm::literals;

class ReceiptLists : public ReceiptEntry {
protected:
    void SetUp() override
    {
        ReceiptEntry::SetUp();
        receipt(1, "000", "Jörg"_cp850, 20230101, 100.00);                  // open, no refund
        receipt(2, "E00", "Erna", 20240305, 50.00, 0, 20.00, 30.00);       // unpaid, both refunds in
        receipt(3, "E00", "Erna", 20250110, 25.50);                        // open, no refund
        receipt(4, "000", "Jörg"_cp850, 20221231, 99.00);                   // too old
        receipt(5, "000", "Jörg"_cp850, 20240601, 80.00, 20240701, 40.00); // paid, no PKV refund
        receipt(6, "000", "Jörg"_cp850, 0, 5.00);                           // no invoice date
        store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 7}, {abr::qz4_nr, 2}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20250101}, {abr::re_netto, 7.00}});  // another household
        // The billing record holds another person's number.
        fill(dd_abrrec, {{abrrec::bhnr, 99}});
    }
    static void receipt(int number, const char* code, const std::string& first, double date, double amount,
                        double paid = 0, double aid = 0, double pkv = 0)
    {
        store(dd_abr, {{abr::bel_kj, number == 6 ? 2025 : static_cast<int>(date) / 10000}, {abr::bel_nr, number},
                       {abr::qz4_nr, 1}, {abr::bhe_ber_s, code}, {abr::b_vname_s, first}, {abr::re_dat, date},
                       {abr::re_netto, amount}, {abr::re_zah_dat, paid}, {abr::bh_erst, aid}, {abr::pv_erst, pkv},
                       {abr::ler, 12}, {abr::lei_art_s, "AB"}});
    }

    std::string title, rows;
    // The list, as it waits, is recorded and answered with keys.
    void in_list(std::vector<int> keys)
    {
        own_mask_test::steps.push_back([this, k = std::move(keys)] {
            ASSERT_NE(wolm::lst_array_active, nullptr);
            title = wolm::lst_array_active->title;
            rows.clear();
            for (int n = 1; n <= wolm::lst_array_active->count; ++n)
                rows += md_row(n) + "\n";
            for (int key : k)
                wolm::key_push_code(key);
        });
    }
};

TEST_F(ReceiptLists, OpenInvoicesAndOpenRefundsOfThePersonNumber)
{
    person("E00");
    on_form(12.34);
    in_list({wolm::key_escape});
    run(572);
    EXPECT_EQ(title, "Offene Rechnungen für: 1-Weiß"_cp850);
    EXPECT_EQ(rows,
              "2023;1;0;0;000;Jörg;    100,00;      0,00;      0,00;    100,00;00.00.00;01.01.2023;Dr. Roth;AB   \n"
              "2024;2;0;0;E00;Erna;     50,00;     20,00;     30,00;      0,00;00.00.00;05.03.2024;Dr. Roth;AB   \n"
              "2025;3;0;0;E00;Erna;     25,50;      0,00;      0,00;     25,50;00.00.00;10.01.2025;Dr. Roth;AB   \n"
              ";;Anzahl;3;;Summe;      175,50;\n"_cp850);
    // Left without a choice: the receipt on the form is still there.
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::re_netto), 1234);
    EXPECT_EQ(app_event_routine(93), 521);
    EXPECT_EQ(app_event_routine(2), 577);

    in_list({wolm::key_escape});
    run(573);
    EXPECT_EQ(title, "Offene Erstattungen für: 1-Weiß"_cp850);
    EXPECT_EQ(rows,
              "2023;1;0;0;000;Jörg;    100,00;      0,00;      0,00;    100,00;00.00.00;01.01.2023;Dr. Roth;AB   \n"
              "2024;5;0;0;000;Jörg;     80,00;     40,00;      0,00;     40,00;00.00.00;01.06.2024;Dr. Roth;AB   \n"
              "2025;3;0;0;E00;Erna;     25,50;      0,00;      0,00;     25,50;00.00.00;10.01.2025;Dr. Roth;AB   \n"
              ";;Anzahl;3;;Summe;      205,50;\n"_cp850);
}

TEST_F(ReceiptLists, AChosenRowIsShownForChanging)
{
    on_form();
    in_list({wolm::key_down, wolm::key_return});
    run(572);
    EXPECT_EQ(text_of(MODUS_s), "Ändern"_cp850);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 2);
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::re_netto), 5000);
    EXPECT_EQ(text_of(M16_BELEG_s), "0000000002");
    EXPECT_EQ(trimmed(text_of(BEARB_STATUS_s)), "Status 0");
    // The sum row takes nothing.
    set_text(MODUS_s, "Erfassen");
    on_form();
    in_list({wolm::key_down, wolm::key_down, wolm::key_down, wolm::key_return, wolm::key_escape});
    run(572);
    EXPECT_EQ(text_of(MODUS_s), "Erfassen");
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::re_netto), 10000);
}

TEST_F(ReceiptLists, TheRowsStopAtTheListsBoundWithTheSumRowKept)
{
    erase_all(dd_abr);
    for (int n = 1; n <= 7001; ++n)
        store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20250101}, {abr::re_netto, 1.00}});
    on_form();
    in_list({wolm::key_escape});
    run(572);
    EXPECT_EQ(md_row(6999).substr(0, 7), "2025;69");
    EXPECT_EQ(md_row(7000), ";;Anzahl;6999;;Summe;    6.999,00;");
}

} // namespace

namespace {

using namespace qz4;
using namespace receipt_test;

using ReceiptChoice = ReceiptEntry;

TEST_F(ReceiptChoice, ThePersonsReceiptsAreListedAndTheChosenOneIsShown)
{
    stored(2025, 1, 20250210, 123.45);
    stored(2024, 3, 20241120, 40.00, 13, "E00");
    std::string listed;
    own_mask_test::steps.push_back([&listed] {
        listed = wolm::lst_db_active ? "browse" : "none";
        wolm::key_push_code(wolm::key_return);
    });
    question({wolm::key_return});  // no contract for the provider: "Nein"
    run(123);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Partner Vertrag zuordnen",
                                                     "Soll der Leistungserbringer einem Vertrag zugeordnet werden ?")});
    EXPECT_EQ(listed, "browse");
    EXPECT_TRUE(waited().empty()) << waited().front();
    EXPECT_EQ(text_of(MODUS_s), "Ändern"_cp850);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 1);
}

// The list's titles stand over their columns: the first column (the
// receipt's year) has an empty title, so "Beleg-Nr" stands over the
// receipt's number and "Re-Betrag" over the amount; a title a little wider
// than its column in the proportional font is drawn narrowed into it, whole.
// The list is wider than the screen: it is scrolled sideways along its
// columns, and each title is taken where it is shown whole.
TEST_F(ReceiptChoice, ThePickListsTitlesStandOverTheirColumns)
{
    stored(2025, 1, 20250210, 123.45);
    std::map<int, std::pair<std::string, int>> seen;  // by column: title, the field of the column it stands over
    own_mask_test::steps.push_back([&seen] {
        const wolm::browse_state* s = wolm::lst_db_active;
        const int shown = s != nullptr ? wolm::levels[s->rows_level].cols : 0;
        for (int offset = 0; s != nullptr; offset = std::min(offset + shown / 2, s->total_width - shown)) {
            plat::test::scroll_action(wolm::levels[s->own_level].window, plat::sb_horizontal,
                                      plat::msg::sb_thumb_position, offset);
            plat::test::pump_until_idle();
            for (const wolm::paint_item* i = wolm::gr_paint_first(s->header_level); i; i = i->next) {
                const std::size_t first = i->text.find_first_not_of(' ');
                if (i->kind != wolm::paint_text || i->row != 1 || first == std::string::npos)
                    continue;
                const double at = i->column + static_cast<double>(first) + s->h_offset;
                for (const wolm::browse_column& c : s->columns)
                    if (at >= c.screen_col + 1 && at < c.screen_col + 1 + c.width + c.extra) {
                        const std::string text = i->text.substr(first, i->text.find_last_not_of(' ') + 1 - first);
                        std::pair<std::string, int>& title = seen[c.screen_col];
                        if (text.size() > title.first.size())
                            title = {text, c.field};
                    }
            }
            if (s->h_offset >= s->total_width - shown)
                break;
        }
        plat::test::pump_until_idle();
        plat::test::save_png(wolm::levels[0].window, test_support::output_dir() + "/receipt_pick_list.png");
        wolm::key_push_code(wolm::key_escape);
    });
    run(123);
    using title = std::pair<std::string, int>;
    std::vector<title> titles;
    for (const auto& [column, t] : seen)
        titles.push_back(t);
    EXPECT_EQ(titles, (std::vector<title>{{"Beleg-Nr", abr::bel_nr},
                                          {"Sper", abr::sperr_s},
                                          {"AB-NR", abr::nr},
                                          {"Erl", abr::erl_s},
                                          {"Re-Datum", abr::re_dat},
                                          {"Re-Betrag", abr::re_netto},
                                          {"Zahl-Datum", abr::re_zah_dat},
                                          {"Beih-Erst", abr::bh_erst},
                                          {"PKV-Erst", abr::pv_erst},
                                          {"Empfänger-Name"_cp850, 0},
                                          {"Empf-Vor", 0},  // cut to the column's 8 cells
                                          {"PKV-U-Nr", abr::pkv_unr_s}}));
}

} // namespace
