#pragma once
// A whole file's bytes read or written at once, for tests that prepare input
// files or look at what the program wrote: as a string of bytes, or as a
// vector of unsigned bytes where a test looks at single values.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The file's bytes; empty when it cannot be read.
inline std::string read_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Creates or replaces the file with exactly these bytes.
inline void write_file_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes as unsigned values; empty when it cannot be read.
inline std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or replaces the file with exactly these bytes.
inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The pieces of a file each ended by a NUL byte (the arguments a test
// program recorded); a last piece without its NUL is left out.
inline std::vector<std::string> read_nul_ended(const std::string& path)
{
    const std::string text = read_file_bytes(path);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return pieces;
}

} // namespace test_support
