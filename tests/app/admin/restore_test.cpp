// The restore from a backup set on real data files and real windows: every
// file of a set filled with the values that try the format, backed up,
// emptied and restored field for field (also from the set of M51); the
// marks of the selection list; a file that cannot be reloaded keeping its
// bytes; the readers taking columns by name; the deletion of sets; the
// reminder interval; the display list opening one file.
#include "backup_fixture.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

#include "app/admin/list_rows.h"
#include "app/admin/m61_delete.h"
#include "app/admin/restore_set_file.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/record_load_file.h"
#include "app/frame/settings_keys.h"
#include "db/db_file_ops_front.h"
#include "db/isam_command.h"
#include "db/isam_state.h"
#include "db/reorg_commit.h"
#include "mask/lst_globals.h"
#include "plat/codepage.h"
#include "plat/dialog_script.h"
#include "plat/file.h"
#include "plat/path.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "tests/support/wait_until.h"

namespace {

using namespace backup_test;
using namespace qz4;
using namespace wolm::literals;

constexpr int32_t today = 20250303;

// The values a set must carry through unchanged, by file and record.
const std::map<int, std::map<int, named_values>> special_values = {
    {dd_typ5, {{1, {{"Typ3", "PUNWE"}, {"Bez", "20240101;0.058287"}}}}},
    {dd_preist, {{1, {{"Text", "Hinweis; \"nur\" bei ärztlicher Verordnung, € 12,50"_cp850}}}}},
    {dd_votodo, {{1, {{"Beschreib", "Erste Zeile\r\nZweite Zeile\r\nDritte Zeile"}}}}},
    {dd_bempf, {{1, {{"Ber", "E00"}}}, {2, {{"Ber", "K01"}}}}},
    {dd_abr, {{1, {{"Bhe_ber", "E00"}, {"Kz", "*"}, {"Abr_kj", "0"}, {"Bh_dif", "-0.50"}}},
              {2, {{"Bhe_ber", "K01"}, {"B_name", "  Stra\xE1" "e"}}}}},
    {dd_abrp, {{1, {{"Lei_art", "ZE"}, {"Grundlage", "MLK"}}}, {2, {{"Lei_art", "HK"}, {"Grundlage", "MLK"}}}}},
    {dd_preis, {{1, {{"Abr_faeh", ""}}}}},
    {dd_zeit, {{1, {{"Wert1", "999999999999.99"}, {"Wert2", "-99999999999.99"}}}}},
    {dd_preisz,
     {{1, {{"Ezp", "99999999.999999"}, {"Puw", "99999.999999"}, {"Pu", "-12"}, {"Faktor", "9999.999999"}}},
      {2, {{"Ezp", "-9999999.999999"}, {"Ges_preis", "-99999999.99"}}}}},
};

class Restore : public BackupFiles {
protected:
    // A record the restore takes back (restorable_values), naming no
    // parent, with the values given.
    static void put(int file, int i, const named_values& given = {}, bool plain = false)
    {
        named_values values = restorable_values(file, i);
        for (const auto& [name, value] : parent_values(file, i, false))
            values[name] = value;
        for (const auto& [name, value] : given)
            values[name] = value;
        BackupFiles::put(file, i, values, plain);
    }
    void fill_every_file()
    {
        for (int file = 1; file <= backup_file_count; ++file)
            for (int i = 1; i <= 3; ++i) {
                const auto r = special_values.find(file);
                named_values values = parent_values(file, i, true);
                if (r != special_values.end() && r->second.count(i))
                    for (const auto& [name, value] : r->second.at(i))
                        values[name] = value;
                put(file, i, values);
            }
    }
    static void empty_every_file()
    {
        for (int file = 1; file <= backup_file_count; ++file)
            ASSERT_EQ(wolm::__db_clear_file(file), 1) << file;
    }
    // Marks the rows of the files named: Return marks a row and moves down,
    // Down passes one; the keys end at the last row marked.
    void mark(const std::vector<std::string>& names)
    {
        std::vector<int> list_keys;
        for (const backup_member& m : backup_members) {
            const bool wanted = std::find(names.begin(), names.end(), m.name) != names.end();
            list_keys.push_back(wanted ? wolm::key_return : wolm::key_down);
        }
        while (!list_keys.empty() && list_keys.back() == wolm::key_down)
            list_keys.pop_back();
        for (int k : list_keys)
            wolm::key_push_code(k);
        // The step down after marking the last row is refused with a beep,
        // which must not take the ESC typed ahead.
        const int kept_flush = wolm::list_beep_flush;
        wolm::list_beep_flush = 0;
        select({});
        wolm::list_beep_flush = kept_flush;
    }
    std::string done(int n) const
    {
        return "Datei-Rücksicherung für < "_cp850 + std::to_string(n) + "> Dateien erfolgreich durchgeführt!"_cp850;
    }
    // The messages that waited for RETURN, each by its first line (the
    // closing message's second line tells where the replaced files are).
    std::vector<std::string> waited() const
    {
        std::vector<std::string> lines;
        for (const std::string& t : texts_of(wolm::msg_wait))
            lines.push_back(t.substr(0, t.find("\r\n")));
        return lines;
    }
    bool shown(const std::string& part) const
    {
        for (const std::string& t : texts_of(wolm::msg_wait))
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Restore, EveryFieldOfEveryRecordComesBackFromBothKindsOfSet)
{
    fill_every_file();
    backup();
    backup();  // the set holds the first run's bookkeeping as well
    const auto backed_up = all_records();
    EXPECT_EQ(backed_up.at(dd_abr).size(), 3u);
    empty_every_file();
    app_test::messages.clear();
    select({wolm::key_f1});
    EXPECT_EQ(RUECK, 31);
    restore();
    EXPECT_EQ(app_test::out_of_keys, 0);
    EXPECT_EQ(waited(), std::vector<std::string>{done(31)});
    const auto restored = all_records();
    for (int file = 1; file <= backup_file_count; ++file)
        EXPECT_EQ(restored.at(file), backed_up.at(file)) << dd_file(file)->name;

    // The set of M51 the same day: dates as day.month.year.
    app_dispatch(374);
    app_dispatch(374);
    EXPECT_NE(read_file_bytes(set_file(today, "abr.csv")).find(";31.01.2024;"), std::string::npos);
    const auto m51_backed_up = all_records();
    empty_every_file();
    app_test::messages.clear();
    select({wolm::key_f1});
    restore();
    EXPECT_EQ(waited(), std::vector<std::string>{done(31)});
    const auto m51_restored = all_records();
    for (int file = 1; file <= backup_file_count; ++file)
        EXPECT_EQ(m51_restored.at(file), m51_backed_up.at(file)) << dd_file(file)->name;
}

// The dBASE header of a data file (its length from bytes 8-9), the record
// count (bytes 4-7) blanked; empty for a file of the engine's own layout.
std::string header_without_count(const std::string& path)
{
    std::string bytes = read_file_bytes(path);
    if (bytes.size() < 32 || (bytes[0] != 3 && bytes[0] != static_cast<char>(0x83)))
        return "";
    const std::size_t length = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    bytes.resize(std::min(length, bytes.size()));
    bytes.replace(4, 4, 4, '\0');
    return bytes;
}

// A full restore of a set in which some files are empty (their CSV files
// hold the header alone), then each file restored alone: every data file
// has the header of a freshly made one, the files open again as at a
// start, and every record is as backed up.
TEST_F(Restore, EveryFileKeepsItsOwnHeaderAlsoWhenRestoredEmpty)
{
    std::map<int, std::string> fresh;
    for (int file = 1; file <= backup_file_count; ++file)
        fresh[file] = header_without_count(data_file(backup_csv_name(file) + ".dbf"));
    for (int file = 1; file <= backup_file_count; file += 2)
        for (int i = 1; i <= 3; ++i)
            put(file, i);
    backup();
    backup();  // the set holds the first run's bookkeeping as well
    const std::string empty_csv = read_file_bytes(set_file(today, "abr.csv"));
    EXPECT_EQ(empty_csv.find('\n'), empty_csv.size() - 1) << "an empty file's CSV file holds the header alone";
    const auto backed_up = all_records();
    const auto check = [&](const std::string& how) {
        SCOPED_TRACE(how);
        for (int file = 1; file <= backup_file_count; ++file) {
            const std::string path = data_file(backup_csv_name(file) + ".dbf");
            EXPECT_EQ(header_without_count(path), fresh.at(file)) << dd_file(file)->name;
            if (!fresh.at(file).empty()) {
                const std::string bytes = read_file_bytes(path);
                uint32_t count = 0;
                std::memcpy(&count, bytes.data() + 4, 4);
                EXPECT_EQ(count, backed_up.at(file).size()) << dd_file(file)->name;
            }
        }
        // The files closed and opened again, as the next start opens them:
        // each header is checked against its file's fields.
        app_end(999);
        app_open_files(999);
        EXPECT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
        EXPECT_EQ(all_records(), backed_up);
    };
    app_test::messages.clear();
    select({wolm::key_f1});
    restore();
    EXPECT_EQ(waited(), std::vector<std::string>{done(31)});
    check("all files");
    for (const backup_member& m : backup_members) {
        app_test::messages.clear();
        mark({m.name});
        restore();
        EXPECT_EQ(waited(), std::vector<std::string>{done(1)}) << m.name;
        check(m.name);
    }
}

TEST_F(Restore, MarksOfTheSelectionList)
{
    select({wolm::key_f1, wolm::key_f1});
    EXPECT_EQ(RUECK, 31) << "each row marked once";
    select({wolm::key_f1, (wolm::key_f1 + 1)});
    EXPECT_EQ(RUECK, 0);
    select({(wolm::key_f1 + 1)});
    EXPECT_EQ(RUECK, 0);
    // Return marks and moves down; on a marked row it takes the mark back.
    select({wolm::key_return, wolm::key_return, wolm::key_return, wolm::key_up, wolm::key_return});
    EXPECT_EQ(RUECK, 2);
    EXPECT_EQ(list_row_text(1), "abr;X;X;Beleg-Hauptdatei");
    EXPECT_EQ(list_row_text(2), "abrbf;X;X;Beleg-Beförderung"_cp850);
    EXPECT_EQ(list_row_text(3), "abrp;X; ;Beleg-Positionen");
    EXPECT_EQ(list_row_text(31), "zeit;X;;Zeiten");
    EXPECT_EQ(app_test::out_of_keys, 0);

    // The display list builds the rows anew: the marks are gone, so the
    // restore loads nothing, although the count still says 2.
    put(dd_abr, 1);
    backup();
    put(dd_abr, 2);
    const auto before = records(dd_abr);
    keys({wolm::key_escape});
    current_field = 8;
    app_dispatch(381);
    EXPECT_EQ(list_row_text(1), "abr;Beleg-Hauptdatei");
    app_test::messages.clear();
    SICH_DAT = today;
    restore();
    EXPECT_EQ(waited(), std::vector<std::string>{done(0)});
    EXPECT_EQ(records(dd_abr), before);

    // Nothing marked: no question, nothing changes.
    select({});
    app_test::messages.clear();
    app_dispatch(382);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Keine Rücksicherungs-Dateien ausgewählt!"_cp850});
}

// The bytes of every file of the data folder (the sets and kept folders
// beneath it left out), by name.
std::map<std::string, std::string> data_folder_bytes(const std::string& folder)
{
    std::map<std::string, std::string> bytes;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            bytes[e.path().filename().string()] = read_file_bytes(e.path().string());
    return bytes;
}

bool kept_folder_made(const std::string& folder)
{
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("vor_Ruecksicherung_", 0) == 0)
            return true;
    return false;
}

// A CSV file of one-line records as its lines' values.
using csv_lines = std::vector<std::vector<std::string>>;

csv_lines read_csv(const std::string& path)
{
    csv_lines lines;
    std::stringstream text(read_file_bytes(path));
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> values;
        std::stringstream parts(line);
        std::string v;
        while (std::getline(parts, v, ';'))
            values.push_back(v);
        if (!line.empty() && line.back() == ';')
            values.push_back("");
        lines.push_back(values);
    }
    return lines;
}

