#pragma once
// One engine command from an operation: the table's engine entry with
// op_result as result argument, the status pair as code and sub-code, and
// 0 as extra argument.
#include "db/db_file_ops.h"
#include "runtime/status_pair.h"

namespace wolm {

inline int db_engine_call(char letter, int file, int a, int type, int b, const char* text1,
                          char* text2, char* record, int c, int d)
{
    return db_file_ops.engine(letter, file, a, &op_result, type, b, text1, text2, record, c, d,
                              &status_pair.code, &status_pair.sub_code, 0);
}

} // namespace wolm
