#pragma once
// Program paths to native paths.
//
// Stored data and settings hold paths in their Windows form: code page
// 850, "\" as separator, sometimes a drive letter. native_path() turns such
// a path into a UTF-8 path of this system: "\" becomes "/", and a leading
// "X:" is replaced by the folder mapped to drive X (see set_drive_folder),
// or dropped when no folder is mapped.
#include <string>

namespace plat {

std::string native_path(const std::string& program_path);

// The path as this system writes it ("/" between folders, the drive's
// folder in place of its letter), in code page 850, for the program's
// messages.
std::string shown_path(const std::string& program_path);

// Maps drive letter (A-Z, either case) to a native folder; an empty folder
// removes the mapping.
void set_drive_folder(char drive, const std::string& folder);

// A file named by a program written for a file system that ignores case:
// program_path when a file of that name exists; else program_path with its
// last part replaced by the name of the first file of its folder that
// differs from it only in case (a-z and the code page 850 umlauts ä ö ü);
// else program_path unchanged.
std::string match_file_case(const std::string& program_path);

} // namespace plat
