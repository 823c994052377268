#pragma once
// The fonts fitted in earlier starts, kept in a file of the user's cache
// folder (font_fit_file_path), so that a start finds the pixel size,
// stretch and metrics of each font request without trying sizes again.
//
// A file counts only when it is whole and was written in the same font
// situation (font_situation.h): the situation text and, for each family it
// holds, the family's font files. A missing, damaged, cut-short, foreign
// or stale file reads as empty, and the next write replaces it. A write
// goes to a fresh temporary file beside it that is renamed over it, so a
// reader, a killed writer or two writers at once never leave a mixed file.
#include <compare>
#include <functional>
#include <map>
#include <string>

#include "plat/font.h"

namespace plat::detail {

struct font_fit_key {
    std::string family;  // the installed family (UTF-8)
    int height = 0;
    int width = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    auto operator<=>(const font_fit_key&) const = default;
};

struct font_fit {
    int pixel_size = 0;
    int stretch = 0;
    font_metrics metrics;
};

using font_fits = std::map<font_fit_key, font_fit>;
// The font files of a family (font_family_files).
using family_files_fn = std::function<std::string(const std::string& family)>;

// $XDG_CACHE_HOME/vestrana/font-fits, or ~/.cache/vestrana/font-fits when
// the variable is unset or not an absolute path; "" without a home folder.
std::string font_fit_file_path();

// The fits of the file at path, when it is whole and its situation and
// every family's files are those given; otherwise none.
font_fits font_fits_read(const std::string& path, const std::string& situation, const family_files_fn& family_files);

// Replaces the file at path with fits (its folder made when missing), and
// removes temporary files beside it that writers killed before their rename
// left (older than ten minutes). false when it could not be written; the
// file is then as it was.
bool font_fits_write(const std::string& path, const std::string& situation, const font_fits& fits,
                     const family_files_fn& family_files);

} // namespace plat::detail
