#pragma once
// Text-mode reading and writing on file handles (plat/file.h).
//
// Text files of the program have CR LF line ends and may end with a Ctrl-Z
// byte, as on the system the files come from. Reading in text mode turns
// every CR LF pair into one LF (a CR not followed by LF is kept) and stops
// at the first Ctrl-Z (0x1A); writing in text mode turns every LF into
// CR LF, so files written here keep that format for their other readers.
#include <cstddef>
#include <cstdint>

namespace plat {

// What text_read carries from one call to the next on the same handle.
// Start each handle with a fresh state; do not read the handle by other
// means in between.
struct text_read_state {
    int pushback = -1;      // a byte read ahead after a final CR, or -1
    bool ctrl_z = false;    // a Ctrl-Z was met: the text has ended
};

// Reads up to n bytes of text into buffer from the handle's current
// position. Result: the number of text bytes stored, at least 1 unless the
// text has ended (end of file or Ctrl-Z), then 0; or -errno on a read error.
// A CR that ends a block is completed by reading one byte ahead.
int64_t text_read(int handle, char* buffer, std::size_t n, text_read_state& state);

// Writes the n bytes of text at the handle's current position, each LF as
// CR LF. Result: n when everything was written; -errno on a failed write
// (some bytes may have been written), -ENOSPC when the file took fewer
// bytes without an error.
int64_t text_write(int handle, const char* text, std::size_t n);

} // namespace plat
