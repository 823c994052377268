/*
 * Cuts a mail's semicolon-separated text into entries and divides one attachment entry into path
 * and display name. Both functions share the same trimming of trailing blanks and keep no state
 * between calls.
 */
#include "runtime/mail_lists.h"

namespace wolm {

namespace {

std::string trim_trailing(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

mail_list mail_split_list(const char* list)
{
    mail_list result;
    const std::string text = list != nullptr ? list : "";
    std::size_t start = 0;
    // The test includes start == size, so a text ending in ";" yields one more, empty piece, which
    // is skipped. For "a;b " start runs 0, 2, 5; at 5 it is past the size of 4 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = trim_trailing(text.substr(start, end - start));
        if (!entry.empty()) {
            if (static_cast<int>(result.entries.size()) < mail_list_limit)
                result.entries.push_back(entry);
            else
                ++result.dropped;
        }
        start = end + 1;
    }
    return result;
}

mail_file_entry mail_split_attachment(const std::string& entry)
{
    mail_file_entry file;
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) {
        file.path = trim_trailing(entry);
        file.name = file.path;
        return file;
    }
    file.path = trim_trailing(entry.substr(0, comma));
    file.name = trim_trailing(entry.substr(comma + 1));
    if (file.name.empty())
        file.name = file.path;
    return file;
}

} // namespace wolm
