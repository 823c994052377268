// import_bench: the ICD-10 import of M51 (routine 375) on the program's real
// data files, with the program's data dictionary, engine and offscreen
// windows. In one run: a file of generated code lines in the 28-column
// layout of the ICD-10-GM codes file is written; the import runs twice
// (into the empty catalogue, then replacing it), its question answered
// "Ja"; and, as the peer, the same file is read line by line and split
// into its columns with the imports' own reader, the least any import of
// it costs. Prints the times, the import's ratio to the reading and its
// lines per second. Run by hand on a release build:
//
//   import_bench [--lines=N] [--cpu-time]
//
//   --lines      code lines of the file (default 20000)
//   --cpu-time   the process's processor time instead of wall-clock time
//
// The files live in a fresh folder below the system's temporary folder,
// removed at the end. Exit status 0, or 1 when the catalogue does not hold
// every code after an import.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/import_file.h"
#include "app/start/app_end.h"
#include "bench/bench_program.h"
#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "db/db_file_ops.h"
#include "plat/codepage.h"
#include "runtime/key_code.h"

namespace {

namespace fs = std::filesystem;
using namespace qz4;

// The user: Left, then Return, so a question's "Ja" (its "Nein" has the
// focus first) and a waiting message's RETURN.
int answer_ja()
{
    static bool left = false;
    left = !left;
    return left ? wolm::key_left : wolm::key_return;
}

// Code n of five characters, as a key code of the codes file: a letter,
// three digits and a fourth digit (unique for n below 260 000).
std::string code(int n)
{
    const char letter = static_cast<char>('A' + n / 1000 % 26);
    return std::string(1, letter) + std::to_string(1000 + n % 1000).substr(1) + std::to_string(n / 26000 % 10);
}

void write_file(const std::string& path, int lines)
{
    std::ofstream out(path, std::ios::binary);
    out << "EBENE;ORT;ART;KAP.NR;GRVON;CODE;NORM.CODE;KEY;BEZ;DREISTEL;VIERSTEL;FUENFSTEL;P295;P301;MORT1;MORT2;"
           "MORT3;MORT4;MORB;SEX;SEX.FEH;ALT.UNT;ALT.OB;ALT.FE;EXOT;BELEGT;IFSG.MELD;IFSG.LAB\n";
    for (int i = 0; i < lines; ++i) {
        const std::string c = code(i);
        out << "4;T;X;" << (i % 22 + 1) << ";" << c.substr(0, 3) << ";" << c.substr(0, 3) << "." << c.substr(3)
            << ";" << c.substr(0, 3) << "." << c.substr(3) << ";" << c
            << ";Krankheit Nummer " << i << " mit Erklärung über den Verlauf;Gruppe " << i / 10
            << ";Krankheit Nummer " << i << ";;P;P;001;002;003;004;005;9;9;9999;9999;9;N;J;N;N\n";
    }
}

int count(int file) { return wolm::db_file_ops.count[file](file); }

} // namespace

int main(int argc, char** argv)
{
    int lines = 20000;
    for (int i = 1; i < argc; ++i) {
        lines = bench::option(argv[i], "--lines=", lines);
        if (std::strcmp(argv[i], "--cpu-time") == 0)
            bench::use_cpu_time(true);
    }
    if (lines > 260000)
        lines = 260000;  // the codes generated stay unique up to here
    const fs::path folder = fs::temp_directory_path() / ("import_bench." + std::to_string(getpid()));
    if (!bench::start_program_data(folder.string(), answer_ja))
        return 1;

    const std::string file = (folder / "icd10.txt").string();
    write_file(file, lines);
    set_text(M51_PFAD_s, file);

    bench::stopwatch first_clock;
    app_dispatch(375);
    const double first_ms = first_clock.ms();
    const bool first_whole = count(dd_icd10) == lines;
    bench::stopwatch again_clock;
    app_dispatch(375);
    const double again_ms = again_clock.ms();
    const bool whole = first_whole && count(dd_icd10) == lines;

    // The peer: the file read and split, each line converted as the import
    // converts it.
    std::size_t columns = 0;
    bench::stopwatch read_clock;
    read_import_file(file, [&](int, const std::string& raw, import_fault&) {
        const std::string text = plat::is_utf8(raw) ? plat::utf8_to_cp850(raw) : plat::ansi_to_cp850(raw);
        columns += import_columns(text).size();
        return true;
    });
    const double read_ms = read_clock.ms();

    std::printf("file: %d code lines, %.1f MB, %zu columns\n", lines, fs::file_size(file) / 1e6, columns);
    std::printf("import into the empty catalogue %10.0f ms (%.0f lines/s)\n", first_ms, lines / (first_ms / 1000.0));
    std::printf("import replacing the catalogue  %10.0f ms (%.0f lines/s)\n", again_ms, lines / (again_ms / 1000.0));
    std::printf("reading and splitting the file  %10.0f ms\n", read_ms);
    std::printf("ratio import / reading          %10.1f\n", read_ms > 0 ? again_ms / read_ms : 0.0);
    std::printf("imported: %s\n", whole ? "every code" : "CODES MISSING");
    app_end(999);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return whole ? 0 : 1;
}
