// The GOÄ and GOZ imports of M62 and its point-value update on real data
// files: the positions, periods and texts an import writes under the lists
// "GOA" and "GOZ" of "LEAKV", the text groups and their pieces, the files
// that are refused (nothing written, the line and the fault named), the
// point-value update of one schedule, the paging through the periods with
// their texts, and the imported positions as M20 and M31 show them.
#include "import_fixture.h"

#include <sys/resource.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>

#include "app/prices/contract_mask.h"
#include "app/prices/fee_schedule.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/price_list_mask.h"
#include "db/isam_integrity.h"
#include "mask/lst_db_state.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"
#include "runtime/record_text.h"

namespace {

using namespace import_test;
using namespace own_mask_test;
using namespace wolm::literals;
using price_test::period;

const std::string goa_header = "Abschnitt;Ziffer;Nummer;Text;Punkte\r\n";
const std::string goz_header = "Nummer;;;Text;Punkte\r\n";

// A PREIST record as the tests read it.
struct text_piece {
    std::string type, kind, list;
    // For the GOÄ this is the number of the data line on which the text group began. It changes
    // when a new edition shifts the lines, so a text is found again by its position and not by
    // this ID.
    long id;
    std::string position;
    // Counts from 1 within one group; a text beyond 100 characters, line breaks included, goes on
    // in the next piece.
    long piece;
    std::string section, number_text, text;
};

// Runs the imports and the point-value update as M62 would, by filling the global fields and
// dispatching the routine number: 386 reads the GOÄ, 388 the GOZ, 391 updates the point value, 393
// and 394 page through the periods. No mask is opened for this except in the last test. The
// results are read back from the data files, so a test sees what was stored and not what a record
// buffer still holds.
class FeeSchedules : public Imports {
protected:
    void SetUp() override
    {
        Imports::SetUp();
        // Set before any dispatch, as the routines are called here without M62 running.
        current_mask = m62_index;
    }
    // The path field has to be filled before the dispatch, because the routine takes the file from
    // it. The file name is the same on each call, so a later import in a test reads the new bytes
    // under the old path.
    void import_goa(const std::string& bytes)
    {
        set_text(GOA_PFAD_s, import_file("goae.csv", bytes));
        app_dispatch(386);
    }
    void import_goz(const std::string& bytes)
    {
        set_text(GOZ_PFAD_s, import_file("goz.csv", bytes));
        app_dispatch(388);
    }
    // Reads PREIST from its lowest key to the end, so the order of the result is the key order the
    // tests index into. The cleared record is what makes the start begin at the front; a key left
    // over from an import would skip the records before it. The loop ends on the first status
    // other than 0, and an empty file gives an empty vector.
    static std::vector<text_piece> texts()
    {
        std::vector<text_piece> all;
        app_init_record(dd_preist);
        wolm::__db_start(1, dd_preist, 0);
        while (wolm::status_pair.code == 0) {
            all.push_back({field_trimmed(dd_preist, preist::lei_typ_s), field_trimmed(dd_preist, preist::typ_s),
                           field_trimmed(dd_preist, preist::utyp_s),
                           static_cast<long>(field_number(dd_preist, preist::id)),
                           field_trimmed(dd_preist, preist::pos_s),
                           static_cast<long>(field_number(dd_preist, preist::lfd)),
                           field_trimmed(dd_preist, preist::absch_s), field_trimmed(dd_preist, preist::zif_s),
                           field_trimmed(dd_preist, preist::text_s)});
            wolm::__db_read_next(1, dd_preist, 0);
        }
        return all;
    }
};

// The unit price is points x point value / 100, kept in millionths, and the total is that price
// rounded to cents. For 80 points: 80 x 5.82873 / 100 = 4.662984, stored as 4662984, total 466.
// For 100 points 5.82873 rounds up to 583.
TEST_F(FeeSchedules, GoaPositionsArePricedFromTheirPointsUnderTheListGoa)
{
    // The last two lines differ on purpose: an empty points column and a written 0 both give a
    // position with a period of 0 points. A points column that is absent altogether is a fault,
    // see the refused files below.
    import_goa(goa_header + "B.I;1;1;Beratung;80\r\nB.I;3;3;Eingehende Beratung;100\r\nB.I;4;4;Zuschlag;\r\n"
                            "B.I;5;5;Zuschlag 2;0\r\n");
    EXPECT_EQ(waited(), std::vector<std::string>{done("goae.csv")});
    EXPECT_EQ(positions(), (std::vector<std::string>{"LEAKV/AB/GOA/1 Beratung A 9999999999 20250303",
                                                     "LEAKV/AB/GOA/3 Eingehende Beratung A 9999999999 20250303",
                                                     "LEAKV/AB/GOA/4 Zuschlag A 9999999999 20250303",
                                                     "LEAKV/AB/GOA/5 Zuschlag 2 A 9999999999 20250303"}));
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 4u);
    // In the order of the positions 1, 3, 4 and 5, which is also the key order of the periods.
    const struct {
        int64_t points, unit_price, total;
    } expected[] = {{80, 4662984, 466}, {100, 5828730, 583}, {0, 0, 0}, {0, 0, 0}};
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].type + "/" + p[i].kind + "/" + p[i].list, "LEAKV/AB/GOA") << i;
        EXPECT_EQ(p[i].from, 19981112) << i;
        EXPECT_EQ(p[i].to, 0) << i;
        EXPECT_EQ(p[i].state, "A") << i;
        EXPECT_EQ(p[i].count, 1) << i;
        EXPECT_EQ(p[i].factor, 1000000) << i;
        EXPECT_EQ(p[i].point_value, 5828730) << i;
        EXPECT_EQ(p[i].points, expected[i].points) << i;
        EXPECT_EQ(p[i].unit_price, expected[i].unit_price) << i;
        EXPECT_EQ(p[i].total, expected[i].total) << i;
    }
    // The table field shows the GOÄ's price kind afterwards.
    EXPECT_EQ(text_of(TYP_s), "AB  ");
}

