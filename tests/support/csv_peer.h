#pragma once
// A CSV export read back by real peers, each record's cells handed back
// in UTF-8: Python's csv module with the file's code page and separator,
// and LibreOffice Calc, which imports the file headless (";", '"',
// Windows-1252) and writes its cells again as UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/tools.h"

namespace test_support {

// The records of the file as Python's csv.reader splits them. The file is
// read once; take the records from the result for every look at them.
inline std::vector<std::vector<std::string>> read_csv_with_python(const std::string& file,
                                                                   const char* encoding = "cp1252",
                                                                   char separator = ';')
{
    // Cells are joined by the unit separator and records by the record
    // separator, which no exported text holds.
    const std::string script = std::string("import csv,sys\n"
                                           "out=sys.stdout.buffer\n"
                                           "for r in csv.reader(open(sys.argv[1],encoding=sys.argv[2],newline=''),"
                                           "delimiter=sys.argv[3]):\n"
                                           "    out.write(('\\x1f'.join(r)+'\\x1e').encode('utf-8'))\n");
    std::vector<std::vector<std::string>> records;
    int code = 0;
    const std::string all = run_python(script, {file, encoding, std::string(1, separator)}, &code);
    EXPECT_EQ(code, 0) << python3 << " could not read " << file;
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t end = all.find('\x1e', at);
        const std::string record = all.substr(at, end - at);
        std::vector<std::string> cells;
        std::size_t c = 0;
        for (;;) {
            const std::size_t next = record.find('\x1f', c);
            cells.push_back(record.substr(c, next == std::string::npos ? std::string::npos : next - c));
            if (next == std::string::npos)
                break;
            c = next + 1;
        }
        records.push_back(cells);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return records;
}

// The cells of the file as Calc imports it with ";" between the fields,
// '"' around them and the Windows-1252 code page; work is a folder for
// Calc's profile and its output. Calc writes the cells again separated by
// tabs (no exported text holds one), quoting a cell that holds a quote.
inline std::vector<std::vector<std::string>> read_csv_with_calc(const std::string& file, const std::string& work)
{
    const std::string out = work + "/calc-out";
    std::vector<std::vector<std::string>> records;
    const std::string soffice = soffice_path();
    if (soffice.empty()) {
        ADD_FAILURE() << "LibreOffice is not installed (Debian package libreoffice-calc-nogui)";
        return records;
    }
    int code = 0;
    run_tool({soffice, "-env:UserInstallation=file://" + work + "/calc-profile", "--headless",
              "--infilter=CSV:59,34,1", "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76", "--outdir", out,
              file},
             &code);
    if (code != 0) {
        ADD_FAILURE() << "LibreOffice Calc could not convert " << file;
        return records;
    }
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const std::string all = read_file_bytes(out + "/" + name);
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (quoted) {
            if (c == '"' && i + 1 < all.size() && all[i + 1] == '"')
                cells.back() += all[++i];
            else if (c == '"')
                quoted = false;
            else
                cells.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\t') {
            cells.emplace_back();
        } else if (c == '\n') {
            records.push_back(cells);
            cells.assign(1, "");
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return records;
}

} // namespace test_support
