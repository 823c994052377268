#pragma once
// The backup and the restore on a real data folder with all 31 data files
// open, on real windows offscreen (app_screen_fixture.h): question boxes
// and lists are answered by scripted keys, messages are recorded. Helpers
// fill the files with records whose values test the set format, and read
// every record back as record text for comparison.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "tests/app/app_screen_fixture.h"
#include "db/db_export_value.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/num_convert.h"
#include "runtime/record_text.h"
#include "runtime/status_pair.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace backup_test {

namespace fs = std::filesystem;

// Values by header name ("Bhe_ber"), code page 850.
using named_values = std::map<std::string, std::string>;

using test_support::read_file_bytes;

// The field (from 1) of a header name; 0 when the file has none.
inline int field_named(int file, const std::string& name)
{
    const qz4::dd_file_row* row = qz4::dd_file(file);
    for (int i = 0; i < row->field_count; ++i)
        if (wolm::db_export_header_name(row->fields[i].var) == name)
            return i + 1;
    return 0;
}

// Sets a field of the record variables from its text: numbers and dates
// as they are read (a number text, a date yyyymmdd).
inline void set_value(int file, int field, const std::string& value)
{
    const qz4::dd_field_row& f = qz4::dd_file(file)->fields[field - 1];
    wolm::str_obj* var = qz4::dd_record_vars(file)[field];
    if (f.type == 'N' || f.type == 'D')
        wolm::__num_store_field(var, var->len, f.type == 'N' ? f.decimals : 0, wolm::__num_val(value.c_str()));
    else
        qz4::set_field(file, field, value);
}

// Whether a field belongs to the file's primary key.
inline bool in_primary_key(int file, int field)
{
    const qz4::dd_file_row* row = qz4::dd_file(file);
    const std::string layout = row->keys[0].layout;
    std::stringstream parts(layout);
    std::string type, position, length;
    while (std::getline(parts, type, ',') && std::getline(parts, position, ',') && std::getline(parts, length, ','))
        if (std::stoi(position) == row->fields[field - 1].position)
            return true;
    return false;
}

// The generated value of a field of record i (from 1): key fields tell the
// records apart; the others vary over texts with separators, quotes, line
// breaks, umlauts, the euro sign, leading blanks and blank texts, over
// negative numbers and zero, and over dates and the empty date. plain
// values are one-line texts, positive numbers and dates.
inline std::string generated_value(int file, int field, int i, bool plain = false)
{
    const qz4::dd_field_row& f = qz4::dd_file(file)->fields[field - 1];
    const int digits = qz4::dd_record_vars(file)[field]->len;
    if (in_primary_key(file, field)) {
        if (f.type == 'A')
            return f.width >= 2 ? "K" + std::to_string(i) : std::string(1, static_cast<char>('A' + i));
        return f.type == 'D' ? std::to_string(20240100 + i) : std::to_string(i);
    }
    const int v = plain ? 0 : (i + field) % 5;
    if (f.type == 'A') {
        using namespace wolm::literals;
        static const char* const texts[] = {"Text", "  führend"_cp850, "a;b \"q\" Äß € 1"_cp850, "Zeile1\r\nZeile2\r\nZeile3", ""};
        std::string t = v == 0 ? "Text" + std::to_string(i) + "-" + std::to_string(field) : texts[v];
        return t.substr(0, static_cast<std::size_t>(f.width));
    }
    if (f.type == 'D')
        return plain ? "20240131" : v % 3 == 0 ? "0" : v % 3 == 1 ? "20240131" : "19991231";
    long limit = 1;
    for (int d = 0; d < std::min(digits - 1, 6); ++d)
        limit *= 10;
    long n = (i * 7919L + field * 104729L) % limit;
    if (v == 3)
        n = 0;
    std::string text = std::to_string(n);
    if (f.decimals > 0) {
        while (static_cast<int>(text.size()) <= f.decimals)
            text = "0" + text;
        text.insert(text.size() - static_cast<std::size_t>(f.decimals), ".");
    }
    return (v == 1 && n != 0 ? "-" : "") + text;
}

// The values that make generated record i of a file one the restore takes
// back: a status is never negative (the restore refuses that).
inline named_values restorable_values(int file, int i)
{
    named_values values;
    const qz4::dd_file_row* row = qz4::dd_file(file);
    for (int field = 1; field <= row->field_count; ++field) {
        const std::string name = row->fields[field - 1].var;
        const bool status = name == "STAT" || (name.size() > 5 && name.compare(name.size() - 5, 5, ".STAT") == 0);
        if (status && row->fields[field - 1].type == 'N') {
            const std::string value = generated_value(file, field, i);
            values[wolm::db_export_header_name(name.c_str())] = value.substr(value.rfind('-') + 1);
        }
    }
    return values;
}