void write_csv(const std::string& path, const csv_lines& lines)
{
    std::string text;
    for (const auto& values : lines) {
        for (std::size_t k = 0; k < values.size(); ++k)
            text += (k ? ";" : "") + values[k];
        text += "\r\n";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::size_t column(const csv_lines& lines, const std::string& name)
{
    return static_cast<std::size_t>(std::find(lines[0].begin(), lines[0].end(), name) - lines[0].begin());
}

// A damaged set is refused whole before anything is written: the message
// names the file as the system writes its path, the line and the column
// and says what is wrong; every file of the data folder keeps every byte,
// also the file whose CSV file is sound, and no kept copy is made.
TEST_F(Restore, ADamagedSetIsRefusedWholeWithEveryDataFileUnchanged)
{
    const std::string abr_csv = set_file(today, "abr.csv");
    const std::string typ1_csv = set_file(today, "typ1.csv");
    const std::string shown_abr = plat::shown_path(backup_set_folder(today) + "abr.csv");
    const auto at = [&](int line, const std::string& name, const csv_lines& l) {
        return "Fehler in der Datei " + shown_abr + ", Zeile " + std::to_string(line) + ", Spalte " +
               std::to_string(column(l, name) + 1) + " (" + name + "): ";
    };
    const auto edit = [](const std::string& path, const std::function<void(csv_lines&)>& change) {
        csv_lines l = read_csv(path);
        change(l);
        write_csv(path, l);
    };
    struct damage {
        const char* what;
        std::function<void()> apply;
        std::function<std::string()> message;  // the first line of the message
    };
    csv_lines l;  // the sound abr.csv, read before each case
    const auto set_value = [&](int line, const char* name, const char* value) {
        return [&, line, name, value] {
            edit(abr_csv, [&](csv_lines& c) { c[static_cast<std::size_t>(line) - 1][column(c, name)] = value; });
        };
    };
    const std::vector<damage> damages = {
        {"decimal comma", set_value(3, "Re_netto", "12,50"), [&] { return at(3, "Re_netto", l) + "\"12,50\" ist keine Zahl"; }},
        {"thousands point", set_value(2, "Bh_erst", "1.234,56"),
         [&] { return at(2, "Bh_erst", l) + "\"1.234,56\" ist keine Zahl"; }},
        {"a word", set_value(4, "Re_netto", "zw\xF6lf"),
         [&] { return at(4, "Re_netto", l) + "\"zwölf\" ist keine Zahl"_cp850; }},
        {"too many places", set_value(2, "Re_netto", "123456789.5"),
         [&] { return at(2, "Re_netto", l) + "Zahl \"123456789.5\" zu groß für das Feld (9 Stellen)"_cp850; }},
        {"too many decimals", set_value(2, "Re_netto", "12.505"),
         [&] { return at(2, "Re_netto", l) + "\"12.505\" hat mehr als 2 Nachkommastellen"; }},
        {"no such day", set_value(3, "Re_dat", "20240231"),
         [&] { return at(3, "Re_dat", l) + "\"20240231\" ist kein gültiges Datum"_cp850; }},
        {"no such day, day first", set_value(3, "Re_dat", "31.02.2024"),
         [&] { return at(3, "Re_dat", l) + "\"31.02.2024\" ist kein gültiges Datum"_cp850; }},
        {"a value missing in a line",
         [&] { edit(abr_csv, [&](csv_lines& c) { c[2].erase(c[2].begin() + static_cast<long>(column(c, "Re_nr"))); }); },
         [&] {
             return "Fehler in der Datei " + shown_abr + ", Zeile 3, Spalte 53: die Zeile hat 52 Werte, die Kopfzeile 53 Spalten";
         }},
        {"a column missing from the header",
         [&] { edit(abr_csv, [&](csv_lines& c) { c[0].erase(c[0].begin() + static_cast<long>(column(c, "Re_netto"))); }); },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Kopfzeile nennt das Feld Re_netto nicht"; }},
        {"comma-separated",
         [&] {
             std::string text = read_file_bytes(abr_csv);
             std::replace(text.begin(), text.end(), ';', ',');
             std::ofstream(abr_csv, std::ios::binary | std::ios::trunc) << text;
         },
         [&] {
             std::string header;
             for (const std::string& name : l[0])
                 header += (header.empty() ? "" : ",") + name;
             return "Fehler in der Datei " + shown_abr + ", Zeile 1, Spalte 1: \"" + header +
                    "\" ist kein Feld der Datei <abr>";
         }},
        {"an unknown column", [&] { edit(abr_csv, [&](csv_lines& c) { c[0][column(c, "Re_netto")] = "Re_nett"; }); },
          [&] {
             return "Fehler in der Datei " + shown_abr + ", Zeile 1, Spalte " + std::to_string(column(l, "Re_netto") + 1) +
                    ": \"Re_nett\" ist kein Feld der Datei <abr>";
         }},
        {"a key column missing",
         [&] {
             edit(abr_csv, [&](csv_lines& c) {
                 const long k = static_cast<long>(column(c, "Bel_nr"));
                 for (auto& values : c)
                     values.erase(values.begin() + k);
             });
         },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Kopfzeile nennt das Schlüsselfeld Bel_nr nicht"_cp850; }},
        {"a column missing from the header and its lines",
         [&] {
             edit(abr_csv, [&](csv_lines& c) {
                 const long k = static_cast<long>(column(c, "Re_netto"));
                 for (auto& values : c)
                     values.erase(values.begin() + k);
             });
         },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Kopfzeile nennt das Feld Re_netto nicht"; }},
        {"a negative key", set_value(2, "Bel_nr", "-1"),
         [&] { return at(2, "Bel_nr", l) + "\"-1\" ist negativ, ein Schlüssel oder Status ist nie kleiner als 0"_cp850; }},
        {"a negative status", set_value(3, "Bearb_stat", "-1"),
         [&] { return at(3, "Bearb_stat", l) + "\"-1\" ist negativ, ein Schlüssel oder Status ist nie kleiner als 0"_cp850; }},
        {"a text wider than its field", set_value(3, "B_name", "Vierzig Zeichen lang ist dieser Name hier"),
         [&] { return at(3, "B_name", l) + "Text mit 41 Zeichen zu lang für das Feld (25 Zeichen)"_cp850; }},
        // A NUL near the start makes the file binary; further on it is a
        // value's.
        {"a NUL inside a text value",
         [&] {
             edit(abr_csv, [&](csv_lines& c) {
                 for (int n = 0; n < 40; ++n) {
                     c.push_back(c[1]);
                     c.back()[column(c, "Bel_nr")] = std::to_string(1000 + n);
                 }
                 c.back()[column(c, "B_name")] = std::string("Na\0me", 5);
             });
         },
         [&] { return at(44, "B_name", l) + "der Wert enthält ein Binärzeichen (NUL)"_cp850; }},
        {"a NUL in the first line", [&] { edit(abr_csv, [&](csv_lines& c) { c[0][0] += std::string(1, '\0'); }); },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Datei ist keine Textdatei (Binärzeichen)"_cp850; }},
        {"a binary file",
         [&] { std::ofstream(abr_csv, std::ios::binary | std::ios::trunc) << std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0", 18); },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Datei ist keine Textdatei (Binärzeichen)"_cp850; }},
        {"a file saved as UTF-16",
         [&] {
             std::string utf16 = "\xFF\xFE";
             for (const char c : read_file_bytes(abr_csv))
                 utf16 += std::string{c, '\0'};
             std::ofstream(abr_csv, std::ios::binary | std::ios::trunc) << utf16;
         },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Datei ist keine Textdatei (Binärzeichen)"_cp850; }},
        {"one key twice", [&] { edit(abr_csv, [&](csv_lines& c) { c.push_back(c[1]); }); },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 5: derselbe Schlüssel wie in Zeile 2"_cp850; }},
        {"a quote left open", [&] { std::ofstream(abr_csv, std::ios::app | std::ios::binary) << "9;\"offen\r\n"; },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 5: das Anführungszeichen wird nicht geschlossen"_cp850; }},
        {"empty", [&] { std::ofstream(abr_csv, std::ios::binary | std::ios::trunc); },
         [&] { return "Fehler in der Datei " + shown_abr + ", Zeile 1: die Datei ist leer, die Kopfzeile fehlt"; }},
        {"missing", [&] { fs::remove(abr_csv); },
         [&] { return "Im Ordner "_cp850 + plat::shown_path(backup_set_folder(today)) + " fehlen die Dateien: abr.csv"; }},
        {"unreadable",
         [&] {
             fs::remove(abr_csv);
             fs::create_directory(abr_csv);
         },
         [&] { return "Fehler beim Lesen der Datei " + shown_abr + ": " + plat::error_text(EISDIR); }},
        {"a link leading out of the set",
         [&] {
             const std::string outside = dir.file("anderswo.csv");
             fs::copy_file(abr_csv, outside);
             fs::remove(abr_csv);
             fs::create_symlink(outside, abr_csv);
         },
         [&] {
             return "Die Datei " + shown_abr + " ist ein Verweis auf " + fs::canonical(dir.file("anderswo.csv")).string() +
                    " außerhalb des Sicherungsordners!"_cp850;
         }},
        {"the other file damaged",
         [&] { edit(typ1_csv, [&](csv_lines& c) { c[1][column(c, "Erf_dat")] = "20241301"; }); },
         [&] {
             const csv_lines t = read_csv(typ1_csv);
             return "Fehler in der Datei " + plat::shown_path(backup_set_folder(today) + "typ1.csv") + ", Zeile 2, Spalte " +
                    std::to_string(column(t, "Erf_dat") + 1) + " (Erf_dat): \"20241301\" ist kein gültiges Datum"_cp850;
         }},
    };
    for (int i = 1; i <= 3; ++i) {
        put(dd_abr, i, {}, true);
        put(dd_typ1, i, {}, true);
    }
    backup();
    const std::string sound_abr = read_file_bytes(abr_csv);
    const std::string sound_typ1 = read_file_bytes(typ1_csv);
    put(dd_abr, 4, {}, true);
    put(dd_typ1, 4, {}, true);
    const auto before = data_folder_bytes(dir.file("Dateien"));
    for (const damage& d : damages) {
        SCOPED_TRACE(d.what);
        SICH_DAT = today;
        l = read_csv(abr_csv);
        d.apply();
        mark({"abr", "typ1"});
        app_test::messages.clear();
        restore();
        EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{d.message() + "\r\n" + restore_nothing_done});
        EXPECT_EQ(data_folder_bytes(dir.file("Dateien")), before);
        EXPECT_FALSE(kept_folder_made(dir.file("Dateien")));
        if (fs::is_symlink(abr_csv) || fs::is_directory(abr_csv))
            fs::remove(abr_csv);
        std::ofstream(abr_csv, std::ios::binary | std::ios::trunc) << sound_abr;
        std::ofstream(typ1_csv, std::ios::binary | std::ios::trunc) << sound_typ1;
    }
    // The sound set is loaded.
    SICH_DAT = today;
    mark({"abr", "typ1"});
    app_test::messages.clear();
    restore();
    EXPECT_EQ(waited(), std::vector<std::string>{done(2)});
    EXPECT_EQ(records(dd_abr).size(), 3u);
}

// A set whose files an editor saved as UTF-8 (with and without the
// byte-order mark) is read as UTF-8. The replaced files are kept in a
// dated folder beside them, which the closing message names; copying them
// back with the program ended undoes the restore.
TEST_F(Restore, ReplacedFilesAreKeptAndUtf8SetsAreRead)
{
    for (int i = 1; i <= 3; ++i) {
        put(dd_abr, i, {{"B_name", "Stra\xE1" "e \x80"}}, true);
        put(dd_typ1, i, {{"Bez", "Gr\x94\xE1" "e"}}, true);
    }
    backup();
    const auto backed_up = all_records();
    for (const char* name : {"abr.csv", "typ1.csv"}) {
        const std::string path = set_file(today, name);
        const std::string utf8 = plat::cp850_to_utf8(plat::ansi_to_cp850(read_file_bytes(path)));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << (name[0] == 'a' ? "\xEF\xBB\xBF" : "") << utf8;
    }
    put(dd_abr, 4, {}, true);
    put(dd_typ1, 4, {}, true);
    const auto changed = all_records();
    const auto before = data_folder_bytes(dir.file("Dateien"));
    mark({"abr", "typ1"});
    app_test::messages.clear();
    restore();
    const std::string kept = dir.file("Dateien/vor_Ruecksicherung_20250303_100000");
    ASSERT_EQ(texts_of(wolm::msg_wait).size(), 1u);
    EXPECT_EQ(texts_of(wolm::msg_wait)[0],
              done(2) + "\r\nDie ersetzten Dateien sind im Ordner "_cp850 + kept +
                  "/ aufbewahrt. Um die Rücksicherung rückgängig zu machen, das Programm beenden und sie in den "
                  "Ordner "_cp850 +
                  dir.file("Dateien/") + " zurückkopieren."_cp850);
    EXPECT_EQ(records(dd_abr), backed_up.at(dd_abr));
    EXPECT_EQ(records(dd_typ1), backed_up.at(dd_typ1));
    std::set<std::string> kept_names;
    for (const fs::directory_entry& e : fs::directory_iterator(kept)) {
        const std::string name = e.path().filename().string();
        kept_names.insert(name);
        // The definition file counts the programs using the set; the
        // program closed the old set before the load, so its count is down
        // again, as after the program's end.
        if (e.path().extension() != ".wlm") {
            EXPECT_EQ(read_file_bytes(e.path().string()), before.at(name)) << name;
        }
    }
    EXPECT_EQ(kept_names, (std::set<std::string>{"abr.dbf", "abr.i1", "abr.wlm", "typ1.dbf", "typ1.i1", "typ1.wlm"}));

    app_end(999);
    for (const std::string& name : kept_names)
        fs::copy_file(kept + "/" + name, data_file(name), fs::copy_options::overwrite_existing);
    app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(all_records(), changed);
}

// Without a backup recorded in the working folder (SICH_DAT 0) the user
// chooses the set: one of the dated sets found, or a folder anywhere
// picked in the folder browser; leaving the choice restores nothing.
TEST_F(Restore, WithoutARecordedBackupTheUserChoosesTheSet)
{
    for (int i = 1; i <= 3; ++i)
        put(dd_abr, i, {}, true);
    backup();
    const std::string elsewhere = dir.file("Stick/20250101");
    fs::create_directories(elsewhere);
    csv_lines two = read_csv(set_file(today, "abr.csv"));
    two.pop_back();
    write_csv(elsewhere + "/abr.csv", two);
    int added = 3;
    const auto restore_without_date = [&](std::initializer_list<int> choice, bool answered = true) {
        put(dd_abr, ++added, {}, true);
        SICH_DAT = 0;
        mark({"abr"});
        app_test::messages.clear();
        keys(choice);
        if (answered)
            restore();
        else
            app_dispatch(382);
    };
    restore_without_date({wolm::key_escape}, false);
    EXPECT_EQ(waited(), std::vector<std::string>{"Rückssicherung abgebrochen!"_cp850});
    EXPECT_EQ(records(dd_abr).size(), 4u);
    EXPECT_EQ(list_row_text(1), "abr;X;X;Beleg-Hauptdatei") << "the marks are kept";

    restore_without_date({wolm::key_return});
    EXPECT_EQ(waited(), std::vector<std::string>{done(1)});
    EXPECT_EQ(records(dd_abr).size(), 3u);
    EXPECT_EQ(SICH_DAT, today);

    plat::test::script_dialogs(true);
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::folder;
    answer.choose = true;
    answer.paths = {elsewhere};
    plat::test::queue_dialog_answer(answer);
    restore_without_date({wolm::key_down, wolm::key_return});
    plat::test::script_dialogs(false);
    EXPECT_EQ(waited(), std::vector<std::string>{done(1)});
    EXPECT_EQ(records(dd_abr).size(), 2u);
    EXPECT_EQ(app_test::out_of_keys, 0);
}

TEST_F(Restore, AFileAnotherProgramHoldsOpenIsNotTouched)
{
    for (int i = 1; i <= 3; ++i)
        put(dd_abr, i);
    backup();
    put(dd_abr, 4);
    const std::string dbf_before = read_file_bytes(data_file("abr.dbf"));
    const std::string name = wolm::isam_files[dd_abr].name;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Another program: the same file set opened under a number of its
        // own, with handles of its own.
        int result = 1, code = 0, sub = 0;
        char record[2048] = {};
        const std::string flags(21, 'N');
        wolm::__isam_entry('O', 200, 0, &result, dd_file(dd_abr)->key_count, 0, name.c_str(), nullptr,
                           const_cast<char*>(flags.c_str()), 1, 1, &code, &sub, 0);
        wolm::__isam_entry('A', 200, 0, &result, 0, 0, nullptr, record, record, 0, 0, &code, &sub, 0);
        const char c = code == 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    mark({"abr"});
    app_test::messages.clear();
    restore();
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(read_file_bytes(data_file("abr.dbf")), dbf_before);
    EXPECT_EQ(texts_of(wolm::msg_wait),
              std::vector<std::string>{"Die Datei <abr> ist in einem anderen Programm geöffnet und wurde nicht "
                                       "zurückgesichert!\r\n"_cp850 +
                                       std::string(restore_nothing_done)});
    EXPECT_FALSE(kept_folder_made(dir.file("Dateien")));
    EXPECT_EQ(records(dd_abr).size(), 4u) << "the file is still open for the program";
}

// A write that fails midway (the file size limit reached): in the record
// file the reader fills, and in the new data file of the engine's load.
TEST_F(Restore, AWriteFailingMidwayLeavesTheFileAsItWas)
{
    for (int i = 1; i <= 20; ++i)
        put(dd_abr, i);
    backup();
    put(dd_abr, 21);
    const int64_t record_length = wolm::db_file[dd_abr].record_length;
    const int64_t records_bytes = 20 * record_length;
    for (const int64_t limit : {records_bytes / 2, records_bytes + 200}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const std::string dbf_before = read_file_bytes(data_file("abr.dbf"));
        const std::string index_before = read_file_bytes(data_file("abr.i1"));
        mark({"abr"});
        app_test::messages.clear();
        keys({wolm::key_left, wolm::key_return});
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto old_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = static_cast<rlim_t>(limit);
        setrlimit(RLIMIT_FSIZE, &small);
        app_dispatch(382);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);
        EXPECT_EQ(read_file_bytes(data_file("abr.dbf")), dbf_before);
        EXPECT_EQ(read_file_bytes(data_file("abr.i1")), index_before);
        // Refused while the records were read, or not loaded: the reason in
        // words, and that nothing was restored.
        const std::vector<std::string> shown_texts = texts_of(wolm::msg_wait);
        ASSERT_EQ(shown_texts.size(), 1u);
        EXPECT_EQ(shown_texts[0].rfind("Fehler 2027, ", 0), 0u) << shown_texts[0];
        EXPECT_EQ(shown_texts[0].substr(shown_texts[0].find(" bei write")),
                  " bei write <abr>! " + plat::error_text(EFBIG) + "\r\n" + restore_nothing_done);
        EXPECT_FALSE(kept_folder_made(dir.file("Dateien"))) << "nothing was replaced";
        EXPECT_EQ(records(dd_abr).size(), 21u);
        for (const char* left : {"abr.rld", "abr.r", "abr.ri1", "abr.rwt", "abr.rwl"})
            EXPECT_FALSE(fs::exists(data_file(left))) << left;
    }
}

// A load failing in a restore of all 31 files, after 30 were replaced (the
// size limit of a file reached, the file system full): every replaced file
// is put back from the kept ones, every data file keeps every byte, the
// message says in words why nothing was restored, and the files open again
// as they were.
class RestoreLoadFails : public Restore {
protected:
    static inline std::function<void()> fail_now;
    static inline bool failed = false;
    static void at_step(int step)
    {
        // The 30th file is in place; the last one (ZEIT) comes next.
        if (step == wolm::reorg_step_done && restore_run.restored_files_count == backup_file_count - 2 && !failed) {
            failed = true;
            fail_now();
        }
    }
    std::string data_folder() const { return folder() + "/Dateien"; }
    // Restores all files with the failure made by fail; the message shown.
    void restore_all_failing(const std::function<void()>& fail, const std::function<void()>& after,
                             const std::string& reason)
    {
        fill_every_file();
        for (int i = 4; i <= 400; ++i)
            put(dd_zeit, i, {{"G_ab", "20240131"}}, true);  // the generated key dates run past a month's end
        backup();
        for (const int file : {dd_abr, dd_abrp, dd_typ1, dd_zeit})
            put(file, 401, {}, true);
        // Opened afresh: a definition file counts the programs changing the
        // file since it was opened, which a file put back starts anew.
        app_end(999);
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        const auto before = data_folder_bytes(data_folder());
        const auto records_before = all_records();
        fail_now = fail;
        failed = false;
        app_test::messages.clear();
        select({wolm::key_f1});
        ASSERT_EQ(RUECK, 31);
        const wolm::isam_reorg_step_fn old_hook = wolm::isam_set_reorg_step_hook(&at_step);
        restore();
        wolm::isam_set_reorg_step_hook(old_hook);
        after();
        ASSERT_TRUE(failed) << "the failure came after the 30th file; shown: "
                            << testing::PrintToString(texts_of(wolm::msg_wait));
        const std::vector<std::string> message = texts_of(wolm::msg_wait);
        ASSERT_EQ(message.size(), 1u);
        EXPECT_EQ(message[0].rfind("Fehler 20", 0), 0u) << message[0];
        const std::string tail = " bei write <zeit>! " + reason + "\r\n" + restore_nothing_done;
        EXPECT_EQ(message[0].substr(message[0].find(" bei write")), tail) << message[0];
        const auto after_bytes = data_folder_bytes(data_folder());
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after_bytes.count(name) && after_bytes.at(name) == bytes) << name << " is not put back byte for byte";
        for (const auto& [name, bytes] : after_bytes)
            EXPECT_TRUE(before.count(name)) << name << " is left over";
        EXPECT_FALSE(kept_folder_made(data_folder()));
        EXPECT_EQ(all_records(), records_before);
        app_end(999);
        app_open_files(999);
        EXPECT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
        EXPECT_EQ(all_records(), records_before);
    }
};

TEST_F(RestoreLoadFails, AtTheSizeLimitOfAFileEveryReplacedFileIsPutBack)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    restore_all_failing(
        [&] {
            // ZEIT's new data file (400 records of 98 bytes) outgrows it.
            rlimit small = saved;
            small.rlim_cur = 16384;
            setrlimit(RLIMIT_FSIZE, &small);
        },
        [&] {
            setrlimit(RLIMIT_FSIZE, &saved);
            signal(SIGXFSZ, old_handler);
        },
        plat::error_text(EFBIG));
}

// The same on a file system of a few MB that fills up: the data folder lies
// on a tmpfs mounted for the test.
class RestoreOnFullDisk : public RestoreLoadFails {
protected:
    std::string mount_point() const { return dir.file("klein"); }
    std::string folder() const override { return mount_point(); }
    bool mounted = false;
    void SetUp() override
    {
        fs::create_directories(mount_point());
        if (mount("tmpfs", mount_point().c_str(), "tmpfs", 0, "size=8m,mode=0700") != 0)
            FAIL() << "a tmpfs cannot be mounted at " << mount_point() << ": " << std::strerror(errno)
                   << " (the test needs root or CAP_SYS_ADMIN)";
        mounted = true;
        RestoreLoadFails::SetUp();
    }
    void TearDown() override
    {
        if (mounted) {
            RestoreLoadFails::TearDown();
            EXPECT_EQ(umount2(mount_point().c_str(), MNT_DETACH), 0) << std::strerror(errno);
        }
    }
};

TEST_F(RestoreOnFullDisk, WhenTheFileSystemIsFullEveryReplacedFileIsPutBack)
{
    const std::string filler = mount_point() + "/fueller";
    restore_all_failing(
        [&] {
            // All but 8 KB taken: ZEIT's new data file does not fit.
            struct statvfs v {};
            ASSERT_EQ(statvfs(mount_point().c_str(), &v), 0);
            const off_t free_bytes = static_cast<off_t>(v.f_bavail) * static_cast<off_t>(v.f_frsize);
            const int fd = open(filler.c_str(), O_CREAT | O_WRONLY, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(posix_fallocate(fd, 0, free_bytes - 8192), 0);
            close(fd);
        },
        [&] { fs::remove(filler); }, plat::error_text(ENOSPC));
}

// The readers take the columns by their names, in any order; KUEG by
// position; dates in both forms; "Firma" and "Filiale".
TEST_F(Restore, ReadersTakeColumnsByName)
{
    fs::create_directories(set_file(today, ""));
    const auto csv = [&](const char* name, const std::string& text) {
        std::ofstream(set_file(today, name), std::ios::binary) << text;
    };
    put(dd_typ1, 1);
    csv("typ1.csv",
        "Erf_sb;Typ1;Erf_dat;Bez\r\n"
        "Bert;BBBBB;;zweite\n"
        "Carl;AAAAA;;erste neu\r\n");
    csv("kueg.csv",
        "A;B;C;D;E;F;G;H;I;J\r\n"
        "2024;17;3;1;KUERZ;UT;Grund \"a\";-1.5;31.01.2024;Sachb\r\n");
    csv("vodocr.csv",
        "Dok_datum;Dok_uhrz;Dok_size;Firma;Filiale;Typ;Utyp;Kj;Ref;Erf_dat;Erf_sb\r\n"
        "20240131;10:00;5;4711;E00;ABREC;;2024;R1;;\r\n");
    csv("info.csv", "Typ;Utyp;Key;Kz;Wert1;Wert3;Wert4\r\n");
    SICH_DAT = today;
    mark({"typ1", "kueg", "vodocr", "info"});
    app_test::messages.clear();
    restore();
    EXPECT_EQ(waited().back(), done(4));

    const auto typ1 = records(dd_typ1);
    ASSERT_EQ(typ1.size(), 2u);
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, "AAAAA");
    wolm::__db_read(1, dd_typ1, 0);
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::bez_s), "erste neu");
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::erf_sb_s), "Carl");
    EXPECT_EQ(field_text(dd_typ1, typ1::erf_dat), "        ") << "an empty date is no date";

    ASSERT_EQ(records(dd_kueg).size(), 1u);
    app_init_record(dd_kueg);
    wolm::__db_start(1, dd_kueg, 0);
    EXPECT_EQ(field_text(dd_kueg, kueg::bnr), "0000000017");
    EXPECT_EQ(field_trimmed(dd_kueg, kueg::bez_s), "Grund \"a\"");
    EXPECT_EQ(field_text(dd_kueg, kueg::su), "-000150");
    EXPECT_EQ(field_text(dd_kueg, kueg::erf_dat), "20240131") << "the date of M51's sets";

    ASSERT_EQ(records(dd_vodocr).size(), 1u);
    app_init_record(dd_vodocr);
    wolm::__db_start(1, dd_vodocr, 0);
    EXPECT_EQ(field_text(dd_vodocr, vodocr::bempf), "0000004711");
    EXPECT_EQ(field_text(dd_vodocr, vodocr::ber_s), "E00");
    EXPECT_TRUE(records(dd_info).empty()) << "a header alone empties the file";
}

// A set mixing files of two backup days: a record whose parent is missing
// among the files restored together, or in the data folder for a file
// restored alone, refuses the restore before anything is replaced, naming
// the file and line of the orphan; a receipt not billed and without a
// person names no parent and is taken.
TEST_F(Restore, ARecordWhoseParentIsMissingRefusesTheRestore)
{
    for (int i = 1; i <= 3; ++i) {
        for (const int file : {dd_bempf, dd_abrrec, dd_abrp})
            put(file, i, {}, true);
        put(dd_abr, i, parent_values(dd_abr, i, true), true);
    }
    backup();
    const std::string folder = backup_set_folder(today);
    const auto csv_of = [&](const char* name) { return set_file(today, std::string(name) + ".csv"); };
    const auto shown = [&](const char* name) { return plat::shown_path(folder + name + ".csv"); };
    const std::vector<std::string> names = {"abr", "abrp", "abrrec", "bempf"};
    std::map<std::string, std::string> sound;
    for (const std::string& n : names)
        sound[n] = read_file_bytes(csv_of(n.c_str()));
    const auto edit = [&](const char* name, const std::function<void(csv_lines&)>& change) {
        return [&, name, change] {
            csv_lines l = read_csv(csv_of(name));
            change(l);
            write_csv(csv_of(name), l);
        };
    };
    const auto set = [](csv_lines& l, std::size_t line, const std::string& name, const std::string& value) {
        l[line - 1][column(l, name)] = value;
    };
    struct orphan {
        const char* what;
        std::vector<std::string> marked;
        std::function<void()> apply;
        std::string message;
    };
    const std::vector<orphan> orphans = {
        {"a position of a receipt of another day", names,
         edit("abrp", [&](csv_lines& l) { set(l, 3, "Bel_kj", "9"), set(l, 3, "Bel_nr", "9"); }),
         "Fehler in der Datei " + shown("abrp") + ", Zeile 3: der Beleg (Bel_kj 9, Bel_nr 9) fehlt in " + shown("abr")},
        {"a receipt of a person of another day", names, edit("abr", [&](csv_lines& l) { set(l, 4, "Qz4_nr", "7"); }),
         "Fehler in der Datei " + shown("abr") + ", Zeile 4: der Beihilfeempfänger (Qz4_nr 7, Bhe_ber K3) fehlt in "_cp850 +
             shown("bempf")},
        {"the person's family member of another day", names, edit("bempf", [&](csv_lines& l) { set(l, 2, "Ber", "E00"); }),
         "Fehler in der Datei " + shown("abr") + ", Zeile 2: der Beihilfeempfänger (Qz4_nr 1, Bhe_ber K1) fehlt in "_cp850 +
             shown("bempf")},
        {"a receipt of a billing of another day", names,
         edit("abr", [&](csv_lines& l) { set(l, 3, "Abr_kj", "5"), set(l, 3, "Nr", "8"); }),
         "Fehler in der Datei " + shown("abr") + ", Zeile 3: die Abrechnung (Abr_kj 5, Nr 8) fehlt in " + shown("abrrec")},
        {"the positions alone, of a receipt the folder lacks", {"abrp"},
         edit("abrp", [&](csv_lines& l) { set(l, 2, "Bel_nr", "4"); }),
         "Fehler in der Datei " + shown("abrp") + ", Zeile 2: der Beleg (Bel_kj 1, Bel_nr 4) fehlt in der Datei <abr> im Datenordner"},
        {"the receipts alone, without one whose positions the folder holds", {"abr"},
         edit("abr", [&](csv_lines& l) { l.erase(l.begin() + 2); }),
         "Fehler in der Datei " + shown("abr") +
             ": der Beleg (Bel_kj 2, Bel_nr 2) fehlt, ein Satz in der Datei <abrp> im Datenordner verweist darauf"},
        {"the billings alone, without one a receipt in the folder is in", {"abrrec"},
         edit("abrrec", [&](csv_lines& l) { l.pop_back(); }),
         "Fehler in der Datei " + shown("abrrec") +
             ": die Abrechnung (Abr_kj 3, Nr 3) fehlt, ein Satz in der Datei <abr> im Datenordner verweist darauf"},
    };
    const auto before = data_folder_bytes(dir.file("Dateien"));
    for (const orphan& o : orphans) {
        SCOPED_TRACE(o.what);
        SICH_DAT = today;
        o.apply();
        mark(o.marked);
        app_test::messages.clear();
        restore();
        EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{o.message + "\r\n" + restore_nothing_done});
        EXPECT_EQ(data_folder_bytes(dir.file("Dateien")), before);
        EXPECT_FALSE(kept_folder_made(dir.file("Dateien")));
        for (const std::string& n : names)
            std::ofstream(csv_of(n.c_str()), std::ios::binary | std::ios::trunc) << sound[n];
    }
    // A receipt without a person and not billed names no parent.
    edit("abr", [&](csv_lines& l) { set(l, 2, "Qz4_nr", "0"), set(l, 2, "Abr_kj", "0"), set(l, 2, "Nr", "0"); })();
    SICH_DAT = today;
    mark(names);
    app_test::messages.clear();
    restore();
    EXPECT_EQ(waited(), std::vector<std::string>{done(4)});
    EXPECT_EQ(records(dd_abrp).size(), 3u);
}

