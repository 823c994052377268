#pragma once
// The application's one user-defined function: whether a folder exists.
namespace qz4 {

// 1 when the listing of the folder (trailing blanks of path cut, a
// separator added when missing, every entry with "." and "..") is not
// blank, so 1 exactly when the folder exists, an empty one included; 0
// otherwise. path is program text (code page 850).
int app_path_exists(const char* path);

} // namespace qz4
