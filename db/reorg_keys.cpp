#include "db/reorg_keys.h"

#include <algorithm>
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
    // Blanks become "0" in the same pass that looks for a point and a
    // minus (the point's move shifts digits, which blanks-made-zeros follow
    // as the blanks would).
    int point = -1;
    bool minus = false;
    for (int p = 0; p < width; ++p) {
        const char c = s[p];
        if (c == ' ')
            s[p] = '0';
        else if (c == '.' && point < 0)
            point = p;
        else if (c == '-')
            minus = true;
    }
    if (point >= 0) {
        std::memmove(s + 1, s, static_cast<std::size_t>(point));
        s[0] = '0';
    }
    if (!minus)
        return;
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

// A field of the record (1-based start) with the pieces of it that the
// key's segments put in the key text (cut to the declared length).
reorg_key_field field_pieces(const reorg_key_layout& layout, int start, int width, char type)
{
    reorg_key_field f;
    f.start = start;
    f.width = width;
    f.type = type;
    int at = 0;  // where the segment's first byte goes in the key text
    for (int s = 0; s < layout.segments && at < layout.length; ++s) {
        const reorg_segment& seg = layout.segment[s];
        const int from = std::max(start, seg.start);
        const int to = std::min({start + width, seg.start + seg.length, seg.start + layout.length - at});
        if (from < to)
            f.piece[f.pieces++] = reorg_key_piece{from - start, at + from - seg.start, to - from};
        at += seg.length;
    }
    return f;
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
            layout->fields.push_back(field_pieces(*layout, start, fe.width, fe.type));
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
    if (*p != '\0' || out->segments == 0)
        return -1;
    note_fields(out);
    return 0;
}

void reorg_key_text(const char* record, int record_length, const reorg_key_layout& layout, bool dbase,
                    char* out)
{
    int at = 0;
    for (int s = 0; s < layout.segments && at < layout.length; ++s) {
        const int first = layout.segment[s].start - 1;
        const int n = std::min(layout.segment[s].length, layout.length - at);
        // The bytes inside the record, then blanks for any beyond it.
        const int inside = std::clamp(record_length - first, 0, n);
        if (inside > 0)
            std::memcpy(out + at, record + first, static_cast<std::size_t>(inside));
        std::memset(out + at + inside, ' ', static_cast<std::size_t>(n - inside));
        at += n;
    }
    while (at < layout.length)
        out[at++] = ' ';
    if (!dbase)
        return;
    // The noted fields normalised one by one in a copy of the field alone
    // and laid over the key text: the record stays as it is, and only the
    // bytes of the key are copied.
    static std::vector<char> wide;
    char narrow[64];
    for (const reorg_key_field& fe : layout.fields) {
        if (fe.width <= 0 || fe.start + fe.width - 1 > record_length)
            continue;
        char* field = narrow;
        if (fe.width > static_cast<int>(sizeof narrow)) {
            wide.resize(static_cast<std::size_t>(fe.width));
            field = wide.data();
        }
        std::memcpy(field, record + fe.start - 1, static_cast<std::size_t>(fe.width));
        if (fe.type == 'N')
            normalise_number(field, fe.width);
        else
            normalise_date(field, fe.width);
        for (int p = 0; p < fe.pieces; ++p)
            std::memcpy(out + fe.piece[p].to, field + fe.piece[p].from, static_cast<std::size_t>(fe.piece[p].length));
    }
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