// A file of many lines is read whole, and its lines leave no temporaries
// behind (the pool of 255 would run out after some 64 000 lines and end the
// program).
TEST_F(Restore, AFileOfManyLinesLeavesNoTemporariesBehind)
{
    fs::create_directories(set_file(today, ""));
    std::string text = "Typ1;Bez;Erf_dat;Erf_sb\r\n";
    constexpr int lines = 2000;
    for (int i = 0; i < lines; ++i) {
        std::string key = "T";  // five characters, as the key has
        for (int n = i, k = 0; k < 4; ++k, n /= 26)
            key += static_cast<char>('A' + n % 26);
        text += key + ";Text " + std::to_string(i) + ";20240131;Sb\r\n";
    }
    std::ofstream(set_file(today, "typ1.csv"), std::ios::binary) << text;
    record_load_file records(dd_typ1);
    ASSERT_EQ(records.create("typ1"), 0);
    const int32_t pool_before = wolm::temp_pool.pool_index;
    EXPECT_EQ(restore_read_set_file(*backup_member_named("typ1"), backup_set_folder(today) + "typ1.csv", records), "");
    EXPECT_EQ(wolm::temp_pool.pool_index, pool_before);
    EXPECT_EQ(records.count(), static_cast<uint32_t>(lines));
}