// The values by which record i of a file names its parents, where the
// restore checks them: a receipt's person and billing. With linked, the
// parents' keys of record i (a position's key is its receipt's already);
// without, none (person number and billing year 0), so that the record
// restores whatever the other files hold.
inline named_values parent_values(int file, int i, bool linked)
{
    if (file != qz4::dd_abr)
        return {};
    const auto parent = [&](int parent_file, int field) {
        return linked ? generated_value(parent_file, field, i) : std::string(qz4::dd_file(parent_file)->fields[field - 1].type == 'N' ? "0" : "");
    };
    return {{"Qz4_nr", parent(qz4::dd_bempf, qz4::bempf::bnr)},
            {"Bhe_ber", parent(qz4::dd_bempf, qz4::bempf::ber_s)},
            {"Abr_kj", parent(qz4::dd_abrrec, qz4::abrrec::kj)},
            {"Nr", parent(qz4::dd_abrrec, qz4::abrrec::id)}};
}

// Keys read only by dialogues, after the keys typed ahead: the long loops
// poll the keyboard and take what is typed ahead, as they do for a user.
inline std::deque<int> late_keys;

class BackupFiles : public app_test::AppScreen {
protected:
    test_support::TempDir dir;
    fs::path saved_cwd = fs::current_path();

    // The working folder of the run: the test's own, unless a subclass
    // works in another's.
    virtual std::string folder() const { return dir.path(); }

    void SetUp() override
    {
        AppScreen::SetUp();
        fs::current_path(folder());
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        qz4::startup_register_routines();
        qz4::app_dispatch(503);
        qz4::app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        qz4::set_text(qz4::user_name, "Pruefer");
        app_test::messages.clear();
        late_keys.clear();
        wolm::mask_hooks.read_key = [] {
            if (wolm::key_queued() == 0 && !late_keys.empty()) {
                const int k = late_keys.front();
                late_keys.pop_front();
                return k;
            }
            return app_test::scripted_key();
        };
    }
    void TearDown() override
    {
        qz4::app_end(999);
        wolm::dat_set_now(nullptr);
        fs::current_path(saved_cwd);
        AppScreen::TearDown();
    }

    // Writes one record of the file: the generated values of record i (plain
    // ones when asked), then the given ones.
    static void put(int file, int i, const named_values& values = {}, bool plain = false)
    {
        qz4::app_init_record(file);
        for (int field = 1; field <= qz4::dd_file(file)->field_count; ++field)
            set_value(file, field, generated_value(file, field, i, plain));
        for (const auto& [name, value] : values) {
            const int field = field_named(file, name);
            ASSERT_NE(field, 0) << name;
            set_value(file, field, value);
        }
        wolm::__db_write(1, file);
        ASSERT_EQ(wolm::status_pair.code, 0) << qz4::dd_file(file)->name << " record " << i;
    }

    // Every record of the file as record text, in the order of key 1.
    static std::vector<std::string> records(int file)
    {
        std::vector<std::string> out;
        qz4::app_init_record(file);
        wolm::__db_start(1, file, 0);
        while (wolm::status_pair.code == 0) {
            const wolm::pool_frame frame;
            const wolm::str_obj* t = wolm::__db_record_text(file);
            out.emplace_back(t->data, static_cast<std::size_t>(t->len));
            wolm::__db_read_next(1, file, 0);
        }
        return out;
    }
    static std::map<int, std::vector<std::string>> all_records()
    {
        std::map<int, std::vector<std::string>> all;
        for (int file = 1; file <= qz4::backup_file_count; ++file)
            all[file] = records(file);
        return all;
    }

    // The native path of a file of the set of a date.
    static std::string set_file(int32_t date, const std::string& name)
    {
        return plat::native_path(qz4::backup_set_folder(date) + name);
    }
    std::string data_file(const std::string& name) const { return dir.file("Dateien/" + name); }

    // Whether the set folder of the date holds a CSV file.
    static bool set_written(int32_t date)
    {
        std::error_code error;
        for (const fs::directory_entry& e : fs::directory_iterator(set_file(date, ""), error))
            if (e.path().extension() == ".csv")
                return true;
        return false;
    }
    // The backup of M61, its question (asked when it overwrites a set of
    // today) answered "Ja".
    void backup()
    {
        if (set_written(qz4::backup_today()))
            keys({wolm::key_return});
        qz4::nav_request = 0;
        qz4::app_dispatch(377);
    }
    // The selection list: the keys given, then ESC.
    void select(std::initializer_list<int> list_keys)
    {
        keys(list_keys);
        keys({wolm::key_escape});
        qz4::current_mask = qz4::m61_index;
        qz4::current_field = 6;
        qz4::nav_request = 0;
        qz4::app_dispatch(380);
    }
    // The restore run, its question answered "Ja".
    void restore()
    {
        keys({wolm::key_left, wolm::key_return});
        qz4::nav_request = 0;
        qz4::app_dispatch(382);
    }
    std::vector<std::string> texts_of(int kind) const
    {
        std::vector<std::string> t;
        for (const app_test::shown_message& m : app_test::messages)
            if (m.kind == kind)
                t.push_back(m.text);
        return t;
    }
};

} // namespace backup_test
