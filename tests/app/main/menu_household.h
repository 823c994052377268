#pragma once
// The filled household the tests over every mask of the menu start from,
// and the data folder's bytes compared before and after a mask: the writes
// a mask may make when it is left without a change are listed with their
// reason.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/cp850_text.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/support/file_bytes.h"

namespace menu_household {

namespace fs = std::filesystem;
using namespace wolm::literals;
using mask_steps::trace;

// The writes a mask may make when it is opened and left unchanged: mask
// number, data file, why.
struct allowed_write {
    int mask;
    std::string file;
    const char* reason;
};
inline const std::vector<allowed_write> allowed_writes = {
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
inline void write_household()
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
inline folder_copy copy_of_data_folder()
{
    folder_copy copy;
    for (const auto& e : fs::directory_iterator(fs::current_path() / "Dateien"))
        if (e.is_regular_file())
            copy[e.path().filename().string()] = test_support::read_file_bytes(e.path().string());
    return copy;
}

inline folder_copy before_open;

// Traces "M<n> wrote <file>" for each file the mask changed, added or
// removed since the copy.
inline void compare_with_copy(int mask)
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

// The lines "M<n> wrote <file>" of the trace whose write is not listed.
inline std::string unlisted_writes_in(const std::string& t)
{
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

} // namespace menu_household
