#pragma once
// A small data dictionary and an in-memory engine double for the statement
// and export tests.
//
// The dictionary describes one data file (number test_file) by a field list
// and its keys, packs and unpacks with the real record marshalling and
// builds collated keys. The engine double stands behind the real per-file
// operations (db_file_ops_front.h): it keeps records with the key lists the
// statements hand it, answers reads in key order, records every command it
// gets, and lets a test play "another program" by changing its records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/key_collation.h"
#include "db/record_pack.h"
#include "db/db_statement_events.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

namespace stmt_test {

using namespace wolm;

inline int test_file = 7;  // a test may choose another number before installing

struct field_def {
    const char* desc;  // dictionary descriptor, e.g. "A010;T.NAME$"
    int32_t width;     // width in the record
    int32_t decimals;  // -1 text or date, 0 whole number, n > 0 decimals
};

// The file's layout: fields (from 1) and keys (each a list of field numbers).
struct layout {
    std::vector<field_def> fields;
    std::vector<std::vector<int>> keys;
};

inline layout dict_layout;
inline std::vector<record_field_spec> dict_specs;
inline str_obj* dict_vars[64];
inline char dict_record[512];
inline char dict_reread[512];
inline char* dict_record_ptr = dict_record;
inline char* dict_reread_ptr = dict_reread;

inline int32_t record_length()
{
    int32_t n = 1;
    for (const field_def& f : dict_layout.fields)
        n += f.width;
    return n;
}

inline int dict_pack(int mode, int32_t file)
{
    if (file != test_file)
        return 0;
    return __db_record_fields(mode, file, record_length(), record_dir_pack, 0, 0, dict_vars,
                              dict_record, file, static_cast<int>(dict_specs.size()),
                              dict_specs.data());
}

inline int dict_unpack(int mode, int32_t file, const char* text)
{
    if (file != test_file)
        return 0;
    // Unpacking only reads the text.
    return __db_record_fields(mode, file, record_length(), record_dir_unpack, 0, 0, dict_vars,
                              const_cast<char*>(text), file,
                              static_cast<int>(dict_specs.size()), dict_specs.data());
}

inline int dict_build_key(int file, int k, char* out)
{
    if (file != test_file || k < 0 || k >= static_cast<int>(dict_layout.keys.size()))
        return -1;
    std::string key;
    for (int f : dict_layout.keys[static_cast<std::size_t>(k)])
        key.append(dict_vars[f]->data, static_cast<std::size_t>(dict_vars[f]->len));
    std::memcpy(out, key.data(), key.size());
    out[key.size()] = 0;
    key_collate_n(out, static_cast<int32_t>(key.size()), 1);
    return 0;
}

inline str_obj** dict_record_vars(int file)
{
    return file == test_file ? dict_vars : nullptr;
}

inline int dict_field_count(int file)
{
    return file == test_file ? static_cast<int>(dict_layout.fields.size()) : 0;
}

inline const char* dict_field_desc(int file, int i)
{
    if (file != test_file || i < 1 || i > static_cast<int>(dict_layout.fields.size()))
        return "";
    return dict_layout.fields[static_cast<std::size_t>(i - 1)].desc;
}

// Installs the dictionary for the layout; the variables start as INIT RECORD
// leaves them (blanks for text, zeros for numbers and dates).
inline void install_dictionary(const layout& l)
{
    dict_layout = l;
    dict_specs.clear();
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
        const field_def& f = l.fields[i];
        dict_specs.push_back({f.width, f.decimals});
        const bool text = f.desc[0] == 'A';
        const int32_t var_width = f.decimals > 0 ? f.width - 1 : f.width;
        dict_vars[i + 1] = __val_new_string(var_width, text ? 1 : 0);
    }
    field_select_bits[test_file] = field_select_t{};
    __val_alloc_bitmap(test_file, static_cast<int32_t>(l.fields.size()));
    db_dictionary_hooks h;
    h.pack_record = &dict_pack;
    h.unpack_record = &dict_unpack;
    h.build_key = &dict_build_key;
    h.record_vars = &dict_record_vars;
    h.field_count = &dict_field_count;
    h.field_desc = &dict_field_desc;
    h.record_buffer = &dict_record_ptr;
    h.reread_buffer = &dict_reread_ptr;
    db_set_dictionary_hooks(h);
}

// Sets field i's variable: texts are padded with blanks or cut to the width;
// numbers are given with exactly their width of digits.
inline void set_text(int i, const std::string& text)
{
    str_obj* v = dict_vars[i];
    std::string t = text;
    t.resize(static_cast<std::size_t>(v->len), ' ');
    std::memcpy(v->data, t.data(), t.size());
}

inline std::string var(int i)
{
    return std::string(dict_vars[i]->data, static_cast<std::size_t>(dict_vars[i]->len));
}

// ---- engine double ----

struct command {
    char letter;
    int a;     // key number from 1, where one is given
    int type;  // read mode of 'S'
    std::string text1;
    std::string text2;
    std::string record;
};

struct stored {
    std::string record;
    std::vector<std::string> keys;  // key values from the key list
};

inline std::vector<command> commands;
inline std::vector<stored> store;
inline int position_key = 0;        // key (from 1) of the current position
inline std::string position_at;     // key 0 of the current record
inline int insert_code = 0;         // when not 0: the answer to every 'I'
inline int search_hits = 3;
inline int next_code = 0;           // when not 0: the answer to every 'N'