// Shows how lines become text records. A line with a number opens a group, the same number on the
// following line joins that group, and a line without a number gets a group of its own under the
// last number seen. The texts of a group are joined with a line break after each and then cut at
// 100 characters.
TEST_F(FeeSchedules, GoaTextsFormGroupsByNumberAndPiecesOfAHundredCharacters)
{
    const std::string sixty(60, 'a'), other_sixty(60, 'e');
    const std::string long_text = std::string(100, 'b') + std::string(100, 'c') + std::string(30, 'd');
    // The last line is written in two literals because "\xFC" followed directly by "f" would be
    // read as one longer hex escape. It also carries two replacements the import makes: "_"
    // becomes "ü", and 0xF5, the "§" of code page 850, becomes "Paragraph".
    import_goa(goa_header +
               ";;;Vorbemerkung zum Abschnitt;\r\n"          // line 1: before the first number
               "B.I;1;1;Beratung;80\r\n"                    // line 2
               ";;;auch telefonisch;\r\n"                   // line 3: continuation
               ";;;nur einmal je Behandlungsfall;\r\n"      // line 4: continuation
               "B.II;5;5;" + sixty + ";100\r\n" +          // line 5
               "B.II;5;5;" + other_sixty + ";120\r\n" +    // line 6: the number repeated
               "C;7;7;" + long_text + ";10\r\n" +          // line 7: 230 characters
               "C;8;8;Geb\xFChr_Pr\xFC" "fung \xF5 3;20\r\n"); // line 8: Windows code page, "_", 0xF5
    const std::vector<text_piece> t = texts();
    ASSERT_EQ(t.size(), 10u);
    // Empty fields leave their separators standing, so "1  1  " reads as ID 1, no position, piece
    // 1, no section and no number text.
    auto key = [](const text_piece& p) {
        return p.type + "/" + p.kind + "/" + p.list + " " + std::to_string(p.id) + " " + p.position + " " +
               std::to_string(p.piece) + " " + p.section + " " + p.number_text;
    };
    // In key order: ID (the line the group began on), number, piece.
    EXPECT_EQ(key(t[0]), "LEAKV/AB/GOA 1  1  ");
    EXPECT_EQ(t[0].text, "Vorbemerkung zum Abschnitt\r\n");
    EXPECT_EQ(key(t[1]), "LEAKV/AB/GOA 2 1 1 B.I 1");
    EXPECT_EQ(t[1].text, "Beratung\r\n");
    // The continuation keeps position 1 but has neither section nor number text, and its ID is its
    // own line, 3, not the 2 of the line it continues.
    EXPECT_EQ(key(t[2]), "LEAKV/AB/GOA 3 1 1  ");
    EXPECT_EQ(t[2].text, "auch telefonisch\r\n");
    EXPECT_EQ(key(t[3]), "LEAKV/AB/GOA 4 1 1  ");
    EXPECT_EQ(t[3].text, "nur einmal je Behandlungsfall\r\n");
    EXPECT_EQ(key(t[4]), "LEAKV/AB/GOA 5 5 1 B.II 5");
    // The cut ignores line ends and words: 60 characters, 2 for the line break and 38 of the
    // second text make 100. The remaining 22 and their line break form piece 2.
    EXPECT_EQ(t[4].text, sixty + "\r\n" + other_sixty.substr(0, 38));
    EXPECT_EQ(key(t[5]), "LEAKV/AB/GOA 5 5 2 B.II 5");
    EXPECT_EQ(t[5].text, other_sixty.substr(38) + "\r\n");
    EXPECT_EQ(key(t[6]) + " " + t[6].text, "LEAKV/AB/GOA 7 7 1 C 7 " + std::string(100, 'b'));
    EXPECT_EQ(key(t[7]) + " " + t[7].text, "LEAKV/AB/GOA 7 7 2 C 7 " + std::string(100, 'c'));
    // 230 characters and the closing line break are 232, which leaves 32 for the third piece.
    EXPECT_EQ(key(t[8]) + " " + t[8].text, "LEAKV/AB/GOA 7 7 3 C 7 " + std::string(30, 'd') + "\r\n");
    EXPECT_EQ(key(t[9]) + " " + t[9].text, "LEAKV/AB/GOA 8 8 1 C 8 GebührüPrüfung Paragraph 3\r\n"_cp850);
    // A repeated number: text and points of its last line.
    const std::vector<std::string> p = positions();
    // Four, for the numbers 1, 5, 7 and 8: lines without a number create no position, and the
    // repeated 5 is one position. Its text is not cut into pieces as in PREIST.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1], "LEAKV/AB/GOA/5 " + other_sixty + " A 9999999999 20250303");
    // Index 1 is number 5 here as well, since each position has one period after a first import.
    EXPECT_EQ(periods()[1].points, 120);
    EXPECT_EQ(p[3], "LEAKV/AB/GOA/8 GebührüPrüfung Paragraph 3 A 9999999999 20250303"_cp850);
}

