#include "app/prices/import_file.h"

#include <algorithm>
#include <cstring>

#include "app/record_load_file.h"
#include "db/db_file_ops.h"
#include "plat/file.h"
#include "runtime/busy_work.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr std::size_t block_size = 64 * 1024;
constexpr char ctrl_z = 0x1A;
constexpr const char* utf8_bom = "\uFEFF";  // the byte-order mark as UTF-8
constexpr int progress_every = 100;

} // namespace

import_file::~import_file()
{
    if (handle_ >= 0)
        plat::file_close(handle_);
}

int import_file::open(const std::string& path)
{
    const int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return -h;
    handle_ = h;
    buffer_.resize(block_size);
    return 0;
}

// Reads the next block when everything read so far has been used; false
// at the end of the file or on a read error.
bool import_file::fill()
{
    if (at_ < filled_)
        return true;
    if (eof_ || handle_ < 0)
        return false;
    wolm::busy_tick();  // the windows repaint while a large file is read
    const int64_t n = plat::file_read(handle_, buffer_.data(), buffer_.size());
    if (n < 0) {
        error_ = static_cast<int>(-n);
        return false;
    }
    at_ = 0;
    filled_ = static_cast<std::size_t>(n);
    if (n == 0)
        eof_ = true;
    return n > 0;
}

import_file::outcome import_file::next(std::string& line)
{
    line.clear();
    if (error_ != 0)
        return outcome::read_error;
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
    eof_ = true;
    if (line.empty())
        return outcome::end;
    return finish_line(line);
}

std::vector<std::string> import_columns(const std::string& line)
{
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

void show_import_fault(const std::string& name, const import_fault& fault)
{
    if (fault.whole_file) {
        wolm::msg_emit(wolm::msg_wait, fault.text.c_str());
        return;
    }
    const std::string text = "Fehler in Zeile " + std::to_string(fault.line) + " der Datei <" + name + ">: " +
                             fault.text + "\r\nEs wurde nichts eingelesen!";
    wolm::msg_emit(wolm::msg_wait, text.c_str());
}

bool read_import_file(const std::string& name,
                      const std::function<bool(int line, const std::string& text, import_fault& fault)>& take)
{
    import_file file;
    if (const int err = file.open(name)) {
        const std::string text = "Fehler beim Öffnen der Datei "_cp850 + name + " " + std::to_string(2000 + err) +
                                 " 0, Text" + plat::error_text(err);
        wolm::msg_emit(wolm::msg_wait, text.c_str());
        return false;
    }
    std::string line;
    for (;;) {
        import_fault fault;
        switch (file.next(line)) {
        case import_file::outcome::end:
            return true;
        case import_file::outcome::line:
            if (take(file.line_number(), line, fault))
                continue;
            break;
        case import_file::outcome::too_long:
            fault = {file.line_number(), "Zeile länger als 64 KiB"_cp850};
            break;
        case import_file::outcome::not_text:
            fault = {file.line_number(), "keine Textdatei (Binärzeichen)"_cp850};
            break;
        case import_file::outcome::read_error: {
            const std::string text = "Fehler beim Lesen der Datei " + name + " " + std::to_string(2000 + file.error());
            wolm::msg_emit(wolm::msg_wait, text.c_str());
            return false;
        }
        }
        if (fault.line == 0)
            fault.line = file.line_number();
        show_import_fault(name, fault);
        return false;
    }
}

void show_import_progress(const char* prefix, int n, bool last)
{
    if (!last && n % progress_every != 1)
        return;
    const std::string text = prefix + std::to_string(n);
    wolm::msg_emit(wolm::msg_line, text.c_str());
    wolm::__key_inkey();
}

void show_load_failure(int result, const record_load_file& records, const char* tag, bool nothing_read)
{
    std::string text;
    if (result == -4)
        text = std::string("Die Datei <") + tag + "> ist in einem anderen Programm geöffnet!"_cp850;
    else if (result == -6)
        text = "Fehler " + std::to_string(2000 + records.error()) + ", 0 bei write <" + tag + ">!";
    else
        text = "Fehler " + std::to_string(wolm::status_pair.code) + ", " + std::to_string(wolm::status_pair.sub_code) +
               " bei write <" + tag + ">!";
    if (nothing_read)
        text += "\r\nEs wurde nichts eingelesen!";
    wolm::msg_emit(wolm::msg_wait, text.c_str());
}

bulk_insert_scope::bulk_insert_scope() { wolm::commit_each_change = 0; }
bulk_insert_scope::~bulk_insert_scope() { wolm::commit_each_change = 1; }

bool whole_number(const std::string& text, int digits, long long& value)
{
    const std::size_t first = text.find_first_not_of(' ');
    value = 0;
    if (first == std::string::npos)
        return true;
    const std::size_t last = text.find_last_not_of(' ');
    const std::string d = text.substr(first, last - first + 1);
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
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) || whole.size() > 12)
        return false;
    for (char c : whole)
        units = units * 10 + (c - '0');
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
    if (first == std::string::npos || !whole_number(text, 8, value) ||
        text.find_last_not_of(' ') - first + 1 != 8)
        return false;
    const int y = static_cast<int>(value / 10000), m = static_cast<int>(value / 100 % 100),
              d = static_cast<int>(value % 100);
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1000 || m < 1 || m > 12 || d < 1 || d > days[m - 1] + (m == 2 && leap ? 1 : 0))
        return false;
    date = static_cast<int>(value);
    return true;
}

} // namespace qz4
