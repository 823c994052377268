/*
 * Draws the whole workload from one seeded generator: a pool of names, shuffled ids, the records,
 * the read order, and last the rewrites and deletes. Every draw moves the generator on, so adding
 * or reordering one changes all the data after it for the same seed. The remaining functions turn
 * a finished record into the stored text and the collated keys.
 */
#include "bench/bench_records.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "db/key_collation.h"

namespace bench {

namespace {

const char* const syllables[] = {"Ber", "ger", "Mei", "er", "Schu", "ster", "Wag", "ner",
                                 "Hof", "mann", "Kl", "ein", "Wol", "f", "Neu", "bau",
                                 "Lin", "den", "Stei", "n\x84", "M\x81l", "ler", "Gr\x94", "\xE1"};
constexpr int syllable_count = sizeof syllables / sizeof syllables[0];

// Fills up with blanks, and would also cut a longer text to the width.
std::string padded(std::string s, std::size_t width)
{
    s.resize(width, ' ');
    return s;
}

std::string make_name(std::mt19937& rng)
{
    std::string s;
    // Three syllables of at most four characters make 12 at most, so padding to 20 never cuts a
    // name.
    for (int i = 0; i < 3; ++i)
        s += syllables[rng() % syllable_count];
    return padded(s, 20);
}

bench_record make_record(int id, const std::vector<std::string>& names, std::mt19937& rng)
{
    char buf[64];
    bench_record r;
    std::snprintf(buf, sizeof buf, "%08d", id);
    r.id = buf;
    r.name = names[rng() % names.size()];
    std::snprintf(buf, sizeof buf, "%05u", static_cast<unsigned>(rng() % 100000));
    r.plz = buf;
    // The one value is written in two forms: 123456 cents become "   1234.56" as stored and
    // "000123456" as the digits of the variable.
    const unsigned cents = static_cast<unsigned>(rng() % 10000000);
    // At most 99999.99: ten characters, right-aligned as a dBASE number.
    std::snprintf(buf, sizeof buf, "%7u.%02u", cents / 100, cents % 100);
    r.amount = buf;
    std::snprintf(buf, sizeof buf, "%09u", cents);
    r.digits = buf;
    std::snprintf(buf, sizeof buf, "Notiz %u zu Nr. %08d", static_cast<unsigned>(rng() % 1000), id);
    r.note = padded(buf, 40);
    return r;
}

} // namespace

bench_data make_bench_data(int count, unsigned seed, int changes)
{
    std::mt19937 rng(seed);
    bench_data d;
    // About fifty records share a name, as surnames repeat in real files.
    std::vector<std::string> names;
    // 1000 records share 20 names. At least one name is kept for small counts, because make_record
    // takes a remainder by the size of the pool.
    const int name_count = std::max(1, count / 50);
    for (int i = 0; i < name_count; ++i)
        names.push_back(make_name(rng));

    std::vector<int> ids(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ids[static_cast<std::size_t>(i)] = i * 7 + 1000;
    // The ids are distinct and seven apart; shuffling them keeps the inserts from arriving in key
    // order.
    std::shuffle(ids.begin(), ids.end(), rng);
    for (int id : ids)
        d.records.push_back(make_record(id, names, rng));

    for (int i = 0; i < count; ++i)
        d.read_order.push_back(static_cast<int>(rng() % static_cast<unsigned>(count)));

    // Rewrites take the first part of pick and deletes the part right behind it, so twice the
    // changes must fit. With count 10 and changes 8, five remain: entries 0 to 4 are rewritten, 5
    // to 9 deleted.
    changes = std::min(changes, count / 2);
    std::vector<int> pick(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pick[static_cast<std::size_t>(i)] = i;
    std::shuffle(pick.begin(), pick.end(), rng);
    for (int i = 0; i < changes; ++i) {
        const int index = pick[static_cast<std::size_t>(i)];
        d.rewrite_order.push_back(index);
        // A rewrite changes a repeating key and the amount.
        bench_record r = make_record(std::stoi(d.records[static_cast<std::size_t>(index)].id.str()),
                                     names, rng);
        // The new contents keep the record's id, so key 1 stays the same while the other fields
        // are drawn again.
        d.rewritten.push_back(r);
        d.delete_order.push_back(pick[static_cast<std::size_t>(changes + i)]);
    }
    return d;
}

std::string record_text(const bench_record& r)
{
    // The widths 1 + 8 + 20 + 5 + 10 + 40 add up to the record's 84 bytes; digits is left out,
    // being the amount in its other form.
    return " " + r.id.str() + r.name.str() + r.plz.str() + r.amount.str() + r.note.str();
}

std::string name_key(const std::string& name)
{
    std::string k = name;
    wolm::key_collate_n(k.data(), static_cast<int32_t>(k.size()), 1);
    return k;
}

std::string key_list(const bench_record& r)
{
    // Collation overwrites its text, so it works on copies and the record stays as it was.
    std::string id = r.id, plz = r.plz;
    wolm::key_collate_n(id.data(), static_cast<int32_t>(id.size()), 1);
    wolm::key_collate_n(plz.data(), static_cast<int32_t>(plz.size()), 1);
    return id + "|" + name_key(r.name.str()) + "|" + plz;
}

} // namespace bench
