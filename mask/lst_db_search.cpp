// Incremental search of browse lists.
#include "mask/lst_db_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/key_collation.h"

namespace wolm {

namespace {

// One segment of a key: type 'N' is searched as a number, 'a' as typed, anything else in the
// collation of stored keys.
struct key_segment {
    char type = 'A';
    int length = 0;
};

// The segments of key k of a key layout ("N,2,10,A,12,3;A,35,35;...").
std::vector<key_segment> segments_of(const char* layout, int k)
{
    std::vector<key_segment> out;
    if (!layout)
        return out;
    const char* p = layout;
    // Skips k semicolons. A layout with fewer keys leaves p null and the result empty.
    for (int i = 0; i < k && p; ++i) {
        p = std::strchr(p, ';');
        if (p)
            ++p;
    }
    if (!p || !*p)
        return out;
    // Segments are comma-separated triples, of which the first and third parts are used:
    // "N,2,10,A,12,3" gives N with length 10 and A with length 3. An incomplete triple ends the
    // scan and keeps the segments found so far.
    while (*p && *p != ';') {
        key_segment seg;
        seg.type = *p;
        const char* comma = std::strchr(p, ',');
        if (!comma)
            break;
        const char* length = std::strchr(comma + 1, ',');
        if (!length)
            break;
        seg.length = std::atoi(length + 1);
        out.push_back(seg);
        p = length + 1;
        while (*p && *p != ',' && *p != ';')
            ++p;
        if (*p == ',')
            ++p;
    }
    return out;
}

bool numeric(const browse_state& s) { return s.search_kind == 1; }

int typed_count(const browse_state& s) { return s.typed + 1; }

} // namespace

void lst_db_search_setup(browse_state& s, const char* key_kinds, const char* key_layout)
{
    const std::vector<key_segment> segs = segments_of(key_layout, s.key);
    s.key_length = 0;
    for (const key_segment& g : segs)
        s.key_length += g.length;
    // This kind, and the whole key as segment, stand only when the loop below finds no segment
    // reaching past the prefix.
    const char kind = key_kinds && static_cast<int>(std::strlen(key_kinds)) > s.key ? key_kinds[s.key] : '2';
    s.search_kind = kind == '1' ? 1 : 2;
    s.segment_start = 0;
    s.segment_length = s.key_length;
    int covered = 0;
    for (const key_segment& g : segs) {
        // Finds the first segment that ends beyond the prefix. With lengths 10 and 3, prefix 4
        // gives start 4 and length 6 in the first segment; prefix 10 gives start 10 and length 3
        // in the second.
        if (covered + g.length > s.prefix) {
            s.segment_start = s.prefix;
            s.segment_length = covered + g.length - s.prefix;
            s.search_kind = g.type == 'N' ? 1 : g.type == 'a' ? 3 : 2;
            break;
        }
        covered += g.length;
    }
    // Must come last, as the buffer's size and fill depend on the kind, the lengths and the
    // prefix.
    lst_db_search_reset(s);
}

bool lst_db_search_reset(browse_state& s)
{
    const bool had = s.typed >= 0;
    s.typed = -1;
    // A number fills just its segment, while text may run on through all segments after the
    // prefix.
    const int n = numeric(s) ? s.segment_length : std::max(s.key_length - s.prefix, 0);
    s.search.assign(static_cast<size_t>(std::max(n, 0)), numeric(s) ? '0' : ' ');
    return had;
}

int lst_db_search_type(browse_state& s, int key)
{
    std::string& b = s.search;
    if (b.empty())
        return 0;
    if (numeric(s)) {
        // A minus occupies the first cell, so digits shift only behind it.
        const size_t first = b[0] == '-' ? 1 : 0;
        if (key == '-') {
            b[0] = '-';
            return 1;
        }
        if (key >= '0' && key <= '9') {
            if (s.typed + 1 >= s.segment_length)
                return 0;
            // Dropping the leading cell and appending keeps the width: in ten cells, "1" then "2"
            // gives 0000000001, then 0000000012.
            b.erase(first, 1);
            b.push_back(static_cast<char>(key));
            ++s.typed;
            return 1;
        }
        if (key == 8 && s.typed >= 0) {
            b.pop_back();
            // Reverses a digit: 0000000012 becomes 0000000001. A minus stays until the buffer is
            // reset.
            b.insert(first, 1, '0');
            --s.typed;
            return -1;
        }
        return 0;
    }
    if (key == 8) {
        if (s.typed < 0)
            return 0;
        b[static_cast<size_t>(s.typed)] = ' ';
        --s.typed;
        return -1;
    }
    // typed + 1 is the count before this character, so prefix and text together never exceed the
    // key's length.
    if (key < 32 || key > 255 || s.typed + 1 + s.prefix >= s.key_length ||
        typed_count(s) >= static_cast<int>(b.size()))
        return 0;
    ++s.typed;
    b[static_cast<size_t>(s.typed)] = static_cast<char>(key);
    return 1;
}

std::string lst_db_search_key(const browse_state& s)
{
    std::string typed = s.search;
    if (numeric(s) && static_cast<int>(typed.size()) > s.segment_length)
        typed.erase(0, typed.size() - static_cast<size_t>(s.segment_length));
    // Works on a copy, so the message line still shows the characters as typed. The prefix is
    // joined afterwards and is not converted.
    key_collate_n(typed.data(), static_cast<int32_t>(typed.size()), s.search_kind == 3 ? 0 : 1);
    std::string key = s.prefix_key.substr(0, static_cast<size_t>(std::min<int>(s.prefix, s.prefix_key.size())));
    // Pads a short prefix_key so that the typed part starts exactly at position prefix.
    key.resize(static_cast<size_t>(s.prefix), ' ');
    key += typed;
    key.resize(static_cast<size_t>(s.key_length), ' ');
    return key;
}

bool lst_db_search_moves(const browse_state& s, const std::string& key, int change)
{
    if (change < 0 || s.typed == 0)
        return true;
    size_t from = 0, to = 0;
    if (numeric(s)) {
        // Typed digits sit at the segment's right end: two digits in a segment at 0 of length 10
        // compare positions 8 and 9. Text compares from position 0 through the last typed
        // character.
        to = static_cast<size_t>(s.segment_start + s.segment_length);
        from = to - static_cast<size_t>(std::min(typed_count(s), s.segment_length));
    } else {
        to = static_cast<size_t>(s.prefix + typed_count(s));
    }
    to = std::min({to, key.size()});
    // A shorter or empty top key forces the move and also keeps compare() below from throwing on a
    // start past its end.
    if (s.top_key.size() < to)
        return true;
    return key.compare(from, to - from, s.top_key, from, to - from) != 0;
}

std::string lst_db_search_shown(const browse_state& s)
{
    if (numeric(s))
        return s.search;
    // Text is shown without its padding blanks, whereas a number shows its leading zeros.
    std::string t = s.search.substr(0, static_cast<size_t>(std::max(typed_count(s), 0)));
    return t;
}

} // namespace wolm
