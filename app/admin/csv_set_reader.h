#pragma once
// Reading a CSV file of a backup set record by record (the format is in
// backup_set.h): values separated by ";", records ended by LF or CR LF,
// a value that begins with a double quote runs to the closing quote, with
// "" standing for one quote inside, and may span lines. The file is read
// whole when it is opened; its character set is told by exchange_text.h
// (a UTF-8 byte-order mark is passed over). Values are handed out as their
// bytes stand in the file; lines that hold nothing are passed over.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/exchange_text.h"

namespace qz4 {

class csv_set_reader {
public:
    enum class outcome {
        record,      // values holds the next record
        end,         // no record is left
        open_quote,  // the file ends inside a quoted value
        read_error,  // reading failed (error() tells the system error number)
    };

    // Opens and reads the file (program path): 0, or the system error
    // number of the open. A read that fails shows as read_error at the
    // first next().
    int open(const std::string& path);
    // Takes the bytes of a file (no file is read).
    void open_bytes(std::string bytes);
    outcome next(std::vector<std::string>& values);
    // 0, or the system error number of the close after the reading.
    int close() const { return close_error_; }

    int error() const { return error_; }
    exchange_charset charset() const { return charset_; }
    // Whether the file is no text file: it begins with the byte-order mark
    // of UTF-16, or its first line or its first 8000 bytes hold a NUL byte.
    bool binary_start() const;
    // The line at which the record last read (or the open quote) began,
    // from 1.
    int line() const { return record_line_; }

private:
    outcome quoted(std::string& value);

    std::string text_;
    std::size_t at_ = 0;
    exchange_charset charset_ = exchange_charset::windows_1252;
    int error_ = 0;
    int close_error_ = 0;
    int line_ = 1;
    int record_line_ = 0;
};

} // namespace qz4
