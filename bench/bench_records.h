#pragma once
// The records and the order of work every engine in the benchmark gets:
// made once from a seed, so each engine inserts, reads, rewrites and
// deletes exactly the same records by the same keys in the same order.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// A field text of exactly N characters, held in place: a million records
// take their 92 bytes each, not a heap block per field.
template <std::size_t N>
struct field_text {
    char text[N];

    field_text& operator=(const std::string& s)
    {
        std::memset(text, ' ', N);
        std::memcpy(text, s.data(), s.size() < N ? s.size() : N);
        return *this;
    }
    std::string str() const { return std::string(text, N); }
    operator std::string() const { return str(); }
};

// One record as field texts of exactly their width in the record.
struct bench_record {
    field_text<8> id;       // 8 digits, unique
    field_text<20> name;    // 20 characters, repeats
    field_text<5> plz;      // 5 digits, repeats
    field_text<10> amount;  // 10 characters as stored, e.g. "   1234.56"
    field_text<9> digits;   // the same amount as the 9 digits of its variable
    field_text<40> note;    // 40 characters
};

struct bench_data {
    std::vector<bench_record> records;    // in insertion order (ids shuffled)
    std::vector<int> read_order;          // record indices, random, may repeat
    std::vector<int> rewrite_order;       // distinct record indices
    std::vector<bench_record> rewritten;  // new contents, one per rewrite_order entry
    std::vector<int> delete_order;        // distinct indices, none of them rewritten
};

// count records, count random reads, `changes` rewrites and deletes
// (changes is cut to count / 2 so the two sets stay apart).
bench_data make_bench_data(int count, unsigned seed, int changes);

// The record text as stored: deletion byte blank, then the fields.
std::string record_text(const bench_record& r);

// The key list the engine's insert takes: "key1|key2|key3", each part in
// collation weights (upper-cased), as the statements build it.
std::string key_list(const bench_record& r);

// Key 2's value for a name text, collated.
std::string name_key(const std::string& name);

} // namespace bench
