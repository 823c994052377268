#pragma once
// Where settings files are looked for on this system, besides the paths the
// program names itself.
//
// A bare file name such as "wolmini.ini" (no folder, no drive) meant a file
// in the system's own settings folder. On Linux that is the user's
// configuration folder: $XDG_CONFIG_HOME/vestrana, or ~/.config/vestrana
// when the variable is unset or not an absolute path (as the XDG base
// directory rules ask). It is per user, as a bootstrap file that tells the
// program where its settings live should be.
#include <string>

namespace plat {

// Native (UTF-8) path of the folder that holds bare-named settings files.
// The folder may not exist yet.
std::string profile_bare_name_folder();

// Native (UTF-8) path of the user's cache folder for this program: files
// that only save work and may be lost at any time. $XDG_CACHE_HOME/vestrana,
// or ~/.cache/vestrana when the variable is unset or not an absolute path;
// "" when there is no home folder. The folder may not exist yet.
std::string user_cache_folder();

// The value of an environment variable as program text (code page 850);
// empty when the variable is unset.
std::string profile_environment(const std::string& name);

} // namespace plat
