// libFuzzer target: any bytes as an import file (GOÄ, GOZ, HKP, ZE,
// ICD-10), read line by line as the imports read it (line ends, the old
// end-of-text mark, binary bytes, over-long lines), each line taken from
// the file's character set, split at ";" and its columns checked as the
// imports check whole numbers, amounts and dates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/exchange_text.h"
#include "app/prices/import_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qz4::import_file file;
    file.open_bytes(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (file.next(line) == qz4::import_file::outcome::line) {
        const std::vector<std::string> columns = qz4::import_columns(qz4::exchange_to_cp850(line, file.charset()));
        for (const std::string& column : columns) {
            long long value = 0;
            qz4::whole_number(column, 8, value);
            long long units = 0;
            qz4::comma_amount(column, 6, units);
            int date = 0;
            if (qz4::date_digits_valid(column, date) && (date < 10000101 || date > 99991231))
                __builtin_trap();
        }
    }
    return 0;
}