inline std::vector<std::string> split_keys(const std::string& list)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = list.find('|', start);
        keys.push_back(list.substr(start, bar - start));
        if (bar == std::string::npos)
            return keys;
        start = bar + 1;
    }
}

inline stored* find_by(int key, const std::string& value)
{
    for (stored& s : store)
        if (static_cast<int>(s.keys.size()) >= key && s.keys[static_cast<std::size_t>(key - 1)] == value)
            return &s;
    return nullptr;
}

inline std::vector<stored*> in_order(int key)
{
    std::vector<stored*> v;
    for (stored& s : store)
        v.push_back(&s);
    std::sort(v.begin(), v.end(), [key](const stored* x, const stored* y) {
        const std::size_t k = static_cast<std::size_t>(key - 1);
        return x->keys[k] != y->keys[k] ? x->keys[k] < y->keys[k] : x->keys[0] < y->keys[0];
    });
    return v;
}

inline int deliver(const stored* s, char* record, int* code, int* sub_code)
{
    if (s == nullptr) {
        *code = 1051;
        *sub_code = 0;
        return 1;
    }
    std::strcpy(record, s->record.c_str());
    return 1;
}

inline int engine(char letter, int, int a, int* result, int type, int, const char* text1,
                  char* text2, char* record, int, int, int* code, int* sub_code, int)
{
    const auto text = [](const char* p) { return p != nullptr ? std::string(p) : std::string(); };
    commands.push_back({letter, a, type, text(text1), letter == 'I' || letter == 'D' || letter == 'R' ? text(text2) : std::string(),
                        letter == 'I' || letter == 'R' ? text(record) : std::string()});
    *code = 0;
    *sub_code = 0;
    if (letter != 'H')
        *result = 0;
    switch (letter) {
    case 'S': {
        const stored* s = find_by(a, text(text1));
        if (s != nullptr) {
            position_key = a;
            position_at = s->keys[0];
        }
        return deliver(s, record, code, sub_code);
    }
    case 'G': {
        position_key = a;
        for (stored* s : in_order(a)) {
            if (s->keys[static_cast<std::size_t>(a - 1)] >= text(text1)) {
                position_at = s->keys[0];
                return deliver(s, record, code, sub_code);
            }
        }
        return deliver(nullptr, record, code, sub_code);
    }
    case 'N':
    case 'P': {
        if (next_code != 0) {
            *code = next_code;
            return 1;
        }
        if (a != position_key) {
            *code = 1021;
            return 1;
        }
        std::vector<stored*> order = in_order(a);
        if (letter == 'P')
            std::reverse(order.begin(), order.end());
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (order[i]->keys[0] == position_at) {
                position_at = order[i + 1]->keys[0];
                return deliver(order[i + 1], record, code, sub_code);
            }
        }
        return deliver(nullptr, record, code, sub_code);
    }
    case 'I': {
        std::vector<std::string> keys = split_keys(text(text2));
        if (insert_code != 0) {
            *code = insert_code;
        } else if (find_by(1, keys[0]) != nullptr) {
            *code = 1061;
        } else {
            store.push_back({text(record), keys});
        }
        return 1;
    }
    case 'R': {
        const std::vector<std::string> old_keys = split_keys(text(text1));
        stored* s = find_by(1, old_keys[0]);
        if (s == nullptr) {
            *code = 1051;
            return 1;
        }
        if (s->keys != old_keys)
            *code = 1099;  // a key list that does not describe the stored record
        s->record = text(record);
        s->keys = split_keys(text(text2));
        return 1;
    }
    case 'D': {
        const std::vector<std::string> keys = split_keys(text(text2));
        for (std::size_t i = 0; i < store.size(); ++i) {
            if (store[i].keys[0] == keys[0]) {
                if (store[i].keys != keys)
                    *code = 1099;
                store.erase(store.begin() + static_cast<long>(i));
                return 1;
            }
        }
        *code = 1051;
        return 1;
    }
    case 'H':
        *result = search_hits;
        return 1;
    default:
        return 1;
    }
}

// Puts a record made of the current variables into the double's store, as
// another program's write would.
inline void seed_current()
{
    dict_pack(0, test_file);
    std::vector<std::string> keys;
    char key[128];
    for (int k = 0; dict_build_key(test_file, k, key) == 0; ++k)
        keys.push_back(key);
    store.push_back({dict_record, keys});
}

// Letters of the commands the engine got, in order.
inline std::string letters()
{
    std::string s;
    for (const command& c : commands)
        s += c.letter;
    return s;
}

// Clean tables, the file defined with the real operations in front of the
// double, opened read/write (shared when asked), no events bound.
inline void reset_engine(bool shared)
{
    str_pool_init();
    db_init_file_tables();
    db_define_file_ops(test_file);
    db_file_ops.engine = &engine;
    db_file[test_file].type = 'D';
    db_file[test_file].record_length = record_length();
    db_file[test_file].access_mode = 1;
    db_file[test_file].shared = shared ? 1 : 0;
    event_clear_all();
    event_continue = 1;
    commands.clear();
    store.clear();
    position_key = 0;
    position_at.clear();
    insert_code = 0;
    next_code = 0;
    status_set(0, 0);
}

} // namespace stmt_test
