#pragma once
// Reading a CSV file of a backup set record by record (the format is in
// backup_set.h): values separated by ";", records ended by LF or CR LF,
// a value that begins with a double quote runs to the closing quote, with
// "" standing for one quote inside, and may span lines. Bytes are handed
// out as they stand in the file (Windows-1252); lines that hold nothing
// are passed over.
#include <cstddef>
#include <string>
#include <vector>

namespace qz4 {

class csv_set_reader {
public:
    enum class outcome {
        record,      // values holds the next record
        end,         // no record is left
        open_quote,  // the file ends inside a quoted value
        read_error,  // reading failed (error() tells the system error number)
    };

    csv_set_reader() = default;
    csv_set_reader(const csv_set_reader&) = delete;
    csv_set_reader& operator=(const csv_set_reader&) = delete;
    ~csv_set_reader();

    // Opens the file (program path) for reading: 0, or the system error
    // number.
    int open(const std::string& path);
    outcome next(std::vector<std::string>& values);
    // 0, or the system error number of the close (the file is closed
    // either way).
    int close();

    int error() const { return error_; }
    // The line at which the record last read (or the open quote) began,
    // from 1.
    int line() const { return record_line_; }

private:
    static constexpr int at_end = -1;
    static constexpr int failed = -2;
    int get();
    int peek();
    outcome quoted(std::string& value);

    int handle_ = -1;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    int error_ = 0;
    int line_ = 1;
    int record_line_ = 0;
};

} // namespace qz4
