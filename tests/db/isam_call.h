#pragma once
// Engine commands as the database statements issue them, for tests that talk
// to the engine directly: the status pair and result of one command, and the
// two-field layout (NR N 5, NAME C 10) those tests' files use.
#include <cstring>
#include <string>

#include "db/field_table.h"
#include "db/isam_command.h"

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
    auto set = [](int i, const char* n, char t, int w) {
        db_field_entry& fe = db_field_table.fields[i];
        std::memset(fe.name, 0, sizeof fe.name);
        std::strcpy(fe.name, n);
        fe.type = t;
        fe.width = w;
        fe.decimals = 0;
    };
    set(0, "NR", 'N', 5);
    set(1, "NAME", 'C', 10);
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

} // namespace isam_test
