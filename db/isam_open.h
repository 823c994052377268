#pragma once
// Creating, opening and closing a file set: the data file, its index and
// its definition file, beside each other (names in isam_file_names.h, the
// compiled key description in isam_key_description.h).
#include <string>

#include "plat/file_share.h"

namespace wolm {

struct isam_open_args {
    int sharing = 0;            // 0 exclusive, 1 shared, 2 exclusive for a rebuild
    int key_count = 0;
    int program_file = 0;
    int page_size = 0;          // create only
    const char* name = "";      // directory + base name
    const char* key_desc = "";  // compiled key description ("" at open: take the stored one)
    const char* key_flags = ""; // 21 letters, or anything else to keep the stored flags
    int access = 1;             // 0 read-only, 1 read/write
    int dbase = 0;
    int rebuild = 0;            // open: rebuild data and index from the records first (reorganise)
    const char* load_from = ""; // with rebuild: take the records from this record file instead
                                // (reorg_run.h, reorg_load)
};

// Command 'C': creates the three files (definition counter 0, a dBASE
// header from the field table or own-layout record 1, an empty index) and
// leaves the file not open. 0, or -1 with the status (1041/909, 1042/905,
// 1071/901, 1071/906, 1071/errno, 1072/errno, 1904/errno).
int __isam_create(const isam_open_args& args);

// Command 'O' for the current file number. 0, or -1 with the status
// (1071/901, 904, 907, 908, 912, 914, 915, 916, 918, 920, 925, 1071/errno,
// 1903/errno).
int __isam_open(const isam_open_args& args);

// Opens the data and index files of the current file (at 'O' for shared
// files, at the first command otherwise) and reserves the user slot.
// 0, or -1 with the status (the name is cleared).
int __isam_open_data();

// Opens a data or index file of the set with a sharing request. The handle,
// or -1 with the status: 1071/907 when another program holds the file for
// itself (a rebuild or an exclusive use), else 1071 and the system's error
// number (a file whose permissions refuse this program keeps 1071/13).
int isam_open_set_file(const std::string& path, unsigned flags, plat::share_mode share);

// Command 'K' (mode 0). 0, or -1 with the status.
int __isam_close(int mode);

} // namespace wolm
