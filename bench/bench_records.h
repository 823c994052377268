#pragma once
// The records and the order of work every engine in the benchmark gets:
// made once from a seed, so each engine inserts, reads, rewrites and
// deletes exactly the same records by the same keys in the same order.
#include <string>
#include <vector>

namespace bench {

// One record as field texts of exactly their width in the record.
struct bench_record {
    std::string id;      // 8 digits, unique
    std::string name;    // 20 characters, repeats
    std::string plz;     // 5 digits, repeats
    std::string amount;  // 10 characters as stored, e.g. "   1234.56"
    std::string digits;  // the same amount as the 9 digits of its variable
    std::string note;    // 40 characters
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
