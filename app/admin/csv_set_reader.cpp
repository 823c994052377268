#include "app/admin/csv_set_reader.h"

#include "plat/file.h"
#include "runtime/busy_work.h"

namespace qz4 {

namespace {

constexpr std::size_t read_size = 64 * 1024;

} // namespace

csv_set_reader::~csv_set_reader() { close(); }

int csv_set_reader::open(const std::string& path)
{
    close();
    const int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return -h;
    handle_ = h;
    buffer_.resize(read_size);
    at_ = filled_ = 0;
    error_ = 0;
    line_ = 1;
    record_line_ = 0;
    return 0;
}

int csv_set_reader::close()
{
    if (handle_ < 0)
        return 0;
    const int r = plat::file_close(handle_);
    handle_ = -1;
    return r < 0 ? -r : 0;
}

int csv_set_reader::peek()
{
    if (at_ == filled_) {
        if (handle_ < 0 || error_ != 0)
            return failed;
        wolm::busy_tick();  // the windows repaint while a large set is read
        const int64_t n = plat::file_read(handle_, buffer_.data(), buffer_.size());
        if (n < 0) {
            error_ = static_cast<int>(-n);
            return failed;
        }
        at_ = 0;
        filled_ = static_cast<std::size_t>(n);
        if (n == 0)
            return at_end;
    }
    return static_cast<unsigned char>(buffer_[at_]);
}

int csv_set_reader::get()
{
    const int c = peek();
    if (c >= 0) {
        ++at_;
        if (c == '\n')
            ++line_;
    }
    return c;
}

// The rest of a quoted value after its opening quote, up to and with the
// closing one.
csv_set_reader::outcome csv_set_reader::quoted(std::string& value)
{
    for (;;) {
        const int c = get();
        if (c == failed)
            return outcome::read_error;
        if (c == at_end)
            return outcome::open_quote;
        if (c != '"') {
            value += static_cast<char>(c);
            continue;
        }
        const int after = peek();
        if (after == failed)
            return outcome::read_error;
        if (after != '"')
            return outcome::record;
        get();
        value += '"';
    }
}

csv_set_reader::outcome csv_set_reader::next(std::vector<std::string>& values)
{
    for (;;) {
        values.clear();
        record_line_ = line_;
        int c = peek();
        if (c == failed)
            return outcome::read_error;
        if (c == at_end)
            return outcome::end;
        std::string value;
        std::size_t quoted_length = 0;  // leading bytes of value that came quoted
        bool field_start = true;
        bool quote_seen = false;
        for (;;) {
            c = get();
            if (c == failed)
                return outcome::read_error;
            if (c == at_end || c == '\n') {
                // A CR before the line end belongs to the end, not to the value.
                if (c == '\n' && value.size() > quoted_length && value.back() == '\r')
                    value.pop_back();
                values.push_back(value);
                break;
            }
            if (c == ';') {
                values.push_back(value);
                value.clear();
                quoted_length = 0;
                field_start = true;
            } else if (c == '"' && field_start) {
                quote_seen = true;
                const outcome o = quoted(value);
                if (o != outcome::record)
                    return o;
                quoted_length = value.size();
                field_start = false;
            } else {
                // Bytes after a closing quote are kept as they stand.
                value += static_cast<char>(c);
                field_start = false;
            }
        }
        // A line that holds nothing is no record.
        if (values.size() > 1 || !values[0].empty() || quote_seen)
            return outcome::record;
    }
}

} // namespace qz4
