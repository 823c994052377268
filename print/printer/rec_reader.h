#pragma once
// Reading the print recorder file (records in rec_write.h): line by line,
// a line ending at LF or CR (both dropped), at most rec_line_limit bytes of
// it kept and the rest of a longer line skipped; and the fields of a
// record, missing numbers reading as 0. Nothing here goes through the
// locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plat/backing.h"

namespace wolm {

constexpr std::size_t rec_line_limit = 2047;
// The largest value of a record's number: the largest colour (COLORREF).
// Beyond it no number of a recording means anything (a coordinate or size
// in twips, a count); a larger one reads as this bound, a smaller one as
// its negative, so that nothing computed from it overflows.
constexpr long long rec_number_limit = 0xFFFFFF;

class rec_reader {
public:
    rec_reader() = default;
    ~rec_reader();
    rec_reader(const rec_reader&) = delete;
    rec_reader& operator=(const rec_reader&) = delete;

    // Opens the file (program path) for reading: false when it cannot.
    bool open(const std::string& path);
    // The next line; false at the end of the file.
    bool next(std::string& line);
    // The file position where the line last read began.
    int64_t line_position() const { return line_start_; }

private:
    int fill();
    int fd_ = -1;
    char buffer_[4096];
    int fill_ = 0;
    int pos_ = 0;
    int64_t consumed_ = 0;  // file bytes before buffer_[0]
    int64_t line_start_ = 0;
    bool pending_cr_ = false;
};

// The fields of one record after its two-character tag.
class rec_fields {
public:
    explicit rec_fields(std::string_view line) : rest_(line.size() > 2 ? line.substr(2) : std::string_view()) {}
    long long number();   // blanks skipped; an optional sign and digits; none: 0;
                          // within +-rec_number_limit
    double decimal();     // the same with a decimal point
    char letter();        // blanks skipped; the next byte (' ' when none)
    // The bytes after exactly one further byte (the blank that ends the
    // last field), at most count of them and never past the line.
    std::string_view text(std::size_t count);
    // Everything after one further byte, to the end of the line.
    std::string_view rest();

private:
    void skip_blanks();
    std::string_view rest_;
};

// A "@Y" polygon (its fields in rec_write.h) read: the points in twips
// with the offsets added (unit values truncated to whole twips, as the
// printer takes them); at most rec_polygon_limit of them, never more than
// the record names or its line holds (a pair cut short by the line's end
// is none).
constexpr std::size_t rec_polygon_limit = 1024;
struct rec_polygon {
    plat::colour colour = 0;
    int fill = 0;
    int pen_width = 0;
    std::vector<std::pair<int, int>> points;  // x, y
};
rec_polygon rec_read_polygon(std::string_view line);

} // namespace wolm
