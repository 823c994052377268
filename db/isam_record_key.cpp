/*
 * Builds index keys from data records and compares them with stored index entries.
 * isam_plan_record_keys lays down a plan per file number; isam_record_key, and through it
 * isam_record_matches, work from that plan, and the file's keys_planned flag tells whether it may
 * be used. Planning, building and matching act on the current file, so isam_work.file must be set
 * before they are called.
 */
#include "db/isam_record_key.h"

#include <cstring>
#include <vector>

#include "db/field_table.h"
#include "db/isam_index_page.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "db/reorg_keys.h"

namespace wolm {

namespace {

struct key_plan {
    reorg_key_layout layout;
    bool upper = true;  // upper-cased before collation (key flag other than "J")
};

struct file_plan {
    bool collate = true;
    std::vector<key_plan> keys;  // index 0 = key 1
};

file_plan plans[isam_max_file + 1];

bool planned(int file)
{
    return file >= 1 && file <= isam_max_file && isam_files[file].keys_planned;
}

} // namespace

void isam_plan_record_keys()
{
    isam_file_t& f = isam_cur();
    // Cleared first and set only once the whole plan is stored, so that an early return below
    // leaves the file unplanned instead of using the plan of an earlier open.
    f.keys_planned = 0;
    if (f.dbase && db_field_table.file != isam_work.file)
        return;
    file_plan plan;
    plan.collate = reorg_collates(f.name, f.program_file);
    for (int k = 1; k <= f.key_count; ++k) {
        key_plan kp;
        // A secondary key ends in a 4-byte record number that its segments do not cover: segments
        // of 20 bytes must go with a key_len of 24 for key 2, but of 20 for key 1. One mismatch
        // leaves the file without a plan for any key.
        if (reorg_parse_key(f.key_desc[k], &kp.layout) < 0 ||
            kp.layout.length + (k > 1 ? 4 : 0) != f.key_len[k])
            return;
        kp.upper = f.key_flags[k - 1] != 'J';
        plan.keys.push_back(std::move(kp));
    }
    plans[isam_work.file] = std::move(plan);
    f.keys_planned = 1;
}

bool isam_record_keys_known(int file)
{
    return planned(file);
}

bool isam_record_key(int key, const char* record, unsigned char* out)
{
    const int file = isam_work.file;
    if (!planned(file) || key < 1 || key > isam_files[file].key_count)
        return false;
    const file_plan& plan = plans[file];
    const key_plan& kp = plan.keys[static_cast<std::size_t>(key - 1)];
    char* text = reinterpret_cast<char*>(out);
    reorg_key_text(record, isam_files[file].record_length, kp.layout, isam_files[file].dbase != 0, text);
    if (plan.collate)
        key_collate_n(text, kp.layout.length, kp.upper ? 1 : 0);
    return true;
}

bool isam_slot_live(const char* slot, int64_t length, bool dbase)
{
    if (!dbase)
        return slot[0] != '\0';
    return slot[0] == ' ' && std::memchr(slot, '\0', static_cast<std::size_t>(length)) == nullptr;
}

bool isam_record_live(const char* record)
{
    const isam_file_t& f = isam_cur();
    return isam_slot_live(record, f.record_length, f.dbase != 0);
}

bool isam_record_matches(int key, const unsigned char* stored, uint32_t number, const char* record)
{
    if (!isam_record_live(record))
        return false;
    const isam_file_t& f = isam_cur();
    // Length of the text part alone: for key 2 with a key_len of 24 it is 20, which is also the
    // offset of the record number in the stored key.
    const int text = key == 1 ? f.key_len[1] : f.key_len[key] - 4;
    if (key > 1 && __isam_get_u32(stored, text) != number)
        return false;
    unsigned char built[isam_key_buffer];
    if (!isam_record_key(key, record, built))
        return true;  // only the flag can be checked
    return std::memcmp(built, stored, static_cast<std::size_t>(text)) == 0;
}

} // namespace wolm
