/*
 * Answers repeated reads by key 1 of one file from memory. The key is built from the record
 * variables and looked up; a hit copies the kept fields back, a miss reads the file and keeps what
 * that left. Missing records are kept too, so they are not sought twice. The key fields must be
 * set before each read, and a change to the file stays unseen until the entries are cleared.
 */
#include "app/masterdata/md_read_cache.h"

#include <cstring>

#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/common/app_toolkit.h"
#include "db/db_statement_events.h"
#include "runtime/str_obj.h"

namespace qz4 {

namespace {

bool has_read_events(int file)
{
    return wolm::db_file_event_set(wolm::db_event_before_read, file)
           || wolm::db_file_event_set(wolm::db_event_after_read, file);
}

std::string key_of(int file)
{
    std::vector<char> key(static_cast<std::size_t>(dd_compiled(file).keys[0].length) + 1);
    // An empty key tells read_or_clear to go to the file and keep nothing.
    if (dd_build_key(file, 0, key.data()) != 0)
        return {};
    return std::string(key.data(), key.size() - 1);
}

std::vector<std::string> variables_of(int file)
{
    wolm::str_obj* const* vars = dd_record_vars(file);
    std::vector<std::string> fields;
    for (int i = 1; i <= dd_field_count(file); ++i)
        fields.emplace_back(vars[i]->data ? std::string(vars[i]->data, static_cast<std::size_t>(vars[i]->len))
                                          : std::string());
    return fields;
}

void put_variables(int file, const std::vector<std::string>& fields)
{
    wolm::str_obj* const* vars = dd_record_vars(file);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Record variables count from 1, the kept fields from 0.
        wolm::str_obj* v = vars[i + 1];
        const std::string& t = fields[i];
        if (v->data && static_cast<std::size_t>(v->len) == t.size()) {
            std::memcpy(v->data, t.data(), t.size());
        } else {
            const wolm::pool_frame frame;
            wolm::__str_assign_fixed(v, v->len, wolm::str_temp_n(t.data(), static_cast<int32_t>(t.size())));
        }
    }
}

} // namespace

bool md_read_cache::read_or_clear()
{
    const std::string key = key_of(file_);
    if (key.empty() || has_read_events(file_)) {
        if (md_read(file_))
            return true;
        app_init_record(file_);
        return false;
    }
    if (const auto it = records_.find(key); it != records_.end()) {
        put_variables(file_, it->second.fields);
        md_set_status(it->second.status);
        return it->second.found;
    }
    const bool found = md_read(file_);
    // Taken before the clearing, so that the caller gets the pair of the read itself.
    const status_value status = md_status();
    if (!found)
        app_init_record(file_);
    // A full cache is emptied as a whole: with the default of 4096, the 4097th new key drops the
    // others and starts afresh.
    if (records_.size() >= most_)
        records_.clear();
    records_.emplace(key, entry{found, status, variables_of(file_)});
    md_set_status(status);
    return found;
}

void md_read_cache::clear() { records_.clear(); }

} // namespace qz4
