/*
 * Turns the bytes of an import file into checked lines and values. The whole file is loaded into
 * one buffer and its character set settled; next() then walks the buffer by position, handing out
 * one line per call until the end or a refusal. The free functions work on such a line: it is
 * split into columns, and these are tested for presence, length, whole numbers, amounts and dates.
 * They keep no state and report by false, some with a filled-in fault.
 */
#include "app/prices/import_file.h"

#include <algorithm>
#include <cstring>

#include "app/dictionary/field_text_fit.h"
#include "plat/file.h"
#include "runtime/busy_work.h"

namespace qz4 {

namespace {

constexpr char ctrl_z = 0x1A;
constexpr const char* utf8_bom = "\uFEFF";  // the byte-order mark as UTF-8

// "Spalte n (caption)", or "Spalte n" without a caption.
std::string column_named(int n, const char* caption)
{
    return "Spalte " + std::to_string(n) + (caption ? std::string(" (") + caption + ")" : std::string());
}

} // namespace

int import_file::open(const std::string& path)
{
    // A negative handle carries the error number with its sign turned, so the caller gets it
    // positive.
    const int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return -h;
    // The whole file is read at once: its character set is the whole
    // file's matter.
    std::string bytes;
    const int err = plat::file_read_to_end(h, bytes);
    plat::file_close(h);
    open_bytes(bytes);
    // Set only after open_bytes, which clears error_; the other way round a failed read would pass
    // for a short file. The open itself still counts as successful, and next() reports the error.
    error_ = err;
    return 0;
}

void import_file::open_bytes(const std::string& bytes)
{
    buffer_.assign(bytes.begin(), bytes.end());
    at_ = 0;
    filled_ = buffer_.size();
    error_ = 0;
    line_number_ = 0;
    charset_ = exchange_charset_of(std::string_view(buffer_.data(), buffer_.size()));
}

// Whether bytes are left (the file was read whole when it was opened).
bool import_file::fill() { return at_ < filled_; }

import_file::outcome import_file::next(std::string& line)
{
    line.clear();
    wolm::busy_tick();  // the windows repaint while a large file is read
    if (error_ != 0)
        return outcome::read_error;
    // Tells a last line without LF from the plain end: "a LF b" gives two lines, "a LF" only one,
    // with no empty line after it.
    bool started = false;
    for (;;) {
        if (!fill()) {
            if (error_ != 0)
                return outcome::read_error;
            if (!started)
                return outcome::end;
            return finish_line(line);
        }
        started = true;
        const char* begin = buffer_.data() + at_;
        const std::size_t available = filled_ - at_;
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        const std::size_t take = lf ? static_cast<std::size_t>(lf - begin) : available;
        // Looks only at the bytes up to the next LF, so the refusal carries the number of the line
        // holding the NUL. at_ stays where it is, and the reading is meant to stop here.
        if (std::memchr(begin, '\0', take)) {
            ++line_number_;
            return outcome::not_text;
        }
        if (const char* z = static_cast<const char*>(std::memchr(begin, ctrl_z, take))) {
            line.append(begin, static_cast<std::size_t>(z - begin));
            at_ += static_cast<std::size_t>(z - begin);
            return end_of_text(line);
        }
        line.append(begin, take);
        at_ += take;
        // One byte above the limit is let through because the CR is still attached; finish_line
        // drops it and then applies the exact limit.
        if (line.size() > import_line_max + 1) {
            ++line_number_;
            return outcome::too_long;
        }
        if (lf) {
            ++at_;
            return finish_line(line);
        }
    }
}

// The line ends (at its LF or at the end of the file): its CR goes, and
// the first line loses a UTF-8 byte-order mark.
import_file::outcome import_file::finish_line(std::string& line)
{
    // Each line is counted once, here or at the place that refuses it; reaching the end counts
    // nothing.
    ++line_number_;
    if (line_number_ == 1 && line.rfind(utf8_bom, 0) == 0)
        line.erase(0, std::strlen(utf8_bom));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() > import_line_max ? outcome::too_long : outcome::line;
}

// A Ctrl-Z at at_: the text ends there when only Ctrl-Z bytes follow it;
// anything else after it makes the file no text file. The line before the
// mark is the last one, unless it is empty.
import_file::outcome import_file::end_of_text(std::string& line)
{
    for (;;) {
        while (at_ < filled_ && buffer_[at_] == ctrl_z)
            ++at_;
        if (at_ < filled_) {
            ++line_number_;
            return outcome::not_text;
        }
        if (!fill())
            break;
    }
    if (error_ != 0)
        return outcome::read_error;
    // After a last line "abc" and its Ctrl-Z, "abc" is handed out first; the following call finds
    // no bytes left and returns end.
    if (line.empty())
        return outcome::end;
    return finish_line(line);
}

std::vector<std::string> import_columns(const std::string& line)
{
    // Empty columns are kept so that later ones hold their numbers: "a;;b;" gives "a", "", "b" and
    // "". Quotes have no special meaning, and an empty line is one empty column.
    std::vector<std::string> columns;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = line.find(';', at);
        columns.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return columns;
        at = end + 1;
    }
}

