#pragma once
#include <string>
// The program's configuration file: where it is, reading section "wolm" into
// the settings record (config_settings.h) and writing it back.
//
// Where the file is (found anew by every __ini_load):
//   1. the folder named by the environment variable WOLMINI (its first 240
//      characters), when it is set and not blank;
//   2. else the folder named by key "path" of section "wolm" in the
//      bootstrap file "wolmini.ini" (up to 126 characters), when not empty;
//      the bootstrap file lives in the user's configuration folder
//      ($XDG_CONFIG_HOME/vestrana or ~/.config/vestrana, see
//      plat/profile_places.h), this system's place for such files;
//   3. else the current folder.
// Trailing blanks are cut, a separator is added unless the folder ends with
// one, then the program name and ".ini" ("qz4.ini").
//
// Reading comes in two parts: part 1, the window part, before the main
// window exists; part 2, the look part, during the runtime initialisation.
// A key that is absent or empty leaves its setting as it is; numbers that
// are not numbers read as 0. Nothing is reported for a missing file.
#include "runtime/str_obj.h"

namespace wolm {

// Full path of the configuration file (program text), set by __ini_load.
constexpr int ini_path_size = 256;
extern char ini_config_path[ini_path_size];

// Name of the program whose settings these are; the file is this name plus
// ".ini". "qz4" for this application; a longer name than 32 characters is
// cut. name must not be null.
void ini_set_program_name(const char* name);

// What the window system knows about the main window when the settings are
// read or written. Without an installed query the main window counts as
// normal, its size as pixel_x by pixel_y, its grid as 80 columns by 24 rows.
struct ini_window_facts {
    int32_t state = 1;  // 0 minimised, 1 normal, 2 maximised
    int32_t outer_width = 0;
    int32_t outer_height = 0;
    int32_t columns = 80;
    int32_t rows = 24;
};
using ini_window_query_fn = void (*)(ini_window_facts* facts);
// Installs the query (null removes it); returns the previous one.
ini_window_query_fn ini_set_window_query(ini_window_query_fn query);
// The facts as the installed query gives them, or the defaults above.
ini_window_facts ini_window_now();

// Locates the file and reads the keys of part 1 or 2 into ini_settings. 1.
// Part 1 also converts an old-scale gr_fontwidth (file without "version")
// and writes the converted value and the version to the file at once, so
// the conversion is done once only.
int __ini_load(int part);

// Writes every key of section "wolm" in one atomic rewrite to the file the
// last __ini_load located (located now when none was loaded yet). 1, or 0 when the file could not be read or written (the file is
// then unchanged).
int __ini_save();

// Copies ini_config_path into v and sets its length. v must have a capacity
// of at least 255 characters (a smaller one gets the path cut to it). 1.
int __ini_path(str_obj* v);

// Finds the configuration path as __ini_load does and stores it in
// ini_config_path, without reading any key. 1.
int ini_locate();
// When the folder that WOLMINI or wolmini.ini names for the configuration
// file is missing or cannot be written (the settings would be lost at the
// end), the message that says so; else empty.
std::string ini_folder_problem();

} // namespace wolm