TEST_F(FeeSchedules, ImportingTwiceKeepsTheCountsAndANewEditionReplacesTheTexts)
{
    const std::string file = goa_header + "A;1;1;Beratung;80\r\n;;;Zusatz;\r\nA;2;2;Besuch;100\r\n";
    import_goa(file);
    // Two numbered lines give two positions and two periods; the continuation line adds a third
    // text.
    const int preis = count(dd_preis), preisz = count(dd_preisz), preist = count(dd_preist);
    EXPECT_EQ(preis, 2);
    EXPECT_EQ(preisz, 2);
    EXPECT_EQ(preist, 3);
    import_goa(file);
    EXPECT_EQ(count(dd_preis), preis);
    EXPECT_EQ(count(dd_preisz), preisz);
    EXPECT_EQ(count(dd_preist), preist);
    // A new edition with a line more: the texts move to other line
    // numbers, and none of the earlier edition stays beside them.
    import_goa(goa_header + "A;0;0;Neu;5\r\nA;1;1;Beratung;80\r\n;;;Zusatz;\r\nA;2;2;Besuch;100\r\n");
    // The old texts have to be cleared, as overwriting by key is not enough. The old keys
    // (ID/number) 1/1, 2/1 and 3/2 meet the new 1/0, 2/1, 3/1 and 4/2 in 2/1 alone, so 6 records
    // would remain instead of 4.
    EXPECT_EQ(count(dd_preist), 4);
    EXPECT_EQ(texts()[0].id, 1);
    EXPECT_EQ(texts()[0].text, "Neu\r\n");
}

