// The keys the statements build from a file's record variables are the keys
// the engine builds from the packed record (as its rebuild does, and as
// every read through an index checks): for every file of the dictionary,
// with texts in both cases and with umlauts, negative numbers, decimals
// and zero dates. A difference would make the engine take sound records
// for damage.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_layouts.h"
#include "db/db_file_ops.h"
#include "db/key_collation.h"
#include "db/reorg_keys.h"

using namespace qz4;

namespace {

// Key k's description (from 0) out of a compiled description
// "length|key 1|key 2...".
std::string key_description(const char* compiled, int k)
{
    std::string d = compiled;
    std::size_t at = d.find('|');
    for (int i = 0; i < k && at != std::string::npos; ++i)
        at = d.find('|', at + 1);
    const std::size_t end = d.find('|', at + 1);
    return d.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// Fills the file's variables with values of their type.
void fill_variables(int n, std::mt19937& gen)
{
    static const char letters[] = "abcXYZ \x84\x81\x8e\xe1-.0";  // with ä ü Ä ß
    for (int i = 1; i <= dd_field_count(n); ++i) {
        wolm::str_obj* v = dd_record_vars(n)[i];
        const char type = dd_field_desc(n, i)[0];
        const bool zero = type != 'A' && gen() % 4 == 0;
        for (int32_t j = 0; j < v->len; ++j)
            v->data[j] = type == 'A' ? letters[gen() % (sizeof letters - 1)]
                                     : static_cast<char>(zero ? '0' : '0' + gen() % 10);
        if (type == 'N' && gen() % 3 == 0)
            v->data[0] = '-';
    }
}

TEST(dd_keys_from_records, the_statements_keys_are_the_keys_of_the_packed_record)
{
    wolm::db_init_file_tables();
    std::mt19937 gen(20261216);
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row* file = dd_file(n);
        wolm::db_file[n].type = file->storage;
        app_init_record(n);
        const bool dbase = file->storage == 'D';
        if (dbase)
            dd_load_field_table(n);
        std::vector<wolm::reorg_key_layout> layouts(static_cast<std::size_t>(file->key_count));
        for (int k = 0; k < file->key_count; ++k)
            ASSERT_EQ(0, wolm::reorg_parse_key(key_description(dd_compiled(n).key_desc, k).c_str(),
                                               &layouts[static_cast<std::size_t>(k)]))
                << file->name << " key " << k + 1;
        for (int round = 0; round < 200; ++round) {
            fill_variables(n, gen);
            std::vector<char> record(static_cast<std::size_t>(file->record_length) + 2, '\0');
            dd_convert_record(2, 0, n, record.data());
            for (int k = 0; k < file->key_count; ++k) {
                char built[256];
                ASSERT_EQ(0, dd_build_key(n, k, built));
                const wolm::reorg_key_layout& l = layouts[static_cast<std::size_t>(k)];
                std::string from_record(static_cast<std::size_t>(l.length), ' ');
                wolm::reorg_key_text(record.data(), file->record_length, l, dbase, from_record.data());
                wolm::key_collate_n(from_record.data(), l.length, file->key_flags[k] != 'J');
                ASSERT_EQ(std::string(built), from_record)
                    << file->name << " key " << k + 1 << ", record [" << std::string(record.data()) << "]";
            }
        }
    }
}

} // namespace
