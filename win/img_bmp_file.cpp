// Reading a ".BMP" file from disk for the parser of img_bmp_read.
#include <algorithm>
#include <vector>

#include "plat/file.h"
#include "win/img_bmp_read.h"
#include "win/util_cursor.h"

namespace wolm {

namespace {

// No readable picture is longer: headers, a full colour table and the
// largest rows the pixel limit allows.
constexpr std::int64_t longest_picture_file = 64 * 1024 + 4 * static_cast<std::int64_t>(dib_pixel_limit);

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    const int fd = plat::file_open(path, plat::open_read);
    if (fd < 0)
        return false;
    const std::int64_t size = plat::file_size(fd);
    bool ok = size > 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(std::min(size, longest_picture_file)));
        ok = plat::file_read_at(fd, bytes.data(), bytes.size(), 0) == static_cast<std::int64_t>(bytes.size());
    }
    plat::file_close(fd);
    return ok;
}

} // namespace

bool __img_read_bmp_file(const std::string& path, dib_block& out)
{
    out.clear();
    const int cursor = win_cursor_type;
    __win_set_cursor_shape(2);
    std::vector<std::uint8_t> bytes;
    const bool ok = read_file(path, bytes) && img_bmp_from_bytes(bytes.data(), bytes.size(), out);
    __win_set_cursor_shape(cursor);
    return ok;
}

} // namespace wolm
