// Where the program's configuration file is; see config_file.h.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "plat/fs_ops.h"
#include "plat/profile.h"
#include "plat/profile_places.h"
#include "runtime/config_file.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

namespace wolm {

char ini_config_path[ini_path_size];

namespace {

constexpr std::size_t folder_limit = 240;  // characters of a folder taken
constexpr int bootstrap_buffer = 127;      // "path" of wolmini.ini: up to 126 characters
char program_name[33] = "qz4";
// The folder named by WOLMINI or wolmini.ini, and which of them named it;
// empty when the current folder is taken.
std::string named_folder;
const char* named_by = "";

std::string cut_trailing_blanks(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A set but blank folder counts as not set: it would name the root folder.
std::string folder_from(const std::string& text)
{
    return cut_trailing_blanks(text.substr(0, folder_limit));
}

} // namespace

void ini_set_program_name(const char* name)
{
    std::strncpy(program_name, name, sizeof program_name - 1);
    program_name[sizeof program_name - 1] = 0;
}

int ini_locate()
{
    std::string folder = folder_from(plat::profile_environment("WOLMINI"));
    named_by = "WOLMINI";
    if (folder.empty()) {
        char path[bootstrap_buffer];
        plat::profile_get_string("wolmini.ini", "wolm", "path", "", path, sizeof path);
        folder = folder_from(path);
        named_by = "wolmini.ini";
    }
    named_folder = folder;
    if (folder.empty())
        folder = plat::current_dir();

    // A folder written the Linux way gets "/", one written the program's
    // way (or a drive letter alone) gets "\".
    char last = folder.empty() ? 0 : folder.back();
    if (last != '\\' && last != '/') {
        bool native = folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
        folder += native ? '/' : '\\';
    }
    std::string path = folder + cut_trailing_blanks(program_name) + ".ini";
    std::size_t n = std::min(path.size(), static_cast<std::size_t>(ini_path_size - 1));
    std::memcpy(ini_config_path, path.data(), n);
    ini_config_path[n] = 0;
    return 1;
}

std::string ini_folder_problem()
{
    if (named_folder.empty())
        return std::string();
    const int r = plat::folder_writable(named_folder);
    if (r == 0)
        return std::string();
    const char* what = r == -ENOENT || r == -ENOTDIR ? " fehlt" : " ist nicht beschreibbar";
    return std::string("Der Ordner ") + named_folder + " für die Einstellungsdatei (aus "_cp850 + named_by + ")" + what +
           ": die Einstellungen werden beim Beenden nicht gespeichert.";
}

int __ini_path(str_obj* v)
{
    int32_t n = static_cast<int32_t>(std::strlen(ini_config_path));
    if (n > v->capacity)
        n = v->capacity;
    std::memcpy(v->data, ini_config_path, static_cast<std::size_t>(n));
    v->data[n] = 0;
    v->len = n;
    return 1;
}

} // namespace wolm
