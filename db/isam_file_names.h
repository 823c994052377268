#pragma once
// Names and handles of the current file's set.
//
//   FILE        PROGRAM FILES   dBASE LAYOUT   OWN LAYOUT
//   data        .pgm            .dbf           (no extension)
//   index       .pgi            .i1            .i1
//   definition  .wlm            .wlm           .wlm
// The file's own name (the last part of the path) is lower-cased (code page
// 850) before an extension is added; the folders keep their names, as this
// system finds them by their exact names. The program-file flag takes
// precedence over the dBASE flag.
#include <string>

namespace wolm {

// Paths of the current file's data and index files (valid until the next call).
const char* isam_data_path();
const char* isam_index_path();

// Sets the current file's name (lower-cased file part) and its name for
// messages (the last path part as given).
void isam_set_name(const char* full);

bool isam_file_exists(const std::string& path);

// Closes the handle when open and sets it to -1.
void isam_close_handle(int* handle);

} // namespace wolm
