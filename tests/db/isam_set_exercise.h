#pragma once
// A file set as three byte strings (definition, dBASE data file, index),
// written to a folder and driven through the engine entry: open, every key
// read both ways, one insert, one delete, the live count, close. Used by the
// mutation test and the fuzz target, which hand it damaged sets: every
// command must end with a status, and no walk along a key may hand out more
// entries than the set can hold.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_state.h"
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
};

// Drives the set at name (written there before) as file fno, opened shared
// or for single use. The ask hook answers "N" (no repair), except with
// repair, where every question is answered "J" and a rebuild runs.
inline exercise_result exercise_set(int fno, const std::string& name, int sharing, bool repair,
                                    std::size_t most_entries)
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
    for (int key = 1; key <= 2; ++key) {
        for (int forward = 0; forward <= 1; ++forward) {
            const int width = key == 1 ? 5 : 10;
            std::string from = forward ? std::string(static_cast<std::size_t>(width), ' ')
                                       : std::string(static_cast<std::size_t>(width), '\xFF');
            o = set.call('G', key, 0, 0, 0, from.c_str());
            ++r.commands;
            std::size_t steps = 0;
            while ((o.code == 0 || (o.code == 1051 && steps == 0 && !forward)) && steps <= most_entries) {
                o = set.call(forward ? 'N' : 'P', key);
                ++r.commands;
                ++steps;
            }
            if (steps > most_entries)
                r.endless = true;
        }
    }
    set.call('I', 0, 0, 0, 1, nullptr, exercise_keys(90001).c_str(), exercise_record(90001).c_str());
    set.call('D', 0, 0, 0, 1, nullptr, exercise_keys(1).c_str());
    set.call('S', 1, 0, 2, 0, number_key(2, 5).c_str());
    set.call('A');
    r.commands += 4;
    return r;  // the set closes the file
}

} // namespace isam_test
