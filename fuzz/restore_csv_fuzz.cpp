// libFuzzer target: any bytes as a CSV file of a backup set, read record by
// record as the restore reads it, each value taken from the file's
// character set and checked as a number and as a date of a field; a value
// taken must come out in the field's stored form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/admin/csv_set_reader.h"
#include "app/admin/restore_values.h"
#include "app/frame/exchange_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qz4::csv_set_reader csv;
    csv.open_bytes(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> values;
    while (csv.next(values) == qz4::csv_set_reader::outcome::record)
        for (const std::string& value : values) {
            const std::string text = qz4::exchange_to_cp850(value, csv.charset());
            std::string digits;
            if (qz4::restore_number(text, 10, 2, digits).empty() && digits.size() != 10)
                __builtin_trap();
            if (qz4::restore_date(text, digits).empty() && digits.size() != 8)
                __builtin_trap();
        }
    return 0;
}
