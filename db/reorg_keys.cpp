#include "db/reorg_keys.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/field_table.h"

namespace wolm {

namespace {

void normalise_number(char* s, int width)
{
    for (int p = 0; p < width; ++p) {
        if (s[p] == '.') {
            std::memmove(s + 1, s, static_cast<std::size_t>(p));
            s[0] = '0';
            break;
        }
    }
    for (int p = 0; p < width; ++p)
        if (s[p] == ' ')
            s[p] = '0';
    for (int p = 1; p < width; ++p) {
        if (s[p] == '-') {
            s[p] = '0';
            s[0] = '-';
        }
    }
}

void normalise_date(char* s, int width)
{
    for (int p = 0; p < width; ++p)
        if (s[p] != '0')
            return;
    std::memset(s, ' ', static_cast<std::size_t>(width));
}

// Normalises the number and date fields of a dBASE record that lie wholly
// inside one of the key's segments.
void normalise_fields(char* record, int record_length, const reorg_key_layout& layout)
{
    int start = 2;  // the first field follows the deletion byte
    for (int i = 0; i < db_field_table.count; ++i) {
        const db_field_entry& fe = db_field_table.fields[i];
        const int end = start + fe.width;  // one past the field's last position
        bool inside = false;
        for (int s = 0; s < layout.segments && !inside; ++s)
            inside = start >= layout.segment[s].start &&
                     end <= layout.segment[s].start + layout.segment[s].length;
        if (inside && end - 1 <= record_length) {
            if (fe.type == 'N')
                normalise_number(record + start - 1, fe.width);
            else if (fe.type == 'D')
                normalise_date(record + start - 1, fe.width);
        }
        start = end;
    }
}

} // namespace

int reorg_parse_key(const char* description, reorg_key_layout* out)
{
    *out = reorg_key_layout{};
    const char* p = description;
    char* end = nullptr;
    long length = std::strtol(p, &end, 10);
    if (end == p || length < 1)
        return -1;
    out->length = static_cast<int>(length);
    p = end;
    while (*p == '\x7f') {
        if (out->segments == reorg_max_segments)
            return -1;
        long start = std::strtol(p + 1, &end, 10);
        if (end == p + 1 || *end != '}' || start < 1)
            return -1;
        p = end + 1;
        long seg_length = std::strtol(p, &end, 10);
        if (end == p || seg_length < 1)
            return -1;
        p = end;
        out->segment[out->segments].start = static_cast<int>(start);
        out->segment[out->segments].length = static_cast<int>(seg_length);
        ++out->segments;
    }
    while (*p == ' ')
        ++p;
    return *p == '\0' && out->segments > 0 ? 0 : -1;
}

void reorg_key_text(const char* record, int record_length, const reorg_key_layout& layout, bool dbase,
                    char* out)
{
    std::vector<char> copy(record, record + record_length);
    if (dbase)
        normalise_fields(copy.data(), record_length, layout);
    int at = 0;
    for (int s = 0; s < layout.segments && at < layout.length; ++s) {
        for (int k = 0; k < layout.segment[s].length && at < layout.length; ++k) {
            int pos = layout.segment[s].start - 1 + k;
            out[at++] = pos < record_length ? copy[static_cast<std::size_t>(pos)] : ' ';
        }
    }
    while (at < layout.length)
        out[at++] = ' ';
}

bool reorg_collates(const char* name, int program_file)
{
    const std::size_t n = std::strlen(name);
    if (n < 8)
        return true;
    if (program_file)
        return false;
    std::string tail(name + n - 8, 7);
    for (char& c : tail)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail != "DOVIZED" && tail != "WOLMMLI";
}

} // namespace wolm
