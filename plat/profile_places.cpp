/*
 * Builds the per-user folder paths from environment variables, with the home folder as the base
 * when these give no absolute path, and reads single variables as program text.
 */
#include "plat/profile_places.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "plat/codepage.h"

namespace plat {

namespace {

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Reached when HOME is unset or empty. The user database may have no entry or no folder, and
    // the result is then an empty string.
    struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

} // namespace

std::string profile_bare_name_folder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : home_folder() + "/.config";
    return base + "/vestrana";
}

std::string user_cache_folder()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/vestrana";
    const std::string home = home_folder();
    return home.empty() ? std::string() : home + "/.cache/vestrana";
}

std::string profile_environment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? utf8_to_cp850(value) : "";
}

} // namespace plat