// Both schedules are stored first, so that a refused file would be noticed not just by added
// records but also by cleared or changed ones. Several files have a good line before the bad one,
// with 90 points against the stored 80: if lines were written while reading, that change would
// show.
TEST_F(FeeSchedules, AFaultyFileWritesNothingAndNamesTheLineAndTheFault)
{
    import_goa(goa_header + "A;1;1;Beratung;80\r\n;;;Zusatz;\r\n");
    ASSERT_FALSE(texts().empty()) << "the GOÄ has texts the refused files must keep";
    import_goz(goz_header + "0010;;;Untersuchung;100\r\n");
    // The paths under which the two import helpers store their files; the messages quote them in
    // full.
    const std::string goa = dir.file("goae.csv"), goz = dir.file("goz.csv");
    const std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0", 18);
    // The limits are passed closely where a number is involved: 9 digits against 8 allowed, and
    // 70000 characters against the 65536 of 64 KiB. The column faults depend on the separators:
    // "B;3;3" ends before column 4, "B;3;3;Beratung" before column 5, while a trailing ";" would
    // make the points empty and valid.
    const struct {
        const char* what;
        bool is_goz;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"points 12x", false, goa_header + "A;1;1;Beratung;90\r\nA;2;2;Besuch;12x\r\n",
         "Fehler in Zeile 3 der Datei <" + goa + ">: Punkte <12x> sind keine ganze Zahl mit höchstens 8 Stellen"_cp850},
        {"points too long", true, goz_header + "0010;;;Untersuchung;123456789\r\n",
         "Fehler in Zeile 2 der Datei <" + goz + ">: Punkte <123456789> sind keine ganze Zahl mit höchstens 8 Stellen"_cp850},
        {"line over 64 KiB", false, goa_header + "A;1;1;Beratung;90\r\nA;2;2;" + std::string(70000, 'x') + ";5\r\n",
         "Fehler in Zeile 3 der Datei <" + goa + ">: Zeile länger als 64 KiB"_cp850},
        {"binary", true, binary, "Fehler in Zeile 2 der Datei <" + goz + ">: keine Textdatei (Binärzeichen)"_cp850},
        {"a GOÄ line cut after the number", false, goa_header + "A;1;1;Beratung;90\r\nB;3;3\r\n",
         "Fehler in Zeile 3 der Datei <" + goa + ">: Spalte 4 (Text) fehlt"},
        {"a GOÄ position without its points column", false, goa_header + "B;3;3;Beratung\r\n",
         "Fehler in Zeile 2 der Datei <" + goa + ">: Spalte 5 (Punkte) fehlt"},
        {"a GOZ line without points", true, goz_header + "0010;;;Untersuchung\r\n",
         "Fehler in Zeile 2 der Datei <" + goz + ">: Spalte 5 (Punkte) fehlt"},
        // No position (empty, or the header alone): the GOÄ's stored texts
        // would be cleared and nothing written in their place.
        {"GOÄ header alone", false, goa_header, "Die Datei <" + goa + "> enthält keine Datenzeile!"_cp850},
        {"GOÄ empty", false, "", "Die Datei <" + goa + "> enthält keine Datenzeile!"_cp850},
        {"GOÄ texts without a number", false, goa_header + ";;;nur Text;\r\n",
         "Die Datei <" + goa + "> enthält keine Datenzeile!"_cp850},
        {"GOZ header alone", true, goz_header, "Die Datei <" + goz + "> enthält keine Datenzeile!"_cp850},
        {"GOZ empty", true, "", "Die Datei <" + goz + "> enthält keine Datenzeile!"_cp850},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so a failure is reported for the file that caused it and does
        // not carry over to the cases after it.
        const auto before = data_files();
        app_test::messages.clear();
        if (c.is_goz)
            import_goz(c.bytes);
        else
            import_goa(c.bytes);
        // Comparing the whole vector also proves that no completion message follows the refusal.
        EXPECT_EQ(waited(), std::vector<std::string>{c.message + "\r\nEs wurde nichts eingelesen!"}) << c.what;
        EXPECT_EQ(data_files(), before) << c.what;
    }
    // A file that cannot be opened: its message alone.
    app_test::messages.clear();
    set_text(GOA_PFAD_s, dir.file("fehlt.csv"));
    app_dispatch(386);
    // Stops the test here if there is no message, as the next check reads the first element.
    ASSERT_EQ(waited().size(), 1u);
    // rfind with start 0 tests for a prefix: the path and the system's reason are fixed, whatever
    // follows them is left open.
    EXPECT_EQ(waited()[0].rfind("Fehler beim Öffnen der Datei "_cp850 + dir.file("fehlt.csv") + ": " + plat::error_text(ENOENT), 0), 0u)
        << waited()[0];
}

