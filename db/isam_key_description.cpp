/*
 * Turns a key description into the record length and key table of the current file. Parsing fills
 * only the caller's structure; applying copies it into the state behind isam_cur(), so it belongs
 * after a parse that returned true. Key flags are stored separately.
 */
#include "db/isam_key_description.h"

#include <cstdlib>
#include <cstring>

#include "db/isam_state.h"

namespace wolm {

void isam_store_key_flags(const char* flags)
{
    isam_file_t& f = isam_cur();
    if (flags && std::strlen(flags) == isam_max_keys) {
        std::memcpy(f.key_flags, flags, isam_max_keys);
    } else if (f.key_flags[0] == '\0') {
        std::memset(f.key_flags, 'J', isam_max_keys);
    }
    f.key_flags[isam_max_keys] = '\0';
}

bool isam_parse_key_description(const char* text, isam_key_description* d)
{
    std::string t = text ? text : "";
    std::size_t bar = t.find('|');
    // atoi stops at the first character that is no digit. A null text gives 0 here and so false at
    // the end.
    d->record_length = std::atoi(t.substr(0, bar).c_str());
    d->key_count = 0;
    while (bar != std::string::npos) {
        std::size_t next = t.find('|', bar + 1);
        std::string part = t.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        if (d->key_count == isam_max_keys)
            return false;
        ++d->key_count;
        d->key[d->key_count] = part;
        d->key_len[d->key_count] = std::atoi(part.c_str());
        // A bar with nothing behind it gives length 0 and is refused.
        if (d->key_len[d->key_count] < 1 || d->key_len[d->key_count] > isam_max_key_len)
            return false;
        bar = next;
    }
    return d->record_length > 0;
}

void isam_apply_key_description(const isam_key_description& d)
{
    isam_file_t& f = isam_cur();
    f.record_length = d.record_length;
    f.key_count = d.key_count;
    for (int k = 1; k <= isam_max_keys; ++k) {
        if (k <= d.key_count) {
            std::strncpy(f.key_desc[k], d.key[k].c_str(), isam_key_desc_max - 1);
            // A second key declared with length 10 is stored as 14, the last 4 bytes being its
            // record number.
            f.key_len[k] = d.key_len[k] + (k > 1 ? 4 : 0);
        } else {
            f.key_desc[k][0] = '\0';
            f.key_len[k] = 0;
        }
    }
}

} // namespace wolm
