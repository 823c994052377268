#pragma once
// Counting the records the engine hands to the statements of the program's
// data files (START, READ, READ-NEXT, READ-PREVIOUS), so a test sees how
// much of a file an action reads, whatever the screen shows of it.
#include <array>

#include "db/db_file_ops.h"

namespace record_reads {

inline std::array<int, wolm::db_file_slots> reads{};

namespace detail {
inline wolm::db_file_ops_t kept{};

inline int start(int file, char* buffer, int k, const char* key, char* work)
{
    ++reads[static_cast<std::size_t>(file)];
    return kept.start[file](file, buffer, k, key, work);
}
inline int read(int mode, int file, char* buffer, int k, const char* key, char* work)
{
    ++reads[static_cast<std::size_t>(file)];
    return kept.read[file](mode, file, buffer, k, key, work);
}
inline int next(int file, char* buffer, int k, char* work)
{
    ++reads[static_cast<std::size_t>(file)];
    return kept.read_next[file](file, buffer, k, work);
}
inline int previous(int file, char* buffer, int k, char* work)
{
    ++reads[static_cast<std::size_t>(file)];
    return kept.read_previous[file](file, buffer, k, work);
}
} // namespace detail

// While it lives, every read of each file is counted in reads[file].
class counting {
public:
    counting()
    {
        reads.fill(0);
        detail::kept = wolm::db_file_ops;
        for (int f = 1; f < wolm::db_file_slots; ++f) {
            if (wolm::db_file_ops.start[f])
                wolm::db_file_ops.start[f] = detail::start;
            if (wolm::db_file_ops.read[f])
                wolm::db_file_ops.read[f] = detail::read;
            if (wolm::db_file_ops.read_next[f])
                wolm::db_file_ops.read_next[f] = detail::next;
            if (wolm::db_file_ops.read_previous[f])
                wolm::db_file_ops.read_previous[f] = detail::previous;
        }
    }
    ~counting() { wolm::db_file_ops = detail::kept; }
    counting(const counting&) = delete;
    counting& operator=(const counting&) = delete;
};

} // namespace record_reads