// Reported after a write error, when the import had already begun to change the files. A file
// refused while being read gets the shorter "Es wurde nichts eingelesen!" instead.
const std::string put_back = "Es wurde nichts eingelesen, die Preisdateien sind wie vor dem Import!";

TEST_F(FeeSchedules, FailedWritesAreReportedAndNoCompletionFollows)
{
    // Only PREIS is closed to changes, so the periods stay at 0 because the import stops and not
    // because their own file refuses them.
    wolm::db_file[dd_preis].access_mode = 0;  // PREIS takes no change
    import_goa(goa_header + "A;1;1;Beratung;80\r\nA;2;2;Besuch;100\r\n");
    // Set back before the checks, as this setting is global and not part of the test's own data.
    wolm::db_file[dd_preis].access_mode = 1;
    EXPECT_EQ(waited(), (std::vector<std::string>{"Fehler 1063, 0 bei write <preis>!", put_back}));
    EXPECT_EQ(count(dd_preis), 0);
    EXPECT_EQ(count(dd_preisz), 0) << "the first failure ends the import";
}

// A write that fails midway (the files' size limit reached while the
// positions, periods and texts are written): the price files get back
// every record they held before the import, and no record file is left.
TEST_F(FeeSchedules, AWriteFailingMidwayPutsThePriceFilesBackWhole)
{
    import_goz(goz_header + "0010;;;Untersuchung;100\r\n");
    import_goa(goa_header + "A;1;1;Beratung;80\r\n;;;mehr Text;\r\nA;3;3;Besuch;100\r\n");
    // Collects the stored records of the three price files as text, in key order. The text is
    // copied with its length while the pool frame of that pass is still open, so it does not
    // depend on the pool afterwards and zero bytes do not shorten it. A file without records gets
    // no entry in the map.
    const auto records_now = [] {
        std::map<int, std::vector<std::string>> all;
        for (const int file : {dd_preis, dd_preisz, dd_preist}) {
            app_init_record(file);
            wolm::__db_start(1, file, 0);
            while (wolm::status_pair.code == 0) {
                const wolm::pool_frame frame;
                const wolm::str_obj* t = wolm::__db_record_text(file);
                all[file].emplace_back(t->data, static_cast<std::size_t>(t->len));
                wolm::__db_read_next(1, file, 0);
            }
        }
        return all;
    };
    const auto before = records_now();
    std::string big = goa_header;
    // 400 positions with their periods and texts need far more room than the 20000 bytes granted
    // below, so the limit is reached during the writing.
    for (int i = 1; i <= 400; ++i)
        big += "B;" + std::to_string(i) + ";" + std::to_string(1000 + i) + ";Leistung " + std::to_string(i) +
               " mit einem langen Text, der Platz braucht;" + std::to_string(i) + "\r\n";
    // The limit applies to the size of a single file. Taking the largest existing one as the base
    // keeps all files below it at the start, so the import gets under way before it fails.
    std::uintmax_t largest = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("Dateien")))
        if (e.is_regular_file())
            largest = std::max(largest, e.file_size());
    app_test::messages.clear();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write that
    // passes the limit fails with EFBIG, and the import can report it.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The soft limit alone is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = static_cast<rlim_t>(largest + 20000);
    setrlimit(RLIMIT_FSIZE, &small);
    // The limit is still in force while the files are put back. The earlier records fit, since the
    // files that held them were at least 20000 bytes below it.
    import_goa(big);
    // Limit and signal handling belong to the whole process, so both are restored before the first
    // check that could leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    const std::vector<std::string> w = waited();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].rfind("Fehler 2027, ", 0), 0u) << w[0];  // the file too large
    EXPECT_EQ(w[0].substr(w[0].find("!") + 1), " " + plat::error_text(EFBIG)) << "the reason in words";
    // The file is not named in the check, as any of the three may be the first to reach the limit.
    EXPECT_NE(w[0].find(" bei write <"), std::string::npos) << w[0];
    EXPECT_EQ(w[1], put_back);
    EXPECT_EQ(records_now(), before);
    // Put back by a load, whose indexes are built anew (equal in records
    // and keys, not byte for byte): the engine's own check of each file,
    // every key entry against its record and the records against key 1.
    for (const int file : {dd_preis, dd_preisz, dd_preist})
        EXPECT_EQ(wolm::isam_check_set(file), "") << file;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("Dateien")))
        EXPECT_NE(e.path().extension(), ".rld") << e.path();
}

