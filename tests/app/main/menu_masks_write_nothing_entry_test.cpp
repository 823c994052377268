// Every mask of the main menu, and every mask those open, opened on a
// filled household and left without a change, writes nothing: through the
// program's real entry, offscreen, each mask is opened by its menu item (or
// as its opener opens it), left by Escape, and the bytes of every file in
// the data folder are compared with their copy taken on the start screen
// before the mask was opened. The only writes allowed are the bookkeeping
// listed in the table below, each with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "runtime/cp850_text.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using mask_steps::trace;

// The writes a mask may make when it is opened and left unchanged: mask
// number, data file, why.
struct allowed_write {
    int mask;
    std::string file;
    const char* reason;
};
const std::vector<allowed_write> allowed_writes = {
    {62, "info.dbf", "the fee-schedule mask writes the seed entries of its point-value table each time it is built"},
    {62, "info.i1", "the index of those entries"},
    {16, "typ1.dbf", "the receipt's additional information writes its type header \"BHZUB\" when it is missing"},
    {16, "typ1.i1", "the index of that header"},
    {18, "typ1.dbf", "the reductions mask writes its fixed reason tables each time it opens"},
    {18, "typ1.i1", "the index of the reason tables"},
    {18, "typ2.dbf", "the reasons of those tables"},
    {18, "typ2.i1", "the index of the reasons"},
};

// A household with everything the masks of the menu show: the entitled
// person and a family member with their aid and PKV periods, the aid
// office, the insurer with a tariff, two providers, service types and
// kinds (the start-up's set-up writes the first ones), a price list with its prices, a contract period, two receipts
// with positions in a billing, a to-do and a diagnosis.
void write_household()
{
    using namespace qz4;
    using md_entry::stored;
    receipt_run::write_household_with_price_list();
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "E00"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Erna"}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "E00"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 70},
                       {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"}, {bhsatz::bu_land_s, "NI"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "E00"}, {pkvzeit::von, 20200101},
                        {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::erst_satz, 30}});
    stored(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "KV100"}, {pvtarif::bez_s, "Ambulant"}});
    stored(dd_typ3, {{typ3::typ1_s, "VERTR"}, {typ3::typ2_s, "LEAKV"}, {typ3::typ3_s, "AB"},
                     {typ3::bez_s, "Verträge"_cp850}});
    stored(dd_typ5, {{typ5::typ1_s, "VERTZ"}, {typ5::typ2_s, "LEAKV"}, {typ5::typ3_s, "AB"},
                     {typ5::typ4_s, "GOA"}, {typ5::typ5_s, "20200101"}, {typ5::bez_s, "20991231"}});
    for (double n : {1, 2}) {
        const double net = n == 1 ? 49.33 : 25.5;
        stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                        {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, "A"},
                        {abr::abr_typ_s, "BEIHI"}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                        {abr::re_dat, 20250110}, {abr::lei_von, 20250110}, {abr::lei_bis, 20250110},
                        {abr::re_netto, net}, {abr::bhfae_betr, net}, {abr::bh_satz, 50}, {abr::pv_satz, 30},
                        {abr::re_zah_dat, 20250201}, {abr::bh_stell, 9}, {abr::pkv_unr_s, "SUED1"},
                        {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
        stored(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, n}, {abrp::pos, 1}, {abrp::lei_typ_s, "LEAKV"},
                         {abrp::lei_art_s, "AB"}, {abrp::grundlage_s, "GOA"}, {abrp::lei_uart_s, n == 1 ? "1" : "5"},
                         {abrp::lei_dat, 20250110}, {abrp::lei_bis, 20250110}, {abrp::netto, net},
                         {abrp::men, 1}, {abrp::faktor, 1}, {abrp::brutto, net}, {abrp::abr_kj, 2025},
                         {abrp::abr_nr, 1}});
    }
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 9},
                       {abrrec::pkv_unr_s, "SUED1"}, {abrrec::anz_bel, 2}, {abrrec::su_bel, 74.83}});
    stored(dd_votodo, {{votodo::bempf, 1}, {votodo::ber_s, "000"}, {votodo::kj, 2025}, {votodo::id, 1},
                       {votodo::lf, 1}, {votodo::datum, 20250301}, {votodo::beschreib_s, "Antrag stellen"},
                       {votodo::ziel_dat, 20250331}});
}

