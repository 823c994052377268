/*
 * Describes the bench's record once, as a table of fields, and derives from it both forms the
 * engine needs: the key description text and the engine's current field table.
 */
#include "bench/bench_layout.h"

#include <cstring>
#include <string>

#include "db/field_table.h"

namespace bench {

// Each offset is the one before plus its width, starting at 1 behind the deletion byte. The last
// field ends at 44 + 40 = 84, which must stay equal to record_length.
const bench_field fields[field_count] = {
    {"A008;B.ID$", "B_ID", 'C', 8, -1, 1},
    {"A020;B.NAME$", "B_NAME", 'C', 20, -1, 9},
    {"A005;B.PLZ$", "B_PLZ", 'C', 5, -1, 29},
    {"N010002;B.BETRAG", "B_BETRAG", 'N', 10, 2, 34},
    {"A040;B.NOTIZ$", "B_NOTIZ", 'C', 40, -1, 44},
};

const int key_field[key_count] = {0, 1, 2};

const char* key_description()
{
    static const std::string text = [] {
        std::string s = std::to_string(record_length);
        for (int k = 0; k < key_count; ++k) {
            const bench_field& f = fields[key_field[k]];
            s += '|';
            s += std::to_string(f.width);
            s += '\x7f';
            // Offsets count from 0, the description from 1. Key 2 (width 20, offset 9) therefore
            // adds "|", 20, 0x7F, 10, "}" and 20.
            s += std::to_string(f.offset + 1);
            s += '}';
            s += std::to_string(f.width);
        }
        return s;
    }();
    return text.c_str();
}

const char* key_flags()
{
    return "NNNNNNNNNNNNNNNNNNNNN";
}

void load_field_table(int file)
{
    wolm::db_field_table.file = file;
    wolm::db_field_table.count = field_count;
    for (int i = 0; i < field_count; ++i) {
        wolm::db_field_entry& e = wolm::db_field_table.fields[i];
        std::memset(e.name, 0, sizeof e.name);
        std::strncpy(e.name, fields[i].table_name, wolm::db_field_name_max);
        e.type = fields[i].type;
        e.width = fields[i].width;
        // The -1 that marks a text field here must not reach the engine's table, which gets 0
        // instead.
        e.decimals = fields[i].type == 'N' ? fields[i].decimals : 0;
    }
}

} // namespace bench