// A file saved as UTF-8 (what an editor on Linux writes) is read as UTF-8,
// its "§" made "Paragraph" as in a file of the Windows world.
TEST_F(FeeSchedules, AUtf8FileIsReadAsUtf8)
{
    // The imported text has no _cp850 suffix and so reaches the file in the UTF-8 of the source;
    // the expected text has it, which makes the comparison prove the conversion.
    import_goa(goa_header + "A;1;1;Über-lange Beratung nach § 5;80\r\n");
    import_goz(goz_header + "0010;;;Ärztliche Untersuchung;100\r\n");
    EXPECT_EQ(positions(),
              (std::vector<std::string>{"LEAKV/AB/GOA/1 Über-lange Beratung nach Paragraph 5 A 9999999999 20250303"_cp850,
                                        "LEAKV/ZB/GOZ/0010 Ärztliche Untersuchung A 999999999999999 20250303"_cp850}));
}

// Both schedules decide the character set per file the same way: a
// Windows-1252 file arrives in the program's code page as a UTF-8 one does.
TEST_F(FeeSchedules, AWindowsFileIsConvertedForBothSchedules)
{
    // A single 0xC4 before "r" or 0xFC before "r" is not valid UTF-8, so these bytes cannot be
    // taken for the other character set.
    import_goa(goa_header + "A;1;1;\xC4rztliche Beratung f\xFCr;80\r\n");
    import_goz(goz_header + "0010;;;\xC4rztliche Untersuchung f\xFCr;100\r\n");
    EXPECT_EQ(positions(),
              (std::vector<std::string>{"LEAKV/AB/GOA/1 Ärztliche Beratung für A 9999999999 20250303"_cp850,
                                        "LEAKV/ZB/GOZ/0010 Ärztliche Untersuchung für A 999999999999999 20250303"_cp850}));
}

// Unlike the GOÄ, a GOZ line without a number is dropped and not kept as a text, even when it
// carries points (55 and 7) or blanks in place of the number. Columns 2 and 3 are ignored, as "x"
// and "y" show.
TEST_F(FeeSchedules, GozTakesNumberedLinesOnlyWithItsOwnDateAndPointValue)
{
    import_goz(goz_header + "0010;x;y;Eingehende Untersuchung;100\r\n;;;Zusatztext;55\r\n  ;;;noch einer;7\r\n"
                            "0020;;;Befund;12\r\n");
    EXPECT_EQ(waited(), std::vector<std::string>{done("goz.csv")});
    EXPECT_EQ(positions(),
              (std::vector<std::string>{"LEAKV/ZB/GOZ/0010 Eingehende Untersuchung A 999999999999999 20250303",
                                        "LEAKV/ZB/GOZ/0020 Befund A 999999999999999 20250303"}));
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].from, 20200101);
    EXPECT_EQ(p[0].point_value, 5624210);
    EXPECT_EQ(p[0].unit_price, 5624210);
    // 100 points x 5.62421 / 100 = 5.62421, rounded to 562 cents.
    EXPECT_EQ(p[0].total, 562);
    EXPECT_EQ(p[1].unit_price, 674905);  // 12 x 5.62421 / 100 = 0.6749052
    EXPECT_EQ(count(dd_preist), 0);
}

