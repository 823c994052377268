/*
 * Derives the descriptor texts, width lists and resolved keys of the data files from their layout
 * rows. The first call of dd_compiled builds a static table whose constructor runs compile_file
 * for files 1 to 31; later calls only index it. compile_file resolves the keys to field numbers,
 * joins their layouts into key_layout and hands the finished text to dd_compile_key_desc, which
 * parses it again and merges adjoining segments.
 */
#include "app/dictionary/dd_compiled.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qz4 {

namespace {

// Appends text at out[*used], never past the buffer's end.
void append(char* out, int32_t* used, const char* text)
{
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    // One byte is kept for the NUL: with *used at 510 one more character fits, at 511 none. The
    // limit is a constant, so out must be a buffer of dd_key_text_size bytes.
    const int32_t room = dd_key_text_size - 1 - *used;
    const int32_t take = n < room ? n : room;
    std::memcpy(out + *used, text, static_cast<std::size_t>(take));
    *used += take;
    out[*used] = 0;
}

// Skips the current item of a key layout ("N,69,8,N,2,9;..."): the start of
// the next item of the same key, or the ';' or end that closes the key.
const char* next_item(const char* p)
{
    while (*p != 0 && *p != ',' && *p != ';')
        ++p;
    return *p == ',' ? p + 1 : p;
}

// The field that starts at the 1-based record position, 0 when none does.
int field_at(const dd_file_row& file, int32_t position)
{
    for (int i = 0; i < file.field_count; ++i)
        if (file.fields[i].position == position)
            return i + 1;
    return 0;
}

void compile_field_desc(const dd_field_row& f, char* out)
{
    if (f.type == 'N')
        std::snprintf(out, dd_field_desc_size, "N%03d%03d;%s", f.width,
                      f.decimals > 0 ? f.decimals : 0, f.var);
    else
        std::snprintf(out, dd_field_desc_size, "%c%03d;%s", f.type, f.width, f.var);
}

int32_t init_width(const dd_file_row& file, const dd_field_row& f)
{
    if (f.type == 'A')
        return f.width;
    // The record of a type 'D' file stores the decimal point and the variable does not: width 10
    // with 2 decimals gives -9, nine zeros.
    if (f.type == 'N' && file.storage == 'D' && f.decimals > 0)
        return -(f.width - 1);
    return -f.width;
}

// layout is one key without its ';'. next_item never passes a ';', so one in the text would keep
// the loop going until the segments run out. "N,69,8,N,2,9" gives segment lengths 8 and 9 and a
// key length of 17.
void compile_key(const dd_file_row& file, const char* layout, dd_compiled_key& key)
{
    key = dd_compiled_key{};
    const char* p = layout;
    while (*p != 0 && key.segment_count < dd_max_segments) {
        p = next_item(p);                       // the type letter
        const int32_t position = std::atoi(p);
        p = next_item(p);
        const int32_t length = std::atoi(p);
        p = next_item(p);
        dd_key_segment& s = key.segments[key.segment_count++];
        s.field = static_cast<int16_t>(field_at(file, position));
        s.length = static_cast<int16_t>(length);
        // The test for s.field > 0 comes first because a position where no field starts yields 0,
        // and the index would then be -1. dd_build_key writes blanks for such a segment.
        s.blank_zero_date = file.storage == 'D' && s.field > 0
                            && file.fields[s.field - 1].type == 'D';
        key.length += length;
    }
}

void compile_file(const dd_file_row& file, dd_compiled_file& c)
{
    for (int i = 0; i < file.field_count; ++i) {
        const dd_field_row& f = file.fields[i];
        compile_field_desc(f, c.field_desc[i]);
        c.init_widths[i] = init_width(file, f);
        c.conversion_list[i] = wolm::record_field_spec{f.width, f.type == 'N' ? f.decimals : -1};
        c.own_widths[i] = f.width;
    }
    int32_t used = 0;
    c.key_layout[0] = 0;
    for (int k = 0; k < file.key_count; ++k) {
        compile_key(file, file.keys[k].layout, c.keys[k]);
        append(c.key_layout, &used, file.keys[k].layout);
        append(c.key_layout, &used, ";");
    }
    dd_compile_key_desc(file.record_length, c.key_layout, c.key_desc);
}

// files is indexed by the file number itself, so slot 0 exists but is not filled.
struct compiled_table {
    dd_compiled_file files[dd_file_count + 1];
    compiled_table()
    {
        for (int n = 1; n <= dd_file_count; ++n)
            compile_file(*dd_file(n), files[n]);
    }
};

} // namespace

// Record length 61 with "N,2,9;A,11,50;" gives "61|9", 0x7F, "2}9|50", 0x7F, "11}50", and 2 is
// returned.
int dd_compile_key_desc(int32_t record_length, const char* key_layout, char* out)
{
    char number[16];
    int32_t used = 0;
    out[0] = 0;
    std::snprintf(number, sizeof number, "%d", record_length);
    append(out, &used, number);
    int keys = 0;
    const char* p = key_layout;
    while (*p != 0) {
        // One key: its segments up to ';' (or the end), merged where one
        // starts right behind the previous one.
        int32_t starts[dd_max_segments * 4];
        int32_t lengths[dd_max_segments * 4];
        int merged = 0;
        int32_t key_length = 0;
        while (*p != 0 && *p != ';') {
            p = next_item(p);
            const int32_t position = std::atoi(p);
            p = next_item(p);
            const int32_t length = std::atoi(p);
            p = next_item(p);
            key_length += length;
            // Compares with the previous segment only, which keeps the key's order: positions 2
            // (length 9) and 11 merge into one of length 11, but 11 followed by 2 stays two
            // segments.
            if (merged > 0 && starts[merged - 1] + lengths[merged - 1] == position)
                lengths[merged - 1] += length;
            else if (merged < dd_max_segments * 4) {
                starts[merged] = position;
                lengths[merged] = length;
                ++merged;
            }
        }
        // Without this step p would stay on the ';' and the outer loop would never end.
        if (*p == ';')
            ++p;
        std::snprintf(number, sizeof number, "|%d", key_length);
        append(out, &used, number);
        for (int s = 0; s < merged; ++s) {
            std::snprintf(number, sizeof number, "\x7F%d}%d", starts[s], lengths[s]);
            append(out, &used, number);
        }
        ++keys;
    }
    return keys;
}

const dd_compiled_file& dd_compiled(int n)
{
    // Nothing the constructor runs may call dd_compiled, since re-entering the initialisation of a
    // local static is undefined.
    static const compiled_table table;
    return table.files[n];
}

} // namespace qz4
