// The file of fitted fonts. A text file of lines ended by "\n", fields
// separated by tabs, numbers in decimal (hash values in 16 hex digits):
//
//   LINE        FIELDS AFTER THE FIRST
//   "vestrana font fits"   format version (1)
//   "situation" hash of the font situation text
//   "family"    hash of the family's font files, the family's name; one line
//               per family, numbered from 0 in their order
//   "fit"       family number, requested height, width, weight, italic (0/1),
//               underline (0/1); the pixel size and stretch found; the
//               font's ascent, descent, internal leading, external leading,
//               average and largest character width, variable pitch (0/1)
//   "sum"       hash of every byte before this line; the last line
//
// The hashes are 64-bit FNV-1a. Numbers are read and written with
// std::from_chars / std::to_chars: never through the process locale.
#include "plat/font_fit_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "plat/profile_places.h"

namespace plat::detail {
namespace {

constexpr std::string_view magic = "vestrana font fits";
constexpr int format_version = 1;
// A file larger than this was not written here.
constexpr std::uintmax_t largest_file = 16u << 20;

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t h)
{
    char buf[16];
    for (int i = 15; i >= 0; --i, h >>= 4)
        buf[i] = "0123456789abcdef"[h & 15];
    return std::string(buf, 16);
}

void add_field(std::string& line, long long n)
{
    char buf[24];
    line += '\t';
    line.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

std::vector<std::string_view> split(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

bool read_int(std::string_view field, int& n)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
    return error == std::errc() && end == field.data() + field.size();
}

bool read_flag(std::string_view field, bool& b)
{
    if (field != "0" && field != "1")
        return false;
    b = field == "1";
    return true;
}

// A name that fits in a field of a line.
bool storable(const std::string& family)
{
    if (family.empty())
        return false;
    for (unsigned char c : family)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Sound values only: a fit that the search could have found.
bool plausible(const font_fit& f)
{
    const font_metrics& m = f.metrics;
    return f.pixel_size >= 1 && f.stretch >= 1 && f.stretch <= 4000 && m.ascent >= 0 && m.descent >= 0 &&
           m.height == m.ascent + m.descent && m.internal_leading >= 0 && m.external_leading >= 0 &&
           m.ave_char_width >= 0 && m.max_char_width >= 0;
}

bool read_fit(const std::vector<std::string_view>& f, const std::vector<std::string>& families, font_fits& fits)
{
    if (f.size() != 16)
        return false;
    int family = 0;
    font_fit_key key;
    font_fit fit;
    font_metrics& m = fit.metrics;
    if (!read_int(f[1], family) || family < 0 || family >= static_cast<int>(families.size()) ||
        !read_int(f[2], key.height) || !read_int(f[3], key.width) || !read_int(f[4], key.weight) ||
        !read_flag(f[5], key.italic) || !read_flag(f[6], key.underline) || !read_int(f[7], fit.pixel_size) ||
        !read_int(f[8], fit.stretch) || !read_int(f[9], m.ascent) || !read_int(f[10], m.descent) ||
        !read_int(f[11], m.internal_leading) || !read_int(f[12], m.external_leading) ||
        !read_int(f[13], m.ave_char_width) || !read_int(f[14], m.max_char_width) ||
        !read_flag(f[15], m.variable_pitch))
        return false;
    m.height = m.ascent + m.descent;
    key.family = families[family];
    return plausible(fit) && fits.emplace(std::move(key), fit).second;
}

// The fits of a whole file's body (without its "sum" line); none when any
// line is foreign or stale.
font_fits parse(std::string_view body, const std::string& situation, const family_files_fn& family_files)
{
    std::vector<std::string> families;
    font_fits fits;
    int line_number = 0;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        const std::vector<std::string_view> f = split(body.substr(0, end));
        body.remove_prefix(end + 1);
        int version = 0;
        bool sound = false;
        if (line_number == 0)
            sound = f.size() == 2 && f[0] == magic && read_int(f[1], version) && version == format_version;
        else if (line_number == 1)
            sound = f.size() == 2 && f[0] == "situation" && f[1] == hex(fnv1a(situation));
        else if (f[0] == "family" && fits.empty())
            sound = f.size() == 3 && storable(std::string(f[2])) &&
                    f[1] == hex(fnv1a(family_files(families.emplace_back(f[2]))));
        else if (f[0] == "fit")
            sound = read_fit(f, families, fits);
        if (!sound)
            return {};
        ++line_number;
    }
    return line_number >= 2 ? fits : font_fits{};
}

// Temporary files of writers killed before their rename: another writer's
// lives for the moment of one write, so one older than this is left over.
void remove_left_over(const std::filesystem::path& folder)
{
    constexpr auto left_over_after = std::chrono::minutes(10);
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code entry_error;
        if (entry.path().filename().string().rfind(".font-fits.", 0) == 0 &&
            now - entry.last_write_time(entry_error) > left_over_after && !entry_error)
            std::filesystem::remove(entry.path(), entry_error);
    }
}

} // namespace

std::string font_fit_file_path()
{
    const std::string folder = user_cache_folder();
    return folder.empty() ? std::string() : folder + "/font-fits";
}

font_fits font_fits_read(const std::string& path, const std::string& situation, const family_files_fn& family_files)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > largest_file)
        return {};
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty() || text.back() != '\n')
        return {};
    // The last line is the sum of all before it.
    const std::size_t last = text.rfind('\n', text.size() - 2);
    const std::string_view body = std::string_view(text).substr(0, last == std::string::npos ? 0 : last + 1);
    if (last == std::string::npos || text.compare(last + 1, std::string::npos, "sum\t" + hex(fnv1a(body)) + "\n") != 0)
        return {};
    return parse(body, situation, family_files);
}

bool font_fits_write(const std::string& path, const std::string& situation, const font_fits& fits,
                     const family_files_fn& family_files)
{
    std::string text = std::string(magic);
    add_field(text, format_version);
    text += "\nsituation\t" + hex(fnv1a(situation)) + '\n';
    std::map<std::string, int> families;
    for (const auto& [key, fit] : fits)
        if (storable(key.family) && families.emplace(key.family, static_cast<int>(families.size())).second)
            text += "family\t" + hex(fnv1a(family_files(key.family))) + '\t' + key.family + '\n';
    for (const auto& [key, fit] : fits) {
        const auto family = families.find(key.family);
        if (family == families.end())
            continue;
        const font_metrics& m = fit.metrics;
        text += "fit";
        for (long long n : {family->second, key.height, key.width, key.weight, int(key.italic), int(key.underline),
                            fit.pixel_size, fit.stretch, m.ascent, m.descent, m.internal_leading,
                            m.external_leading, m.ave_char_width, m.max_char_width, int(m.variable_pitch)})
            add_field(text, n);
        text += '\n';
    }
    text += "sum\t" + hex(fnv1a(text)) + '\n';

    const std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::string temp = (target.parent_path() / ".font-fits.XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n <= 0)
            break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    const bool written = ::fchmod(fd, 0644) == 0 && rest.empty();
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    remove_left_over(target.parent_path());
    return true;
}

} // namespace plat::detail
