#include "app/admin/csv_set_reader.h"

#include <algorithm>
#include <cstring>

#include "plat/file.h"
#include "runtime/busy_work.h"

namespace qz4 {

int csv_set_reader::open(const std::string& path)
{
    const int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return -h;
    std::string bytes;
    const int64_t size = plat::file_size(h);
    if (size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    const int err = plat::file_read_to_end(h, bytes);
    const int closed = plat::file_close(h);
    open_bytes(std::move(bytes));
    error_ = err;
    close_error_ = closed < 0 ? -closed : 0;
    return 0;
}

void csv_set_reader::open_bytes(std::string bytes)
{
    text_ = std::move(bytes);
    charset_ = exchange_charset_of(text_);
    at_ = exchange_bom_length(text_);
    error_ = close_error_ = 0;
    line_ = 1;
    record_line_ = 0;
}

bool csv_set_reader::binary_start() const
{
    const std::string_view text(text_);
    // A UTF-16 byte-order mark, either way round.
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))
        return true;
    // A NUL in the first line, or among the first bytes as the tools that
    // tell text from binary look (an image's NULs follow its first line).
    constexpr std::size_t sniffed = 8000;
    return text.substr(0, std::max(text.find('\n'), sniffed)).find('\0') != std::string_view::npos;
}

// The rest of a quoted value after its opening quote, up to and with the
// closing one.
csv_set_reader::outcome csv_set_reader::quoted(std::string& value)
{
    for (;;) {
        const std::size_t quote = text_.find('"', at_);
        if (quote == std::string::npos) {
            at_ = text_.size();
            return outcome::open_quote;
        }
        const std::string_view piece(text_.data() + at_, quote - at_);
        for (const char c : piece)
            line_ += c == '\n';
        value.append(piece);
        at_ = quote + 1;
        if (at_ >= text_.size() || text_[at_] != '"')
            return outcome::record;
        value += '"';
        ++at_;
    }
}

csv_set_reader::outcome csv_set_reader::next(std::vector<std::string>& values)
{
    // The values go into the caller's strings from the last record, so that
    // a file of many lines reuses their room instead of making new ones.
    std::size_t count = 0;
    auto next_value = [&]() -> std::string& {
        if (count == values.size())
            values.emplace_back();
        std::string& v = values[count++];
        v.clear();
        return v;
    };
    for (;;) {
        count = 0;
        record_line_ = line_;
        wolm::busy_tick();  // the windows repaint while a large set is read
        if (error_ != 0) {
            values.clear();
            return outcome::read_error;
        }
        if (at_ >= text_.size()) {
            values.clear();
            return outcome::end;
        }
        std::string* value = &next_value();
        std::size_t quoted_length = 0;  // leading bytes of value that came quoted
        bool field_start = true;
        bool quote_seen = false;
        for (;;) {
            if (at_ >= text_.size())
                break;
            // The plain bytes up to the next byte that means something.
            const char* begin = text_.data() + at_;
            const std::size_t plain = std::strcspn(begin, field_start ? ";\n\"" : ";\n");
            const std::size_t take = std::min(plain, text_.size() - at_);
            if (take > 0) {
                value->append(begin, take);
                at_ += take;
                field_start = false;
                continue;
            }
            const char c = text_[at_++];
            if (c == '\0') {
                // A NUL byte is kept as it stands (strcspn stops at it).
                *value += c;
                field_start = false;
            } else if (c == '\n') {
                ++line_;
                // A CR before the line end belongs to the end, not to the value.
                if (value->size() > quoted_length && value->back() == '\r')
                    value->pop_back();
                break;
            } else if (c == ';') {
                value = &next_value();
                quoted_length = 0;
                field_start = true;
            } else {
                quote_seen = true;
                const outcome o = quoted(*value);
                if (o != outcome::record) {
                    values.clear();
                    return o;
                }
                quoted_length = value->size();
                field_start = false;
            }
        }
        values.resize(count);
        // A line that holds nothing is no record.
        if (values.size() > 1 || !values[0].empty() || quote_seen)
            return outcome::record;
    }
}

} // namespace qz4
