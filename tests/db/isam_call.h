#pragma once
// Engine commands as the database statements issue them, for tests that talk
// to the engine directly: the status pair and result of one command, and the
// two-field layout (NR N 5, NAME C 10) those tests' files use.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "tests/support/db_field.h"

namespace isam_test {

struct outcome {
    int code;
    int sub;
    int result;
};

// The field table describes file fno as NR (numeric, 5) and NAME (text, 10).
inline void two_field_table(int fno)
{
    using namespace wolm;
    db_field_table.file = fno;
    db_field_table.count = 2;
    test_support::set_db_field(0, "NR", 'N', 5);
    test_support::set_db_field(1, "NAME", 'C', 10);
}

// One engine command on file fno; text2 gets the 32 bytes of room the engine
// may write into, record is the caller's record (or flags) buffer.
inline outcome engine_call(int fno, char letter, int a, int result, int type, int b, const char* text1,
                           const char* text2, char* record, int dbase)
{
    std::string t2 = text2 ? text2 : "";
    t2.resize(t2.size() + 32, '\0');
    outcome o{0, 0, result};
    wolm::__isam_entry(letter, fno, a, &o.result, type, b, text1, t2.data(), record, 1, dbase, &o.code, &o.sub, 0);
    return o;
}

// A key text as the dictionary hands it over: blank-filled to the width,
// collated and upper-cased.
inline std::string collated(std::string text, int width)
{
    text.resize(static_cast<std::size_t>(width), ' ');
    wolm::key_collate_n(text.data(), width, 1);
    return text;
}

// A number as a key of `digits` characters (numbers are keyed as field
// digits, zero-filled).
inline std::string number_key(int nr, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, nr);
    return collated(buf, digits);
}

// A name made from a number: letters spread so that a key on the name orders
// records differently from the number.
inline std::string spread_name(int nr, int letters)
{
    uint32_t v = static_cast<uint32_t>(nr) * 2654435761u;
    std::string n;
    for (int i = 0; i < letters; ++i) {
        n += static_cast<char>('A' + v % 26);
        v /= 26;
    }
    return n + std::to_string(nr % 10);
}

// A test's file set reached through the engine entry: file number fno, the
// set's full name, the record buffer of the last command. Closes the file
// at the end and puts the engine's hooks back.
class engine_set {
public:
    explicit engine_set(int fno) : fno_(fno) {}
    ~engine_set()
    {
        if (wolm::isam_files[fno_].name[0] != '\0')
            call('K');
        wolm::isam_set_ask_hook(nullptr);
        wolm::isam_set_message_hook(nullptr);
    }
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        rec = record ? record : "";
        rec.resize(std::max<std::size_t>(rec.size(), 64) + 64, '\0');
        return engine_call(fno_, letter, a, result, type, b, text1, text2, rec.data(), dbase);
    }
    // 'C' and 'O' with the set's description and key flags "N" (upper-cased).
    outcome create(int sharing, int page_size)
    {
        std::string flags(21, 'N');
        return call('C', 0, sharing, key_count, page_size, name.c_str(), desc.c_str(), flags.c_str());
    }
    outcome open(int sharing)
    {
        std::string flags(21, 'N');
        return call('O', 0, sharing, key_count, 0, name.c_str(), desc.c_str(), flags.c_str());
    }

    std::string name;  // directory + base name
    std::string desc;  // compiled key description
    int key_count = 2;
    int dbase = 1;
    std::string rec;

private:
    int fno_;
};

// One set reached under several file numbers, as several programs reach
// it: each call on file number f, the record buffer of the last command in
// rec; 'C' and 'O' get key flags "N" (upper-cased).
class engine_files {
public:
    outcome call(int f, char letter, int a = 0, int result = 0, int type = 0, int b = 0,
                 const char* text1 = nullptr, const char* text2 = nullptr, const char* record = nullptr)
    {
        rec = record ? record : "";
        rec.resize(64, '\0');
        std::string flags(21, 'N');
        char* r = letter == 'C' || letter == 'O' ? flags.data() : rec.data();
        return engine_call(f, letter, a, result, type, b, text1, text2, r, dbase);
    }
    // Opens the set as file f (the field table made to describe it).
    outcome open(int f, int sharing = 1)
    {
        two_field_table(f);
        return call(f, 'O', 0, sharing, 2, 0, name.c_str(), desc.c_str());
    }

    std::string name;  // directory + base name
    std::string desc;  // compiled key description
    int dbase = 1;
    std::string rec;
};

} // namespace isam_test
