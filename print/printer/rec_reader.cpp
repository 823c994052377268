#include "print/printer/rec_reader.h"

#include <charconv>

#include "plat/file.h"

namespace wolm {

rec_reader::~rec_reader()
{
    if (fd_ >= 0)
        plat::file_close(fd_);
}

bool rec_reader::open(const std::string& path)
{
    fd_ = plat::file_open(path, plat::open_read);
    return fd_ >= 0;
}

int rec_reader::fill()
{
    consumed_ += fill_;
    const int64_t got = plat::file_read(fd_, buffer_, sizeof buffer_);
    fill_ = got > 0 ? static_cast<int>(got) : 0;
    pos_ = 0;
    return fill_;
}

bool rec_reader::next(std::string& line)
{
    line.clear();
    if (fd_ < 0)
        return false;
    bool any = false;
    for (;;) {
        if (pos_ >= fill_ && fill() == 0)
            return any;
        const char c = buffer_[pos_];
        // CR LF is one line end.
        if (pending_cr_) {
            pending_cr_ = false;
            if (c == '\n') {
                ++pos_;
                continue;
            }
        }
        if (!any)
            line_start_ = consumed_ + pos_;
        ++pos_;
        any = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            pending_cr_ = true;
            return true;
        }
        if (line.size() < rec_line_limit)
            line += c;
    }
}

void rec_fields::skip_blanks()
{
    while (!rest_.empty() && rest_.front() == ' ')
        rest_.remove_prefix(1);
}

long long rec_fields::number()
{
    skip_blanks();
    long long v = 0;
    const char* first = rest_.data();
    const char* last = rest_.data() + rest_.size();
    if (first != last && *first == '+')
        ++first;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc())
        return 0;
    rest_.remove_prefix(static_cast<std::size_t>(r.ptr - rest_.data()));
    return v;
}

double rec_fields::decimal()
{
    skip_blanks();
    double v = 0;
    const auto r = std::from_chars(rest_.data(), rest_.data() + rest_.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return 0;
    rest_.remove_prefix(static_cast<std::size_t>(r.ptr - rest_.data()));
    return v;
}

char rec_fields::letter()
{
    skip_blanks();
    if (rest_.empty())
        return ' ';
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
}

std::string_view rec_fields::text(std::size_t count)
{
    std::string_view t = rest();
    return t.substr(0, count);
}

std::string_view rec_fields::rest()
{
    return rest_.empty() ? std::string_view() : rest_.substr(1);
}

} // namespace wolm