TEST_F(Restore, DeletedSetsLoseTheirFilesAndDateRecords)
{
    const auto backup_on = [&](int day) {
        const wolm::local_now now{2025, 3, day, 10, 0, 0};
        wolm::dat_set_now(&now);
        backup();
    };
    for (int day : {1, 2, 3})
        backup_on(day);
    const auto dates = [] {
        std::vector<std::string> d;
        app_init_record(dd_info);
        wolm::__db_start(1, dd_info, 0);
        while (wolm::status_pair.code == 0) {
            d.push_back(field_trimmed(dd_info, info::key_s));
            wolm::__db_read_next(1, dd_info, 0);
        }
        return d;
    };
    ASSERT_EQ(dates(), (std::vector<std::string>{"20250301", "20250302", "20250303"}));

    // Nothing marked: nothing deleted, count 0.
    app_test::messages.clear();
    keys({wolm::key_escape});
    app_dispatch(383);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Gelöscht wurden Anzahl Dateien = 0"_cp850});

    // "Dateien anzeigen": the paths, then the question again; "Nein"
    // deletes nothing.
    app_test::messages.clear();
    keys({wolm::key_return, wolm::key_escape});
    late_keys = {wolm::key_right, wolm::key_right, wolm::key_return, wolm::key_right, wolm::key_return};
    app_dispatch(383);
    EXPECT_TRUE(late_keys.empty()) << "the question was not asked again";
    ASSERT_EQ(texts_of(wolm::msg_wait).size(), 3u);
    const std::string shown_paths = texts_of(wolm::msg_wait)[0];
    EXPECT_EQ(shown_paths.rfind("Zu löschende Dateien = "_cp850, 0), 0u);
    EXPECT_NE(shown_paths.find("Dateisicherung\\20250301\\abr.csv;"), std::string::npos);
    EXPECT_EQ(std::count(shown_paths.begin(), shown_paths.end(), ';'), 30);
    EXPECT_EQ(texts_of(wolm::msg_wait)[1], "Löschvorgang wird abgebrocen!"_cp850);
    EXPECT_EQ(texts_of(wolm::msg_wait)[2], "Gelöscht wurden Anzahl Dateien = 0"_cp850);
    EXPECT_TRUE(fs::exists(set_file(20250301, "abr.csv")));

    // The first and third dates marked and deleted; the third set's folder
    // holds a file of the user's beside the CSV files and stays with it.
    // The step down after marking the last row is refused with a beep,
    // which must not take the keys typed ahead here.
    std::ofstream(set_file(20250303, "notiz.txt")) << "x";
    wolm::list_beep_flush = 0;
    app_test::messages.clear();
    keys({wolm::key_return, wolm::key_down, wolm::key_return, wolm::key_escape});
    late_keys = {wolm::key_return};
    app_dispatch(383);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Gelöscht wurden Anzahl Dateien = 62"_cp850});
    EXPECT_EQ(dates(), std::vector<std::string>{"20250302"});
    EXPECT_FALSE(fs::exists(set_file(20250301, ""))) << "the emptied folder is removed";
    EXPECT_FALSE(fs::exists(set_file(20250303, "abr.csv")));
    EXPECT_TRUE(fs::exists(set_file(20250303, "notiz.txt")));
    EXPECT_TRUE(fs::exists(set_file(20250302, "abr.csv")));
    EXPECT_EQ(app_test::out_of_keys, 0);
    wolm::list_beep_flush = 1;
}