// The update walks the periods of the schedule named in the table field. A position with points
// gets a period from the new date on, priced with the new value, and its earlier period is closed
// the day before. The steps build on one another, so the indexes below hold only in this order.
TEST_F(FeeSchedules, PointValueUpdateAddsPeriodsToTheChosenScheduleOnly)
{
    import_goa(goa_header + "A;1;1;Beratung;80\r\nA;2;2;Ohne Punkte;\r\nA;3;3;Besuch;100\r\n");
    import_goz(goz_header + "0010;;;Untersuchung;100\r\n");
    // Fills the three values routine 391 needs. The point value is entered as a plain amount per
    // point: 0.0582873 is stored as 5828730.
    auto update = [](const std::string& table, double from, double value) {
        app_test::messages.clear();
        set_text(TYP_s, table);
        G_AB = from;
        M62_PUW = value;
        app_dispatch(391);
    };
    // The state and the to-date are joined, so "G20231231" is a closed period and "A0" an open one
    // without end.
    auto summary = [](const period& p) {
        return p.list + "/" + p.position + " " + std::to_string(p.from) + " " + p.state + std::to_string(p.to) + " " +
               std::to_string(p.points) + " " + std::to_string(p.point_value) + " " + std::to_string(p.unit_price) +
               " " + std::to_string(p.total);
    };
    update("GOÄ"_cp850, 20240101, 0.0582873);
    std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(summary(p[0]), "GOA/1 19981112 G20231231 80 5828730 4662984 466");
    EXPECT_EQ(summary(p[1]), "GOA/1 20240101 A0 80 5828730 4662984 466");
    EXPECT_EQ(summary(p[2]), "GOA/2 19981112 A0 0 5828730 0 0");  // no points: no new period
    EXPECT_EQ(summary(p[3]), "GOA/3 19981112 G20231231 100 5828730 5828730 583");
    EXPECT_EQ(summary(p[4]), "GOA/3 20240101 A0 100 5828730 5828730 583");
    EXPECT_EQ(summary(p[5]), "GOZ/0010 20200101 A0 100 5624210 5624210 562");  // the other schedule
    EXPECT_EQ(p[1].count, 1);
    EXPECT_EQ(p[1].factor, 1000000);

    // The same date replaces its periods.
    update("GOÄ"_cp850, 20240101, 0.06);
    p = periods();
    ASSERT_EQ(p.size(), 6u);
    // 80 x 6.0 / 100 = 4.8, stored as 4800000 with a total of 480. The count stays at 6 because
    // the period of the same date is overwritten.
    EXPECT_EQ(summary(p[1]), "GOA/1 20240101 A0 80 6000000 4800000 480");
    EXPECT_EQ(summary(p[4]), "GOA/3 20240101 A0 100 6000000 6000000 600");

    // An older date goes between; every period ends the day before the next.
    update("GOZ", 20230701, 0.0590001);
    p = periods();
    ASSERT_EQ(p.size(), 7u);
    // 20230701 closes the period of 2020 on 20230630. The GOZ holds no later period, so the new
    // one stays open; the later date in the GOÄ has no influence on it.
    EXPECT_EQ(summary(p[5]), "GOZ/0010 20200101 G20230630 100 5624210 5624210 562");
    EXPECT_EQ(summary(p[6]), "GOZ/0010 20230701 A0 100 5900010 5900010 590");
    EXPECT_EQ(summary(p[0]), "GOA/1 19981112 G20231231 80 5828730 4662984 466");

    // Each missing value is named; nothing is written.
    const struct {
        const char* table;
        double from, value;
        const char* message;
    } missing[] = {{"", 20250101, 0.05, "<Typ> fehlt!"},
                   {"AB  ", 20250101, 0.05, "<Typ> fehlt!"},  // as the GOÄ import leaves it
                   {"GOZ", 0, 0.05, "<Kalenderjahr> fehlt!"},
                   {"GOZ", 20250101, 0, "<Punktwert> fehlt!"}};
    for (const auto& m : missing) {
        const auto before = data_files();
        update(m.table, m.from, m.value);
        EXPECT_EQ(waited(), std::vector<std::string>{m.message}) << m.message;
        EXPECT_EQ(data_files(), before) << m.message;
    }
}

