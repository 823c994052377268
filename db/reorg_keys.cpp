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

// The number and date fields of the current field table that lie wholly
// inside one of the key's segments.
void note_fields(reorg_key_layout* layout)
{
    layout->fields.clear();
    int start = 2;  // the first field follows the deletion byte
    for (int i = 0; i < db_field_table.count; ++i) {
        const db_field_entry& fe = db_field_table.fields[i];
        const int end = start + fe.width;  // one past the field's last position
        bool inside = false;
        for (int s = 0; s < layout->segments && !inside; ++s)
            inside = start >= layout->segment[s].start &&
                     end <= layout->segment[s].start + layout->segment[s].length;
        if (inside && (fe.type == 'N' || fe.type == 'D'))
            layout->fields.push_back({start, fe.width, fe.type});
        start = end;
    }
}

// Normalises the noted fields of a dBASE record that lie inside it.
void normalise_fields(char* record, int record_length, const reorg_key_layout& layout)
{
    for (const reorg_key_field& fe : layout.fields) {
        if (fe.start + fe.width - 1 > record_length)
            continue;
        if (fe.type == 'N')
            normalise_number(record + fe.start - 1, fe.width);
        else
            normalise_date(record + fe.start - 1, fe.width);
    }
}

// A copy of the record to normalise in: one buffer for every key built,
// grown to the longest record.
char* scratch_copy(const char* record, int record_length)
{
    static std::vector<char> scratch;
    if (scratch.size() < static_cast<std::size_t>(record_length))
        scratch.resize(static_cast<std::size_t>(record_length));
    std::memcpy(scratch.data(), record, static_cast<std::size_t>(record_length));
    return scratch.data();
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
    if (*p != '\0' || out->segments == 0)
        return -1;
    note_fields(out);
    return 0;
}

void reorg_key_text(const char* record, int record_length, const reorg_key_layout& layout, bool dbase,
                    char* out)
{
    const char* from = record;
    if (dbase && !layout.fields.empty()) {
        char* copy = scratch_copy(record, record_length);
        normalise_fields(copy, record_length, layout);
        from = copy;
    }
    int at = 0;
    for (int s = 0; s < layout.segments && at < layout.length; ++s) {
        for (int k = 0; k < layout.segment[s].length && at < layout.length; ++k) {
            int pos = layout.segment[s].start - 1 + k;
            out[at++] = pos < record_length ? from[pos] : ' ';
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
