#pragma once
// Profile strings: reading and writing settings files in the ini format with
// the classic semantics (see profile_text.h for the format): names match
// case-insensitively, results are cut to the caller's buffer, a section's
// keys and a file's sections can be listed, and a change rewrites only the
// lines it concerns, the rest of the file staying byte for byte.
//
// File names are program paths (code page 850, "\" or "/", drive letters),
// turned into native paths by native_path(). A bare file name, without any
// folder or drive ("wolmini.ini"), means that file in the system's settings
// folder (profile_bare_name_folder(), profile_places.h).
//
// Crash safety of a write: the new content goes to a temporary file in the
// same folder, is synced, and is renamed over the old file, so the file is
// at every moment either the old or the new version, never a mixture. The
// rewritten file keeps the old one's permission bits; a new file gets the
// usual permissions (0666 less the umask). A write through a symbolic link
// replaces the file the link points to.
//
// Values are bytes: nothing is converted between code pages.
#include <optional>
#include <string>
#include <vector>

#include "plat/profile_text.h"

namespace plat {

// Native path of a program path as the profile functions use it (bare
// names in the settings folder).
std::string profile_native_path(const std::string& file);

// One settings file read once, changed any number of times and written once
// (the way to write many keys in one go, as a configuration save does).
class profile_file {
public:
    // Reads the file. 0 when it was read or does not exist (an empty
    // profile then); -errno when it exists but cannot be read, in which case
    // save() refuses to write, so an unreadable file is never replaced.
    int load(const std::string& file);

    const profile_text& text() const { return text_; }

    // As profile_text::set; 0 or -EINVAL.
    int set(const std::string& section, const std::string& key, const std::string& value);
    void remove_key(const std::string& section, const std::string& key);
    void remove_section(const std::string& section);

    // Writes the changed content atomically (see above); nothing happens
    // when nothing changed. For a bare file name the settings folder is
    // created first when missing (owner-only). 0 or -errno.
    int save();

private:
    std::string native_;
    bool bare_ = false;
    int load_error_ = 0;
    bool changed_ = false;
    profile_text text_;
};

// The value of key in section of file, cut to size - 1 bytes and
// NUL-terminated in buffer; fallback instead when the file, section or key
// is absent. Returns the bytes placed before the NUL. size 0 places nothing.
int profile_get_string(const std::string& file, const std::string& section,
                       const std::string& key, const std::string& fallback, char* buffer, int size);

// Lists of names (keys of a section, or sections of the file) in buffer:
// each name followed by a NUL, the list ended by one more NUL; an empty list
// is a single NUL. Returns the bytes before that last NUL. When the list
// does not fit, the last name that fits is cut and followed by two NULs,
// and the result is size - 2. size below 2 places at most one NUL, result 0.
int profile_get_keys(const std::string& file, const std::string& section, char* buffer, int size);
int profile_get_sections(const std::string& file, char* buffer, int size);

// Sets key = value in section, creating the section and the file as needed.
// 0, -EINVAL for names or values that cannot be stored (profile_text::set),
// or another -errno when the file cannot be read or written.
int profile_write_string(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value);
// Removes a key, or a whole section. 0 (also when there was nothing to
// remove; a missing file is not created) or -errno.
int profile_delete_key(const std::string& file, const std::string& section, const std::string& key);
int profile_delete_section(const std::string& file, const std::string& section);

} // namespace plat