std::string import_column(const std::vector<std::string>& columns, int n)
{
    return n >= 1 && static_cast<std::size_t>(n) <= columns.size() ? columns[static_cast<std::size_t>(n) - 1]
                                                                   : std::string();
}

bool import_value_present(const std::vector<std::string>& columns, int n, const char* caption, int line,
                          import_fault& fault, bool may_be_blank)
{
    const std::string column = column_named(n, caption);
    // This test must come first, as the blank test below indexes the column. n has to be at least
    // 1; unlike import_column, nothing here checks that.
    if (static_cast<std::size_t>(n) > columns.size()) {
        fault = {line, column + " fehlt"};
        return false;
    }
    if (!may_be_blank && columns[static_cast<std::size_t>(n) - 1].find_first_not_of(' ') == std::string::npos) {
        fault = {line, column + " ist leer"};
        return false;
    }
    return true;
}

bool import_text_fits(const std::string& text, int n, const char* caption, int file, int field, int line,
                      import_fault& fault)
{
    const std::string too_long = field_text_too_long(file, field, text);
    if (too_long.empty())
        return true;
    fault = {line, column_named(n, caption) + ": " + too_long};
    return false;
}

bool whole_number(const std::string& text, int digits, long long& value)
{
    const std::size_t first = text.find_first_not_of(' ');
    value = 0;
    if (first == std::string::npos)
        return true;
    const std::size_t last = text.find_last_not_of(' ');
    const std::string d = text.substr(first, last - first + 1);
    // Leading zeros count as digits, so "007" fails with digits 2. A blank inside the number fails
    // as well, and value is then still 0. digits should stay at 18 or below to fit long long.
    if (d.size() > static_cast<std::size_t>(digits) ||
        !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    for (char c : d)
        value = value * 10 + (c - '0');
    return true;
}

bool comma_amount(const std::string& text, int decimals, long long& units)
{
    units = 0;
    std::string t;
    for (char c : text)
        if (c != '.' && c != ' ')
            t += c;
    if (t.empty())
        return true;
    bool negative = false;
    std::size_t at = 0;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        at = 1;
    }
    const std::size_t comma = t.find(',', at);
    const std::string whole = t.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const std::string fraction = comma == std::string::npos ? std::string() : t.substr(comma + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A sign or comma alone is no amount, and a second comma lands in fraction and fails the digit
    // test. Twelve whole digits leave room for six decimals in long long.
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) || whole.size() > 12)
        return false;
    for (char c : whole)
        units = units * 10 + (c - '0');
    // Missing decimals are filled with zeros and surplus ones dropped without rounding: with
    // decimals 2, "1.234,56" gives 123456, "1,5" gives 150 and "1,239" gives 123.
    for (int i = 0; i < decimals; ++i)
        units = units * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[static_cast<std::size_t>(i)] - '0' : 0);
    if (negative)
        units = -units;
    return true;
}

bool date_digits_valid(const std::string& text, int& date)
{
    long long value = 0;
    date = 0;
    const std::size_t first = text.find_first_not_of(' ');
    // whole_number also accepts blank text and fewer digits, so the length without outer blanks
    // must be exactly 8.
    if (first == std::string::npos || !whole_number(text, 8, value) ||
        text.find_last_not_of(' ') - first + 1 != 8)
        return false;
    const int y = static_cast<int>(value / 10000), m = static_cast<int>(value / 100 % 100),
              d = static_cast<int>(value % 100);
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes days. 20240229 splits into 2024, 2 and 29 and passes
    // as a leap day; 19000229 fails, since 1900 is divisible by 100 but not by 400. date stays 0
    // on refusal.
    if (y < 1000 || m < 1 || m > 12 || d < 1 || d > days[m - 1] + (m == 2 && leap ? 1 : 0))
        return false;
    date = static_cast<int>(value);
    return true;
}

} // namespace qz4
