#pragma once
// A CSV export read back by a real peer: Python's csv module, with the
// file's code page and separator, each record's cells handed back in
// UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace test_support {

// The records of the file as Python's csv.reader splits them; script_path
// is where the reading script is written.
inline std::vector<std::vector<std::string>> read_csv_with_python(const std::string& file,
                                                                   const std::string& script_path,
                                                                   const char* encoding = "cp1252",
                                                                   char separator = ';')
{
    // Cells are joined by the unit separator and records by the record
    // separator, which no exported text holds.
    write_file_bytes(script_path, std::string("import csv,sys\n"
                                              "out=sys.stdout.buffer\n"
                                              "for r in csv.reader(open(sys.argv[1],encoding='") +
                                      encoding + "',newline=''),delimiter='" + separator +
                                      "'):\n"
                                      "    out.write(('\\x1f'.join(r)+'\\x1e').encode('utf-8'))\n");
    std::vector<std::vector<std::string>> records;
    FILE* p = popen(("python3 '" + script_path + "' '" + file + "'").c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "python3 could not be started";
        return records;
    }
    std::string all;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
        all.append(buffer, n);
    EXPECT_EQ(pclose(p), 0) << "python3 could not read " << file;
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

} // namespace test_support
