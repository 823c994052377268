#pragma once
// A file set as three byte strings (definition, dBASE data file, index),
// written to a folder and driven through the engine entry: open, every key
// read both ways, one insert, one delete, a read, the live count, close.
// Used by the mutation test and the fuzz target, which hand it damaged
// sets: every command must end with a status, no walk along a key may hand
// out more entries than the set can hold, and no answer of 0/0 may be wrong
// about the records: each is held against a model of the data file as it
// stands after the open (its live records, by number).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "db/reorg_keys.h"
#include "plat/file.h"
#include "tests/db/isam_call.h"

namespace isam_test {

// The set's layout: dBASE records of NR (5 digits, key 1) and NAME (10,
// key 2) on 512-byte index pages.
constexpr const char* exercise_desc = "16|5\x7f" "2}5|10\x7f" "7}10";
constexpr int exercise_page = 512;

struct set_bytes {
    std::string definition;
    std::string data;
    std::string index;
};

inline std::string read_whole(const std::string& path)
{
    std::string bytes;
    int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return bytes;
    char buf[65536];
    for (int64_t at = 0;;) {
        int64_t got = plat::file_read_at(h, buf, sizeof buf, at);
        if (got <= 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(got));
        at += got;
    }
    plat::file_close(h);
    return bytes;
}

inline void write_whole(const std::string& path, const std::string& bytes)
{
    int h = plat::file_open(path, plat::open_write | plat::open_create | plat::open_truncate);
    if (h < 0)
        return;
    plat::file_write_at(h, bytes.data(), bytes.size(), 0);
    plat::file_close(h);
}

// base: folder + "/" + lower-case base name, without extension.
inline set_bytes read_set(const std::string& base)
{
    return {read_whole(base + ".wlm"), read_whole(base + ".dbf"), read_whole(base + ".i1")};
}

inline void write_set(const std::string& base, const set_bytes& set)
{
    write_whole(base + ".wlm", set.definition);
    write_whole(base + ".dbf", set.data);
    write_whole(base + ".i1", set.index);
    std::remove((base + ".r").c_str());
    std::remove((base + ".ri1").c_str());
}

inline int exercise_no(const char*, const char*)
{
    return 'N';
}

inline void exercise_quiet(int, const char*) {}

inline std::string exercise_record(int nr)
{
    char record[32];
    std::snprintf(record, sizeof record, " %5d%-10s", nr, spread_name(nr, 6).c_str());
    return record;
}

inline std::string exercise_keys(int nr)
{
    return number_key(nr, 5) + "|" + collated(spread_name(nr, 6), 10);
}

// Makes a sound set of `records` numbers at name (folder + upper-case base
// name) through the engine, with every third one deleted again.
inline void make_exercise_set(int fno, const std::string& name, int records)
{
    engine_set set(fno);
    set.name = name;
    set.desc = exercise_desc;
    two_field_table(fno);
    set.create(0, exercise_page);
    set.open(0);
    for (int nr = 1; nr <= records; ++nr)
        set.call('I', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str(), exercise_record(nr).c_str());
    for (int nr = 3; nr <= records; nr += 3)
        set.call('D', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str());
    set.call('K');
}

// What a run over a set came to.
struct exercise_result {
    bool opened = false;
    bool endless = false;  // a walk handed out more entries than the set holds
    int commands = 0;
    // Answers of 0/0 that the records contradict, one line each.
    std::vector<std::string> wrong;
};

constexpr int exercise_record_length = 16;

// The data file's records as they stand: what every answer is held against.
struct record_model {
    std::map<uint32_t, std::string> live;  // record number -> bytes: deletion byte blank, no NUL
    bool sound = false;                    // the set passed the engine's whole check after the open
};

inline record_model model_of(const std::string& data)
{
    record_model m;
    if (data.size() < 32)
        return m;
    const std::size_t header = static_cast<unsigned char>(data[8]) | static_cast<unsigned char>(data[9]) << 8;
    for (std::size_t at = header, n = 1; header >= 33 && at + exercise_record_length <= data.size();
         at += exercise_record_length, ++n) {
        const std::string r = data.substr(at, exercise_record_length);
        if (r[0] == ' ' && r.find('\0') == std::string::npos)
            m.live[static_cast<uint32_t>(n)] = r;
    }
    return m;
}

// Key `key` of a record as the rebuild builds it, with the record number
// behind a secondary key's text, so keys compare in the index's order.
inline std::string exercise_key_of(int key, const std::string& record, uint32_t number)
{
    const char* description = key == 1 ? "5\x7f" "2}5" : "10\x7f" "7}10";
    wolm::reorg_key_layout layout;
    wolm::reorg_parse_key(description, &layout);
    std::string k(static_cast<std::size_t>(layout.length), ' ');
    wolm::reorg_key_text(record.data(), exercise_record_length, layout, true, k.data());
    wolm::key_collate_n(k.data(), layout.length, 1);
    if (key > 1)
        for (int b = 3; b >= 0; --b)
            k += static_cast<char>((number >> (8 * b)) & 0xFF);
    return k;
}

// Checks one walk along a key (0/0 answers: record numbers and bytes; end:
// the status that ended it) against the model.
inline void check_walk(const record_model& m, int key, bool forward,
                       const std::vector<std::pair<uint32_t, std::string>>& got, const outcome& end,
                       std::vector<std::string>* wrong)
{
    const std::string where = "key " + std::to_string(key) + (forward ? " forwards" : " backwards") + ": ";
    std::set<uint32_t> seen;
    std::string last;
    for (const auto& [n, bytes] : got) {
        const auto it = m.live.find(n);
        if (it == m.live.end()) {
            wrong->push_back(where + "record " + std::to_string(n) + " handed out, which is not live");
            continue;
        }
        if (it->second != bytes)
            wrong->push_back(where + "record " + std::to_string(n) + " handed out with other bytes");
        if (!seen.insert(n).second)
            wrong->push_back(where + "record " + std::to_string(n) + " handed out twice");
        const std::string k = exercise_key_of(key, it->second, n);
        if (!last.empty() && (forward ? !(last < k) : !(k < last)))
            wrong->push_back(where + "record " + std::to_string(n) + " out of key order");
        last = k;
    }
    // A sound set walked to its end hands out every live record.
    if (m.sound && end.code == 1051 && end.sub == 0 && seen.size() != m.live.size())
        wrong->push_back(where + "ended after " + std::to_string(seen.size()) + " of " +
                         std::to_string(m.live.size()) + " live records");
}

// Drives the set at name (written there before) as file fno, opened shared
// or for single use. The ask hook answers "N" (no repair), except with
// repair, where every question is answered "J" and a rebuild runs. With
// records_sound the data file is known to hold the set's true records (only
// the index was damaged): a walk that ends without an error must then give
// every live record, whatever the engine's own check says of the index.
inline exercise_result exercise_set(int fno, const std::string& name, int sharing, bool repair,
                                    std::size_t most_entries, bool records_sound = false)
{
    using namespace wolm;
    isam_set_ask_hook(repair ? [](const char*, const char*) { return int{'J'}; } : exercise_no);
    isam_set_message_hook(exercise_quiet);
    two_field_table(fno);
    exercise_result r;
    engine_set set(fno);
    set.name = name;
    set.desc = exercise_desc;
    outcome o = set.open(sharing);
    ++r.commands;
    if (o.code != 0)
        return r;
    r.opened = true;
    // The data file is named for the set's lower-case name.
    std::string data_path = name;
    const std::size_t slash = data_path.rfind('/');
    for (std::size_t c = slash == std::string::npos ? 0 : slash + 1; c < data_path.size(); ++c)
        data_path[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(data_path[c])));
    data_path += ".dbf";
    const std::string data_bytes = read_whole(data_path);
    const std::size_t data_length = data_bytes.size();
    record_model m = model_of(data_bytes);
    m.sound = records_sound || isam_check_set(fno).empty();
    for (int key = 1; key <= 2; ++key) {
        for (int forward = 0; forward <= 1; ++forward) {
            const int width = key == 1 ? 5 : 10;
            std::string from = forward ? std::string(static_cast<std::size_t>(width), ' ')
                                       : std::string(static_cast<std::size_t>(width), '\xFF');
            std::vector<std::pair<uint32_t, std::string>> got;
            o = set.call('G', key, 0, 0, 0, from.c_str());
            ++r.commands;
            if (o.code == 0 && forward)
                got.emplace_back(static_cast<uint32_t>(o.result), set.rec.substr(0, exercise_record_length));
            std::size_t steps = 0;
            while ((o.code == 0 || (o.code == 1051 && steps == 0 && !forward)) && steps <= most_entries) {
                o = set.call(forward ? 'N' : 'P', key);
                ++r.commands;
                ++steps;
                if (o.code == 0)
                    got.emplace_back(static_cast<uint32_t>(o.result), set.rec.substr(0, exercise_record_length));
            }
            if (steps > most_entries)
                r.endless = true;
            else
                check_walk(m, key, forward != 0, got, o, &r.wrong);
        }
    }
    // An insert takes a number no live record holds and changes no other.
    o = set.call('I', 0, 0, 0, 1, nullptr, exercise_keys(90001).c_str(), exercise_record(90001).c_str());
    const uint32_t inserted = o.code == 0 ? static_cast<uint32_t>(o.result) : 0;
    if (inserted != 0) {
        if (m.live.count(inserted))
            r.wrong.push_back("insert: number " + std::to_string(inserted) + " of a live record handed out");
        // A record written far past the file's end leaves a gap of zeros.
        const int h = plat::file_open(data_path, plat::open_read);
        const int64_t length = h >= 0 ? plat::file_size(h) : 0;
        if (h >= 0)
            plat::file_close(h);
        if (length > static_cast<int64_t>(data_length + 2 * exercise_record_length + 64 * exercise_record_length))
            r.wrong.push_back("insert: the data file grew from " + std::to_string(data_length) + " to " +
                              std::to_string(length) + " bytes");
        const record_model after = length > (int64_t{1} << 26) ? record_model{} : model_of(read_whole(data_path));
        for (const auto& [n, bytes] : m.live) {
            const auto it = after.live.find(n);
            if (n != inserted && (it == after.live.end() || it->second != bytes))
                r.wrong.push_back("insert: record " + std::to_string(n) + " changed");
        }
    }
    // A delete by the keys of NR 1 deletes the record that holds them.
    o = set.call('D', 0, 0, 0, 1, nullptr, exercise_keys(1).c_str());
    if (o.code == 0) {
        const auto it = m.live.find(static_cast<uint32_t>(o.result));
        if (it == m.live.end() || exercise_key_of(1, it->second, 0) != number_key(1, 5) ||
            exercise_key_of(2, it->second, 0).substr(0, 10) != collated(spread_name(1, 6), 10))
            r.wrong.push_back("delete: record " + std::to_string(o.result) + " deleted for the keys of NR 1");
    }
    o = set.call('S', 1, 0, 2, 0, number_key(2, 5).c_str());
    if (o.code == 0) {
        const auto it = m.live.find(static_cast<uint32_t>(o.result));
        if (it == m.live.end() || it->second != set.rec.substr(0, exercise_record_length) ||
            exercise_key_of(1, it->second, 0) != number_key(2, 5))
            r.wrong.push_back("read: record " + std::to_string(o.result) + " handed out for NR 2");
    }
    set.call('A');
    r.commands += 4;
    return r;  // the set closes the file
}

} // namespace isam_test
