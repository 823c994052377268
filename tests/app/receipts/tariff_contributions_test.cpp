// The receipt's tariff contributions (M28's routines): the year sums of a
// receipt by billing type, the rows and the sum row of a contract's
// tariffs with the colour mark on the receipt's own service kind, only
// the receipt's year and tariff counted, a row of another kind and the sum
// row refused, the tariff chosen taken into the receipt, and the receipt
// kept as it was in the mask when the list is left.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/receipt_tariff_rows.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

TEST(TariffYearSums, BenefitByBillingType)
{
    const struct {
        const char* type;
        int64_t amount, aid, rate;
        int64_t invoice, benefit;
    } cases[] = {
        {"BEIHI", 10000, 0, 3000, 10000, 3000},   // 30 % of 100,00
        {"KOERS", 10000, 6000, 0, 10000, 4000},   // 100,00 less 60,00 aid
        {"BEIHI", 3333, 0, 1500, 3333, 500},      // 4,9995 rounds up
        {"BEIHI", 3331, 0, 1500, 3331, 500},      // 4,9965
        {"SONST", 10000, 0, 3000, 0, 0},          // another billing type adds nothing
    };
    for (const auto& c : cases) {
        tariff_year_sums s;
        tariff_add_receipt(s, c.type, c.amount, c.aid, c.rate);
        EXPECT_EQ(s.invoice, c.invoice) << c.type << " " << c.amount;
        EXPECT_EQ(s.benefit, c.benefit) << c.type << " " << c.amount;
    }
}

class Contributions : public MasterData {
protected:
    std::vector<std::string> rows;
    void SetUp() override
    {
        MasterData::SetUp();
        tariff("T120", "Ambulant", 120.50);
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AR"}});
        tariff("T30", "Zahn", 30);
        tariff("W5", "Anwartschaft", 5, "X");
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T99"}});
        // The receipts of the person: counted, of another year, of another
        // tariff, of another family member.
        receipt(1, "000", "T120", 20240305, "BEIHI", 100, 0, 30);
        receipt(2, "000", "T30", 20241120, "KOERS", 100, 60);
        receipt(3, "000", "T120", 20231231, "BEIHI", 500, 0, 30);
        receipt(4, "000", "T99", 20240505, "BEIHI", 500, 0, 30);
        receipt(5, "E00", "T120", 20240505, "BEIHI", 500, 0, 30);
        fill(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20240101},
                          {pkvzeit::pkv_nr_s, "SUED1"}});
        // The receipt in the mask: number 1 with an amount typed meanwhile.
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                      {abr::re_dat, 20240305}, {abr::lei_art_s, "AR"}, {abr::pv_tarif_s, "OLD"},
                      {abr::re_netto, 123.45}});
        set_text(PKV_TARIF_s, "Alter Tarif");
        set_text(NAME_s, "Weiß, Jörg   "_cp850);
    }
    static void tariff(const char* name, const char* designation, double premium, const char* waiting = "")
    {
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, name}, {pvtarif::bez_s, designation}});
        store(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, name}, {pvtarber::bhnr, 1},
                            {pvtarber::ber_s, "000"}, {pvtarber::von, 20240101}, {pvtarber::mo_beit, premium},
                            {pvtarber::anwar_tv_s, waiting}});
    }
    static void receipt(int number, const char* family, const char* tariff_name, double date, const char* type,
                        double amount, double aid = 0, double rate = 0)
    {
        store(dd_abr, {{abr::bel_kj, static_cast<int>(date) / 10000}, {abr::bel_nr, number}, {abr::qz4_nr, 1},
                       {abr::bhe_ber_s, family}, {abr::pv_tarif_s, tariff_name}, {abr::re_dat, date},
                       {abr::abr_typ_s, type}, {abr::re_netto, amount}, {abr::bh_erst, aid}, {abr::pv_satz, rate}});
    }
    // The list's rows, each cell without its trailing blanks, once it waits.
    void list_then(std::vector<int> keys)
    {
        own_mask_test::steps.push_back([this, keys] {
            rows.clear();
            for (int r = 1; r <= 4; ++r) {
                std::string row, cell;
                const std::string text = md_row(r);
                for (int c = 1; c <= 7; ++c) {
                    cell = trimmed(md_cell(text, c));
                    row += (c > 1 ? "|" : "") + cell.erase(0, cell.find_first_not_of(' '));
                }
                rows.push_back(row);
            }
            for (int k : keys)
                wolm::key_push_code(k);
        });
    }
};

TEST_F(Contributions, TariffsWithTheirYearSumsAndTheOneChosenGoesIntoTheReceipt)
{
    // Down to the tariff without the receipt's kind: refused, the list
    // stays; down to the sum row: refused; up to the first: chosen.
    list_then({wolm::key_down, wolm::key_return});
    then({wolm::key_down, wolm::key_down, wolm::key_return});
    then({wolm::key_up, wolm::key_up, wolm::key_up, wolm::key_return});
    run(249);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "\\3T120|AR|120,50|0,00|100,00|30,00|Ambulant",
                        "T30||30,00|0,00|100,00|40,00|Zahn",
                        "W5||0,00|5,00|0,00|0,00|Anwartschaft",
                        "Summe||150,50|5,00|200,00|70,00|",
                    }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Auswahl nicht möglich!"_cp850, "Auswahl nicht möglich!"_cp850}));
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s), "T120");
    EXPECT_EQ(trimmed(text_of(PKV_TARIF_s)), "Ambulant");
    // The receipt is the mask's: the amount typed stays.
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 123.45);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 1);
    EXPECT_EQ(md_row(4).substr(0, 30), "Summe;;    150,50;      5,00; ");
}

TEST_F(Contributions, LeftWithoutAChoiceTheReceiptKeepsItsTariff)
{
    list_then({wolm::key_escape});
    run(249);
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s), "OLD");
    EXPECT_EQ(text_of(PKV_TARIF_s), "Alter Tarif");
    EXPECT_TRUE(shown().empty());
}

TEST_F(Contributions, ReceiptNotStoredYetIsToldAndKeptAsInTheMask)
{
    set_field_number(dd_abr, abr::bel_nr, 77);
    set_field(dd_abr, abr::lei_art_s, "");
    // A blank kind fits the tariffs without a statutory kind.
    list_then({wolm::key_down, wolm::key_return});
    run(249);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].rfind("Fehler ", 0), 0u) << shown()[0];
    EXPECT_NE(shown()[0].find(" bei read <abr>. Datensatz noch nicht gespeichert!"), std::string::npos) << shown()[0];
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 77);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 123.45);
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s), "T30");
    EXPECT_EQ(rows[0], "\\3T120||120,50|0,00|100,00|30,00|Ambulant");
}

TEST_F(Contributions, ContractWithoutTariffsShowsNoList)
{
    erase_all(dd_pvtarber);
    run(249);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s), "OLD");
}

} // namespace
