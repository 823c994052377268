/*
 * Works out the names and places of a backup set: a data file number becomes a CSV name, a day
 * becomes a folder, and a CSV name leads back to the table row with its restore reader and
 * messages. The backup run joins backup_set_folder, backup_csv_name and ".csv" into the path it
 * writes, and M61 first asks backup_set_csv_files whether today's set exists. The table's names
 * are written by hand while those of the run come from the dictionary, so both must agree for a
 * written file to be found again.
 */
#include "app/admin/backup_set.h"

#include <cctype>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/frame/startup_folders.h"
#include "plat/dir.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// These texts differ only in the digit 1 or the letter l and in the exclamation mark; each table
// row picks the one its reader shows.
const char* const close_1 = "Fehler bei close Datei 1";
const char* const close_l = "Fehler bei close Datei l!";
const char* const close_1_mark = "Fehler bei close Datei 1!";

} // namespace

// A row too many does not compile, but a row too few does and leaves a null name, which
// backup_member_named must not compare with. Reader numbers do not strictly follow the row order:
// typ5 has 740, between abr and abrbf. Only kueg is read by column position, and only vodocr,
// votodo and vorg2 fill the company columns.
const backup_member backup_members[backup_file_count] = {
    {"abr", dd_abr, "Beleg-Hauptdatei", 739, " bei write <abr>!", close_1, false, false},
    {"abrbf", dd_abrbf, "Beleg-Beförderung"_cp850, 741, " bei write <abrbf>!", close_l, false, false},
    {"abrp", dd_abrp, "Beleg-Positionen", 742, " bei write <abrp>!", close_l, false, false},
    {"abrrec", dd_abrrec, "Rechnungen", 743, " bei write <abrrec>!", close_l, false, false},
    {"bempf", dd_bempf, "Beihilfeempfänger"_cp850, 744, " bei write <bempf>!", close_l, false, false},
    {"bhsatz", dd_bhsatz, "Beihilfesatz (%-Anspruch)", 745, " bei write <bhsatz>!", close_l, false, false},
    {"dia", dd_dia, "Diagnosen", 746, " bei write <dia>!", close_l, false, false},
    {"icd10", dd_icd10, "Diagnose-Stamm", 747, " bei write <icd10>!", close_l, false, false},
    {"info", dd_info, "Info-Daten", 748, " bei write <info>!", close_l, false, false},
    {"info2", dd_info2, "Info2-Datei", 749, " bei write <info2>!", close_l, false, false},
    {"kueg", dd_kueg, "Kürzungsgründe"_cp850, 752, " bei write <kueg>!", close_1_mark, true, false},
    {"part", dd_part, "Partner", 753, " bei write <part>!", close_1_mark, false, false},
    {"pkvzeit", dd_pkvzeit, "PKV-Zeiten", 754, " bei write <pkvzeit>!", close_1, false, false},
    {"preis", dd_preis, "Preis-Stamm", 755, " bei write <preis>!", close_1_mark, false, false},
    {"preist", dd_preist, "Preistexte", 756, " bei write <preist>!", close_1_mark, false, false},
    {"preisz", dd_preisz, "Preispositionen", 757, " bei write <preisz>!", close_1_mark, false, false},
    {"pvkvped", dd_pvkvped, "Tarifgegenüberstell PKV/GKV-Leistungsart"_cp850, 758, " bei write <PVKVPED>!",
     close_1_mark, false, false},
    {"pvtarber", dd_pvtarber, "PKV-Tarifberechb nach Mon", 759, " bei write <PVTARBER>!", close_1_mark, false,
     false},
    {"pvtarif", dd_pvtarif, "PV-Tarifzeiten", 760, " bei write <PVTARIF>!", close_1_mark, false, false},
    {"pzeit", dd_pzeit, "Zeiten", 761, " bei write <pzeit>!", close_1_mark, false, false},
    {"scan", dd_scan, "SCAN-Datei", 762, " bei write <scan>!", close_1_mark, false, false},
    {"typ1", dd_typ1, "Typ1-Datei", 763, " bei write <typ1>!", close_1, false, false},
    {"typ2", dd_typ2, "Typ2-Datei", 764, " bei write <typ2>!", close_1, false, false},
    {"typ3", dd_typ3, "Typ3-Datei", 765, " bei write <typ3>!", close_1, false, false},
    {"typ4", dd_typ4, "Typ4-Datei", 766, " bei write <typ4>!", close_1, false, false},
    {"typ5", dd_typ5, "Typ5-Datei", 740, " bei write <typ5>!", close_1, false, false},
    {"vodoc", dd_vodoc, "Dokumente", 767, " bei write <vodoc>!", close_1_mark, false, false},
    {"vodocr", dd_vodocr, "Dokumenten-Referenzen", 768, " bei write <vodocr>!", close_1_mark, false, true},
    {"votodo", dd_votodo, "Vorgangs-TODOS", 769, " bei write <votodo>!", close_1, false, true},
    {"vorg2", dd_vorg2, "Vorg2-Datei", 770, " bei write <vorg2>!", close_1, false, true},
    {"zeit", dd_zeit, "Zeiten", 771, " bei write <zeit>!", close_1_mark, false, false},
};

const backup_member* backup_member_named(const std::string& name)
{
    // The comparison is exact: "abr" is found, "ABR" or "abr.csv" is not, so callers pass the name
    // in lower case and without its ending.
    for (const backup_member& m : backup_members)
        if (name == m.name)
            return &m;
    return nullptr;
}

std::string backup_csv_name(int file)
{
    const dd_file_row* row = dd_file(file);
    // A number without a dictionary row gives an empty name. Otherwise "ABR  " becomes "abr".
    std::string name = row != nullptr ? row->name : "";
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string backup_set_folder(int32_t date)
{
    // Nothing is put between backup_dir and the date, so backup_dir must bring its own closing
    // separator. The closing "\" of the result is relied on as well: callers append a file name
    // directly, and todays_folder cuts off exactly that one character.
    const std::string folder = backup_dir.data != nullptr ? std::string(backup_dir.data, backup_dir.len) : "";
    return folder + std::to_string(date) + "\\";
}

int32_t backup_today()
{
    const wolm::local_now now = wolm::dat_now();
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305: always two digits each for month and day,
    // and later days are larger numbers.
    return now.year * 10000 + now.month * 100 + now.day;
}

namespace {

bool csv_name(const std::string& name)
{
    // Five characters are the least that leave a name before ".csv"; the check also keeps the
    // substr below within the string.
    if (name.size() < 5 || name.find_first_of("\\/") != std::string::npos)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".csv";
}

} // namespace

std::vector<std::string> backup_set_csv_files(int32_t date)
{
    const std::string folder = backup_set_folder(date);
    std::vector<plat::dir_entry> entries;
    std::vector<std::string> paths;
    // A folder that cannot be read gives the same empty list as one without CSV files, so
    // m61_backup_all then starts without its question. The paths keep the order in which dir_read
    // delivers them.
    if (plat::dir_read(folder, entries) == 0)
        for (const plat::dir_entry& e : entries)
            if (!e.is_dir && csv_name(e.name))
                paths.push_back(folder + e.name);
    return paths;
}

} // namespace qz4