TEST_F(Restore, ReminderIntervalOutsideOneToNinetyIsNeverStored)
{
    app_write_setting(setting::backup_interval, "14");
    struct attempt {
        double days;
        int nav;  // -1 left by an ordinary exit, 0 left by a click
        const char* stored;
        double shown_after;  // -1: the cursor stays in the field (the mask's matter)
    };
    const attempt attempts[] = {
        {0, -1, "14", -1}, {91, -1, "14", -1}, {0, 0, "14", 14}, {91, 0, "14", 14}, {90, -1, "90", 90},
        {1, 0, "1", 1},
    };
    current_mask = m61_index;
    for (const attempt& a : attempts) {
        SCOPED_TRACE(std::to_string(a.days) + " nav " + std::to_string(a.nav));
        app_test::messages.clear();
        SICH_TAGE = a.days;
        nav_request = a.nav;
        cur_field_total = 10;
        current_field = 5;
        app_dispatch(379);
        EXPECT_EQ(app_read_setting(setting::backup_interval), a.stored);
        if (a.shown_after >= 0) {
            EXPECT_EQ(SICH_TAGE, a.shown_after);
        }
        const bool refused = a.days == 0 || a.days == 91;
        EXPECT_EQ(texts_of(wolm::msg_wait).size(), refused ? 1u : 0u);
    }
}

TEST_F(Restore, TheChosenCsvFileIsHandedToTheDocumentOpener)
{
    const std::string opener = dir.file("opener.sh");
    const std::string opened = dir.file("opened.txt");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opened << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string saved_opener = plat::document_opener();
    plat::set_document_opener(opener);
    put(dd_abr, 1);
    backup();
    current_mask = m61_index;
    current_field = 8;
    // ESC opens nothing.
    keys({wolm::key_escape});
    app_dispatch(381);
    // Return on "abrbf" opens its file.
    keys({wolm::key_down, wolm::key_return});
    app_dispatch(381);
    // The opener runs apart from the program: wait until it has written.
    test_support::wait_until([&] { return !read_file_bytes(opened).empty(); });
    plat::set_document_opener(saved_opener);
    EXPECT_EQ(read_file_bytes(opened), dir.file("Dateien/Dateisicherung/20250303/abrbf.csv") + "|");
}

} // namespace