// Routine 393 goes to the next period and 394 to the previous one, both starting from the current
// PREISZ record. The text is gathered by position number over all its groups, which is why
// "Zusatz", stored under an ID of its own, appears below "Beratung".
TEST_F(FeeSchedules, PagingShowsEachPeriodWithTheTextOfItsPosition)
{
    import_goa(goa_header + "A;1;1;Beratung;80\r\n;;;Zusatz;\r\nB;2;2;Besuch;100\r\n");
    import_goz(goz_header + "0010;;;Untersuchung;100\r\n");
    app_init_record(dd_preisz);
    // The first period is already the current one, so the first 393 shows the second period,
    // position 2.
    wolm::__db_start(1, dd_preisz, 0);  // on the first period
    // Drops the completion messages of the two imports; otherwise the check for no message during
    // paging would fail.
    app_test::messages.clear();
    app_dispatch(393);
    EXPECT_EQ(text_of(H_TEXT_s), "Abschnitt: B, Ziffer: 2      \r\n\r\nPOS: 2 => Besuch\r\n");
    app_dispatch(394);
    EXPECT_EQ(text_of(H_TEXT_s), "Abschnitt: A, Ziffer: 1      \r\n\r\nPOS: 1 => Beratung\r\nZusatz\r\n");
    app_dispatch(393);
    app_dispatch(393);  // the GOZ period: no texts
    EXPECT_EQ(text_of(H_TEXT_s), "Abschnitt: , Ziffer: \r\n\r\nPOS: 0010 => ");
    EXPECT_TRUE(waited().empty());
    // Past the last period the text is emptied as well, so the GOZ position is not left standing
    // beside the message.
    app_dispatch(393);
    EXPECT_EQ(waited(), std::vector<std::string>{"Dateiende erreicht!"});
    EXPECT_EQ(text_of(H_TEXT_s), "");
}

// The import and the update together give two positions with two periods each, so both lists are
// expected to show 2 rows. The steps are queued first and run while the mask is open.
TEST_F(FeeSchedules, M20ListsTheImportedPositionsAndM31TheirPeriods)
{
    import_goa(goa_header + "A;1;1;Beratung;80\r\nA;2;2;Besuch;100\r\n");
    set_text(TYP_s, "GOÄ"_cp850);
    G_AB = 20240101;
    M62_PUW = 0.06;
    app_dispatch(391);
    // The imports write no entries for the type and kind lists of M20. Without these two there
    // would be nothing to choose on the way to the list GOA.
    add(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
    add(3, {"SYLEA", "LEAKV", "AB"}, "Arzt");
    steps.push_back([] { click(m20::type_button); });
    steps.push_back([] { type("LEAKV\r"); });
    steps.push_back([] { click(m20::kind_button); });
    steps.push_back([] { type("AB\r"); });
    steps.push_back([] {
        EXPECT_EQ(trimmed(text_of(PREIS_LISTE_s)), "GOA");
        click(m20::position_button);
    });
    steps.push_back([this] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->filled, 2);
        picture("m20_imported_goa.png", 0);
        keys({wolm::key_escape});
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    caller_mask_number = 1;
    set_text(M20_TITEL_s, "Preisliste pflegen");
    // The import leaves its last records in the buffers; M20 is to start without a position, type
    // or kind.
    app_init_record(dd_preis);
    app_init_record(dd_typ2);
    app_init_record(dd_typ3);
    run_mask(m20_index);

    // M31 on position 1 of the list, as M20 hands it over.
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, "LEAKV");
    set_field(dd_preis, preis::typ_s, "AB");
    set_field(dd_preis, preis::vertrag_s, "GOA");
    set_field(dd_preis, preis::pos_s, "1");
    set_text(LEI_TYP_s, "LEAKV");
    set_text(current_price_kind, "AB");
    set_text(PREIS_LISTE_s, "GOA");
    set_text(contract_mask_title, "Vertragsdaten - <AB - Arzt>");
    // The term starts on the GOÄ's own date, so both periods, from 19981112 and from 20240101, lie
    // within it.
    G_AB = 19981112;
    G_BIS = 0;
    steps.clear();
    // The counter still points behind the steps of the M20 run. Without the reset the new steps at
    // the front of the list would be passed over.
    own_mask_test::next_step = 0;
    steps.push_back([] { click(m31::period_button); });
    steps.push_back([this] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->filled, 2);
        picture("m31_imported_periods.png", 0);
        keys({wolm::key_escape});
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    run_mask(m31_index);
}

} // namespace
