/*
 * Translates between CR LF text on a file handle and LF text in memory. Reading works in place in
 * the caller's buffer, and text_read_state carries a byte read ahead, and the fact that the text
 * has ended, into the next call. Writing keeps no state: it builds the whole translated block
 * first and hands it to file_write in one call.
 */
#include "plat/text_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "plat/file.h"

namespace plat {

namespace {
constexpr char ctrl_z = 0x1A;
}

int64_t text_read(int handle, char* buffer, std::size_t n, text_read_state& state)
{
    if (state.ctrl_z || n == 0)
        return 0;

    // Raw bytes go into the caller's buffer, the translation happens in
    // place (it never produces more bytes than it consumes).
    std::size_t raw = 0;
    // The byte read ahead takes the first of the n places, so with n = 1 nothing more is read
    // here.
    if (state.pushback >= 0) {
        buffer[raw++] = static_cast<char>(state.pushback);
        state.pushback = -1;
    }
    if (raw < n) {
        int64_t got = file_read(handle, buffer + raw, n - raw);
        if (got < 0)
            return got;
        raw += static_cast<std::size_t>(got);
    }

    std::size_t out = 0;
    for (std::size_t i = 0; i < raw; ++i) {
        char c = buffer[i];
        if (c == ctrl_z) {
            state.ctrl_z = true;
            break;
        }
        if (c == '\r') {
            if (i + 1 < raw) {
                if (buffer[i + 1] == '\n')
                    continue;  // the LF that follows is the line end
            } else {
                // The block ends in CR, so only the next byte tells whether this is a line end.
                // With n = 3, "ab\r\n" gives "ab\n" from four bytes read.
                char next = 0;
                int64_t got = file_read(handle, &next, 1);
                if (got < 0)
                    return got;
                if (got == 1 && next == '\n') {
                    buffer[out++] = '\n';
                    break;
                }
                // The unsigned cast keeps byte 0xFF as 255; as -1 it would mean that no byte
                // waits.
                if (got == 1)
                    state.pushback = static_cast<unsigned char>(next);
            }
        }
        buffer[out++] = c;
    }
    return static_cast<int64_t>(out);
}

int64_t text_write(int handle, const char* text, std::size_t n)
{
    std::string translated;
    translated.reserve(n + n / 16);
    const char* p = text;
    const char* const end = text + n;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lf == nullptr) {
            translated.append(p, static_cast<std::size_t>(end - p));
            break;
        }
        translated.append(p, static_cast<std::size_t>(lf - p));
        translated.append("\r\n", 2);
        p = lf + 1;
    }
    int64_t put = file_write(handle, translated.data(), translated.size());
    if (put < 0)
        return put;
    if (static_cast<std::size_t>(put) < translated.size())
        return -ENOSPC;
    // Counts the caller's bytes, not those written: "a\nb" puts four bytes in the file and returns
    // 3.
    return static_cast<int64_t>(n);
}

} // namespace plat
