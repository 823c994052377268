#pragma once
// The recipient and attachment lists of a mail as the program writes them.
//
// A list is one text of entries separated by ";". Each entry loses its
// trailing blanks (leading blanks stay); empty entries are skipped. At most
// mail_list_limit entries are taken, in order; further ones are counted as
// dropped. An attachment entry is a path, optionally followed by "," and
// the name the file is shown under (split at the first ","; both parts lose
// their trailing blanks); without a name, or with an empty one, the path is
// also the name.
#include <string>
#include <vector>

namespace wolm {

constexpr int mail_list_limit = 64;

struct mail_list {
    std::vector<std::string> entries;  // at most mail_list_limit
    int dropped = 0;                   // non-empty entries beyond the limit
};

mail_list mail_split_list(const char* list);

struct mail_file_entry {
    std::string path;
    std::string name;
};

mail_file_entry mail_split_attachment(const std::string& entry);

} // namespace wolm