// The bytes of every file in the data folder, by name.
using folder_copy = std::map<std::string, std::string>;
folder_copy copy_of_data_folder()
{
    folder_copy copy;
    for (const auto& e : fs::directory_iterator(fs::current_path() / "Dateien"))
        if (e.is_regular_file())
            copy[e.path().filename().string()] = test_support::read_file_bytes(e.path().string());
    return copy;
}

folder_copy before_open;

// Traces "M<n> wrote <file>" for each file the mask changed, added or
// removed since the copy.
void compare_with_copy(int mask)
{
    const folder_copy now = copy_of_data_folder();
    std::set<std::string> names;
    for (const auto& [name, bytes] : before_open)
        names.insert(name);
    for (const auto& [name, bytes] : now)
        names.insert(name);
    for (const std::string& name : names) {
        const auto b = before_open.find(name);
        const auto a = now.find(name);
        if (b == before_open.end() || a == now.end() || b->second != a->second)
            trace << "M" << mask << " wrote " << name << std::endl;
    }
    trace << "M" << mask << " compared" << std::endl;
}

// The ways out of a mask: Escape, and the close button of its window (a
// mask on the main window has none: Escape).
void escape() { push({key_escape}); }
void close_window()
{
    if (current_level > 0)
        plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
    else
        push({key_escape});
}

class MenuMasksWriteNothing : public mask_steps::MaskRun {
protected:
    // Each target opened from the start screen, left by Escape and the
    // data folder compared; the writes not in the table come back, a line
    // each.
    std::string unlisted_writes(const std::vector<mask_walk::target>& targets, void (*leave)() = escape)
    {
        script.push_back({mask_walk::on_start, [] { write_household(); }});
        for (const mask_walk::target& t : targets) {
            const int index = t.index;
            const int number = qz4::app_mask_number(index);
            script.push_back({mask_walk::on_start, [open = t.open] {
                                  before_open = copy_of_data_folder();
                                  open();
                              }});
            script.push_back({[index] { return mask_walk::mask_waits(index); }, leave});
            script.push_back(mask_walk::gone(index));
            script.push_back({mask_walk::on_start, [number] { compare_with_copy(number); }});
        }
        script.push_back(mask_steps::ending(mask_walk::on_start));
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");

        const std::string t = trace_text();
        EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
        EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
        for (const mask_walk::target& tg : targets) {
            const int number = qz4::app_mask_number(tg.index);
            EXPECT_NE(t.find("M" + std::to_string(number) + " compared\n"), std::string::npos)
                << "M" << number << "\n" << t;
        }
        std::string unlisted;
        std::size_t at = 0;
        while ((at = t.find(" wrote ", at)) != std::string::npos) {
            const std::size_t start = t.rfind('\n', at) + 1, end = t.find('\n', at);
            const std::string line = t.substr(start, end - start);
            const int mask = std::stoi(line.substr(1));
            const std::string file = line.substr(line.find(" wrote ") + 7);
            bool listed = false;
            for (const allowed_write& w : allowed_writes)
                listed = listed || (w.mask == mask && w.file == file);
            if (!listed)
                unlisted += line + "\n";
            at = end;
        }
        return unlisted;
    }
};

TEST_F(MenuMasksWriteNothing, EveryMaskOfTheMenuOpenedAndLeftByEscapeChangesNoDataFile)
{
    // The masks the main menu's items open (the first 18 of the walk).
    std::vector<mask_walk::target> menu_targets = mask_walk::targets();
    menu_targets.resize(18);
    EXPECT_EQ(unlisted_writes(menu_targets), "") << trace_text();
}

TEST_F(MenuMasksWriteNothing, EveryMaskTheMenusMasksOpenLeftByEscapeChangesNoDataFile)
{
    // The masks those open in turn, as their openers open them.
    std::vector<mask_walk::target> opened = mask_walk::targets();
    opened.erase(opened.begin(), opened.begin() + 18);
    EXPECT_EQ(unlisted_writes(opened), "") << trace_text();
}

TEST_F(MenuMasksWriteNothing, EveryMaskLeftByItsWindowsCloseButtonChangesNoDataFile)
{
    EXPECT_EQ(unlisted_writes(mask_walk::targets(), close_window), "") << trace_text();
}

} // namespace
