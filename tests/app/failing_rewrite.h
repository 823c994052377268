#pragma once
// The engine's rewrite of one data file failing, as a full disk would
// (2028/28), for the records a test picks by the record variables; for the
// time the object lives, then the operation as it was is back. One at a
// time.
#include <functional>
#include <utility>

#include "db/db_file_ops.h"
#include "runtime/status_pair.h"

namespace app_test {

class failing_rewrite {
public:
    failing_rewrite(int file, std::function<bool()> fails) : file_(file)
    {
        pick() = std::move(fails);
        engine() = std::exchange(wolm::db_file_ops.rewrite[file], rewrite);
    }
    ~failing_rewrite() { wolm::db_file_ops.rewrite[file_] = engine(); }
    failing_rewrite(const failing_rewrite&) = delete;
    failing_rewrite& operator=(const failing_rewrite&) = delete;

private:
    static std::function<bool()>& pick()
    {
        static std::function<bool()> p;
        return p;
    }
    static wolm::db_op_rewrite_fn& engine()
    {
        static wolm::db_op_rewrite_fn e = nullptr;
        return e;
    }
    static int rewrite(int file, char* record, const char* old_keys, char* new_keys)
    {
        if (pick()()) {
            wolm::status_set(2028, 28);
            return 1;
        }
        return engine()(file, record, old_keys, new_keys);
    }
    int file_;
};

} // namespace app_test
