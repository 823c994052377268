#pragma once
// The text of one settings file in the ini format, held line by line so that
// every line the program does not change is written back byte for byte.
//
// Format (bytes as stored, code page 850 in this program's files):
//   [Section]          a section header: "[" as the first non-blank byte and
//                      a "]" later on the line; the name lies between "[" and
//                      the last "]", blanks around it ignored
//   key=value          a key line: the name before the first "=", the value
//                      after it, blanks and tabs around both ignored; a value
//                      enclosed in matching double or single quotes is given
//                      without them
//   ;comment           a comment; lines that are none of the above (blank
//                      lines, text without "=") are kept but never match
// Lines before the first header belong to no section. Section and key names
// match case-insensitively (A-Z and the umlauts of code page 850); where a
// name occurs twice the first occurrence counts.
//
// Line ends: "\n" or "\r\n" per line, kept as found. Lines this class adds
// take the line end of the file's first line (LF in a new file).
#include <optional>
#include <string>
#include <vector>

namespace plat {

class profile_text {
public:
    profile_text() = default;
    // Takes a file's whole content.
    explicit profile_text(const std::string& content);

    // The file's content with all changes.
    std::string content() const;

    // The value of key in section; nullopt when the section or key is absent.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // Key names of the first section of that name, in file order, as spelt
    // in the file; empty when the section is absent.
    std::vector<std::string> keys(const std::string& section) const;
    // Section names in file order, each once.
    std::vector<std::string> sections() const;

    // Sets key = value: replaces the key's line when it exists, else adds
    // the line after the section's last non-blank line, else adds the
    // section with the line at the end of the file.
    // 0, or -EINVAL (nothing changed) for texts that would change the
    // file's structure or could not be found again: an empty name, a line
    // break anywhere, an "=" in the key name, a key name starting with "["
    // (it would read as a header) or ";" (a comment).
    int set(const std::string& section, const std::string& key, const std::string& value);
    // Removes the key's lines (all of them, should the name occur twice
    // in the section). True when there was one.
    bool remove_key(const std::string& section, const std::string& key);
    // Removes the header and every line up to the next header (comments and
    // blank lines inside it too), for every section of that name. True when
    // there was such a section.
    bool remove_section(const std::string& section);

private:
    struct line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n", or "" for a last line without one
    };
    std::vector<line> lines_;

    // Index of the header line of the first matching section, or -1.
    long find_section(const std::string& section) const;
    // Index one past the last line of the section whose header is at h.
    std::size_t section_end(std::size_t h) const;
    // Index of the key's line inside the section at h, or -1.
    long find_key(std::size_t h, const std::string& key) const;
    std::string new_line_end() const;
};

// Equality of names as the settings files compare them: blanks and tabs
// around either name ignored, letters A-Z and the code page 850 umlauts in
// either case.
bool profile_same_name(const std::string& a, const std::string& b);

} // namespace plat
