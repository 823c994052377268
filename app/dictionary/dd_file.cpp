/*
 * Picks one of two constant arrays by file number and rebases the index, so 16 gives
 * dd_files_16_31[0].
 */
#include "app/dictionary/dd_layouts.h"

namespace qz4 {

extern const dd_file_row dd_files_01_15[15];
extern const dd_file_row dd_files_16_31[16];

const dd_file_row* dd_file(int n)
{
    if (n >= 1 && n <= 15)
        return &dd_files_01_15[n - 1];
    if (n >= 16 && n <= dd_file_count)
        return &dd_files_16_31[n - 16];
    return nullptr;
}

} // namespace qz4
