/*
 * Cuts a recording into lines through a 4096-byte buffer and takes the fields of one line off its
 * front. next() hands over a line without its end and calls fill() when the buffer is used up;
 * whether a CR ended the last line carries over to the next call. The field readers work on a view
 * of the line, so that string must stay unchanged meanwhile, and the calls must follow the
 * record's field order. rec_read_polygon() does this for a whole record and converts its point
 * list to twips.
 */
#include "print/printer/rec_reader.h"

#include <algorithm>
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
    // The buffer about to be overwritten counts as consumed, so consumed_ becomes the file offset
    // of the new buffer_[0]. A failed read leaves fill_ at 0, like the end of the file.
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
        // A last line without a line end is still handed over, as any is true by then; a file that
        // ends with a line end gives no extra empty line.
        if (pos_ >= fill_ && fill() == 0)
            return any;
        // CR LF is one line end.
        if (pending_cr_) {
            // The LF may lie in the next buffer, so a flag remembers the CR instead of a look one
            // byte ahead. For "AB" CR LF "CD" the second call drops the LF and line_start_ becomes
            // 4.
            pending_cr_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        if (!any)
            line_start_ = consumed_ + pos_;
        any = true;
        // The bytes up to the line's end (or the buffer's), kept to the limit.
        const char* start = buffer_ + pos_;
        const char* end = buffer_ + fill_;
        const char* p = start;
        while (p < end && *p != '\n' && *p != '\r')
            ++p;
        const std::size_t n = static_cast<std::size_t>(p - start);
        if (line.size() < rec_line_limit)
            line.append(start, std::min(n, rec_line_limit - line.size()));
        // Bytes beyond the limit are passed over too, so the next call starts at the following
        // line and not inside this one.
        pos_ += static_cast<int>(n);
        if (p < end) {
            ++pos_;
            pending_cr_ = *p == '\r';
            return true;
        }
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
    // from_chars takes a minus sign but no plus.
    if (first != last && *first == '+')
        ++first;
    const auto r = std::from_chars(first, last, v);
    // On overflow from_chars leaves v alone but sets r.ptr behind the digits: 99999999999999999999
    // gives 16777215 and is taken off whole. Without digits nothing is taken off, so the next call
    // meets the same byte.
    if (r.ec == std::errc::result_out_of_range)
        v = *rest_.data() == '-' ? -rec_number_limit : rec_number_limit;
    else if (r.ec != std::errc())
        return 0;
    rest_.remove_prefix(static_cast<std::size_t>(r.ptr - rest_.data()));
    return std::clamp<long long>(v, -rec_number_limit, rec_number_limit);
}

double rec_fields::decimal()
{
    skip_blanks();
    double v = 0;
    // The fixed format stops at an exponent: 1e3 reads as 1 and leaves "e3".
    const auto r = std::from_chars(rest_.data(), rest_.data() + rest_.size(), v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range)
        v = *rest_.data() == '-' ? -rec_number_limit : rec_number_limit;
    else if (r.ec != std::errc())
        return 0;
    rest_.remove_prefix(static_cast<std::size_t>(r.ptr - rest_.data()));
    return std::clamp<double>(v, -rec_number_limit, rec_number_limit);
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
    // One byte is dropped unseen, so a text's own leading blanks survive. rest_ itself does not
    // move.
    return rest_.empty() ? std::string_view() : rest_.substr(1);
}

namespace {

constexpr double number_limit = static_cast<double>(rec_number_limit);

double parse_decimal(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range)
        v = s.front() == '-' ? -number_limit : number_limit;
    return std::clamp(v, -number_limit, number_limit);
}

// One value of a polygon point in its unit, as whole twips (within the
// bound of a record's numbers).
int point_twips(int unit, double v, double cell)
{
    // Cells count from 1: value 3 with a cell of 120 gives (3 - 1) * 120 = 240. A millimetre is
    // 1440 / 25.4 twips, so 10 mm become 566.
    double twips = (v - 1) * cell;
    if (unit == 1)
        twips = v;
    else if (unit == 2)
        twips = v * 20;
    else if (unit == 3)
        twips = v * 56.69291338582678;
    // Bounded before the cast, since a double beyond int's range has no defined conversion.
    return static_cast<int>(std::clamp(twips, -number_limit, number_limit));
}

} // namespace

rec_polygon rec_read_polygon(std::string_view line)
{
    rec_fields f(line);
    rec_polygon p;
    const int unit = static_cast<int>(f.number());
    // Declarators are evaluated in order; the same reads as arguments of one call would not be.
    const int r = static_cast<int>(f.number()), g = static_cast<int>(f.number()), b = static_cast<int>(f.number());
    p.colour = plat::make_rgb(r & 0xFF, g & 0xFF, b & 0xFF);
    p.fill = static_cast<int>(f.number());
    p.pen_width = static_cast<int>(f.number());
    const long long count = f.number();
    const int x_off = static_cast<int>(f.number());
    const int y_off = static_cast<int>(f.number());
    const double cell_w = f.decimal();
    const double cell_h = f.decimal();
    std::string_view list = f.rest();
    while (!list.empty() && p.points.size() < rec_polygon_limit && static_cast<long long>(p.points.size()) < count) {
        const std::size_t end = list.find(';');
        const std::string_view pair = list.substr(0, end);
        const std::size_t comma = pair.find(',');
        if (comma == std::string_view::npos)
            break;  // a pair cut short (the line ended) is no point
        const double a = parse_decimal(pair.substr(0, comma));
        const double bx = parse_decimal(pair.substr(comma + 1));
        // The pair holds y first: "2,3" in cells of 100 by 240 gives x 200 and y 240, before the
        // offsets.
        p.points.emplace_back(point_twips(unit, bx, cell_w) + x_off, point_twips(unit, a, cell_h) + y_off);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return p;
}

} // namespace wolm
